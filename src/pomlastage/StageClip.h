#pragma once
// Base of the stages' animated clips: class-backed timeline clips whose frame scripts follow a
// few patterns (start hidden and stopped, show at frame 2, hold or loop at the last scripted
// frame) and call back the stage they stand on.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "display/ClassRegistry.h"
#include "display/MovieClip.h"

class StageClip : public rt::MovieClip {
public:
    explicit StageClip(const std::string& className);

protected:
    // Frame 1 stops the clip, takes its taps away (its own and its children's) and hides it;
    // frame 2 shows it. The stage starts it by playing it from frame 2.
    void startsHidden();
    // Frame 1 only stops the clip (one that is always in view, or shown by its setter).
    void stopsAtFirst();
    // Frame 1 stops the clip and takes its taps away; it stays visible.
    void stopsAtFirstNoTaps();
    // The frame holds: the clip stops there.
    void stopAt(int frame);
    // The frame plays the clip from frame 2 again.
    void loopAt(int frame);
    // The frame plays a sound effect.
    void soundAt(int frame, const std::string& seId);
    // The frame calls an operation of the stage the clip stands on (nothing on another parent).
    template <class S>
    void callAt(int frame, void (S::*callback)()) {
        scriptAt(frame, [this, callback] {
            if (S* stage = stageOf<S>()) (stage->*callback)();
        });
    }
    // Any other frame work. Several scripts of one frame run in the order they were added.
    void scriptAt(int frame, std::function<void()> fn);

    template <class S>
    S* stageOf() const {
        return dynamic_cast<S*>(parent());
    }

private:
    std::map<int, std::vector<std::function<void()>>> scripts_;
};

// Registers a clip class under its symbol's class name, built with no arguments.
template <class T>
struct RegisterStageClip {
    explicit RegisterStageClip(const char* name) {
        rt::ClassRegistry::instance().add<T>(name, [](const rt::ClassRegistry::Args&) { return std::make_shared<T>(); });
    }
};
