#pragma once
// The frame loop, in one place. One tick:
//   1. deliver queued platform events (timers due, HTTP completions, native status events,
//      application events, sound completions);
//   2. advance the playhead of every playing clip on the display tree, parents before
//      children (timeline children that leave are removed, those that enter are created);
//   3. dispatch enterFrame to every listener, on the display tree or not, in the order the
//      listeners were added;
//   4. run the frame scripts of the frames entered in step 2, parent before children, in
//      stacking order;
//   5. render, when a renderer is attached.
// Pointer input is delivered between ticks, in arrival order.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "core/Clock.h"
#include "display/Stage.h"

namespace rt {

class Timer;

class Player {
public:
    explicit Player(std::unique_ptr<Clock> clock, int stageWidth = 640, int stageHeight = 1120, double fps = 24);
    ~Player();
    static Player* current();  // the player of this run (one at a time)

    Stage& stage() { return *stage_; }
    const std::shared_ptr<Stage>& stagePtr() const { return stage_; }
    Clock& clock() { return *clock_; }
    std::uint64_t tickCount() const { return ticks_; }

    // Sets the document clip: the first child of the stage.
    void setDocument(std::shared_ptr<DisplayObject> doc);
    DisplayObject* document() const { return document_.get(); }

    // One frame, in the order above.
    void tick();
    // Platform events and timers only, for while the frame rate is 0.
    void idle();

    using RenderHook = std::function<void(Stage&)>;
    void setRenderer(RenderHook hook) { render_ = std::move(hook); }

    // Pointer input, in stage coordinates.
    void pointerDown(double x, double y);
    void pointerMove(double x, double y);
    void pointerUp(double x, double y);
    // The pointer left the window: hover ends and the stage hears mouseLeave.
    void pointerLeave();
    bool pointerPressed() const { return pressed_ != nullptr; }

    // The topmost object that takes pointer input at a stage point (the stage when none).
    DisplayObject* hitTarget(double x, double y) const;

    // Timers: registered by Timer::start, removed by stop.
    void addTimer(Timer* t);
    void removeTimer(Timer* t);
    // One-shot delay; returns an id for clearTimeout.
    int setTimeout(double ms, std::function<void()> fn);
    void clearTimeout(int id);

    // Milliseconds since start (getTimer).
    int getTimer() const;

private:
    void deliverPlatformEvents();
    void fireTimers();
    void advanceClips(DisplayObject& obj, std::uint64_t stamp);
    void runFrameScripts(DisplayObject& obj);
    void updateHover(double x, double y, bool buttonDown);
    void dispatchMouse(DisplayObject* target, const char* type, bool bubbles, double x, double y, bool down,
                       DisplayObject* related = nullptr);

    std::unique_ptr<Clock> clock_;
    std::shared_ptr<Stage> stage_;
    std::shared_ptr<DisplayObject> document_;
    std::uint64_t ticks_ = 0;
    RenderHook render_;
    std::vector<Timer*> timers_;
    struct Timeout { double due; std::function<void()> fn; };
    std::map<int, Timeout> timeouts_;
    int nextTimeout_ = 1;
    std::shared_ptr<DisplayObject> pressed_;
    std::weak_ptr<DisplayObject> hovered_;
};

inline int getTimer() { return Player::current() ? Player::current()->getTimer() : 0; }

}  // namespace rt
