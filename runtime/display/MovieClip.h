#pragma once
// A timeline clip. Frames count from 1.
//
// - A playing clip advances one frame a tick (on the display tree only) and wraps from its
//   last frame to frame 1; a one-frame clip never plays.
// - Children placed on a frame range exist while the playhead is in that range, keep their
//   state while it stays there, and are created anew when it comes back. Children added by
//   code are never removed by the timeline.
// - A goto from code moves the playhead, reconciles the children and runs the target frame's
//   script (then the frame-1 scripts of the children it created) before it returns. A goto to
//   the frame already shown only sets play or stop. A goto on a clip from inside that clip's
//   own frame script is queued and runs when the script returns; the last one wins.
// - The ops of the symbol's `scripts` (data, assets/SCRIPTS.md) are the frame scripts of their
//   frames; a script that code adds to such a frame runs after them, as part of the same one.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "display/Sprite.h"
#include "display/Symbol.h"

namespace rt {

// An unknown label, named with its clip.
class TimelineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class MovieClip : public Sprite {
public:
    using FrameScript = std::function<void()>;

    // An empty clip of one frame.
    MovieClip();
    // A clip of the library symbol linked to this class name (empty if no symbol names it).
    explicit MovieClip(const std::string& className);
    // A clip of a library symbol.
    explicit MovieClip(const Symbol* symbol);
    ~MovieClip() override;

    const char* kindName() const override { return "MovieClip"; }
    MovieClip* asMovieClip() override { return this; }
    int currentFrame() const { return current_; }
    int totalFrames() const { return total_; }
    bool isPlaying() const { return playing_; }
    // The label of the current frame or the nearest one before it; "" when none.
    std::string currentLabel() const;
    // The label of exactly the current frame; "" when none.
    std::string currentFrameLabel() const;
    const std::vector<std::pair<std::string, int>>& labels() const;
    const Symbol* symbol() const { return symbol_; }

    void play();
    void stop();
    // How many times code or a frame script has steered the playhead (play, stop, goto, next,
    // prev): lets whoever paused a clip tell whether anything else has steered it since.
    std::uint64_t controlCount() const { return controls_; }
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void nextFrame();
    void prevFrame();

    // Sets (or with an empty function clears) the script of a frame, counted from 1; a
    // TimelineError for a frame the clip does not have. A frame with ops in the symbol's
    // `scripts` runs those first, then this script, as one frame script.
    void addFrameScript(int frame, FrameScript script);

    bool artShows(const ArtItem& item) const override { return item.showsOn(current_); }

    // Frame-loop steps, driven by the player.
    void advanceTimeline();          // step 2
    void runPendingFrameScript();    // step 4
    bool frameScriptPending() const { return scriptPending_; }
    bool hasFrameScript(int frame) const;

    // A named child created by the timeline or code, cast; null when missing.
    template <class T>
    T* part(const std::string& name) const { return dynamic_cast<T*>(getChildByName(name)); }

    bool hasOwnFrameWork() const final { return (playing_ && total_ > 1) || scriptPending_; }

private:
    struct Slot {
        std::weak_ptr<DisplayObject> instance;
        DisplayObject* raw = nullptr;  // valid while `instance` has not expired
    };
    struct QueuedGoto {
        int frame;
        bool play;
    };

    void bindSymbol(const Symbol* symbol);
    int frameOfLabel(const std::string& label) const;
    std::string describe() const;  // for errors: the clip's name and symbol
    void gotoFrame(int frame, bool play);
    void gotoFrameNow(int frame, bool play);
    // Creates, keeps and removes timeline children for the current frame; returns those created.
    std::vector<std::shared_ptr<DisplayObject>> reconcileChildren();
    void applyTween(DisplayObject& obj, const Placement& p) const;
    int depthFor(int placementIndex) const;
    void runFrameScript();
    bool hasCodeScript(int frame) const;
    void runOps(const std::vector<ScriptOp>& ops);
    void runOp(const ScriptOp& op);
    DisplayObject* opObject(const ScriptOp& op);

    const Symbol* symbol_ = nullptr;
    int current_ = 1;
    int total_ = 1;
    bool playing_ = false;
    std::uint64_t controls_ = 0;
    bool scriptPending_ = true;  // frame 1 is entered at construction
    bool inScript_ = false;
    std::optional<QueuedGoto> queued_;
    std::vector<Slot> slots_;
    std::vector<FrameScript> scripts_;  // index = frame - 1
};

// Runs the scripts that frames entered and have not run yet, in the subtree, parent before
// children: what a newly built clip and its timeline children do first.
void runPendingFrameScripts(DisplayObject& root);

// Builds a class-backed object and runs its first frame scripts, as creating it on the
// platform does.
template <class T, class... A>
std::shared_ptr<T> make(A&&... args) {
    auto obj = std::make_shared<T>(std::forward<A>(args)...);
    runPendingFrameScripts(*obj);
    return obj;
}

}  // namespace rt
