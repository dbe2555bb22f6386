/*
 * Moves a clip's playhead and makes its timeline children and frame scripts follow. A move, by
 * tick or by goto, sets current_, then reconcileChildren creates, tweens or removes the placed
 * children, and then the frame's script is due. A goto runs that script before returning, while a
 * tick only sets scriptPending_ and leaves the run to a later runPendingFrameScripts walk. While a
 * script runs, inScript_ makes gotos on the same clip wait in queued_, which runFrameScript
 * empties afterwards. Scripts may remove or free clips, so the code holds owners and rechecks
 * parents around them.
 */
#include "display/MovieClip.h"

#include <algorithm>

#include "display/Library.h"
#include "display/ScriptHost.h"
#include "display/ScriptSound.h"
#include "display/TextField.h"

namespace rt {

namespace {
// A chain of self-gotos that never settles is a fault of the clip's scripts; stop it.
constexpr int MAX_QUEUED_GOTOS = 1000;
}

MovieClip::MovieClip() = default;

MovieClip::MovieClip(const std::string& className) {
    setClassName(className);
    bindSymbol(Library::instance().findByClass(className));
}

MovieClip::MovieClip(const Symbol* symbol) { bindSymbol(symbol); }

MovieClip::~MovieClip() = default;

// The slots run parallel to the symbol's children, so they are sized before reconcileChildren
// indexes them. The frame 1 script is not run here: scriptPending_ starts true and a later walk
// runs it. Without a symbol the clip keeps its single empty frame.
void MovieClip::bindSymbol(const Symbol* symbol) {
    symbol_ = symbol;
    if (!symbol_) return;
    // At least one frame, so that the clamp to 1..total_ in gotoFrame has a valid range.
    total_ = std::max(1, symbol_->frames);
    playing_ = total_ > 1;
    graphics() = symbol_->art;
    slots_.assign(symbol_->children.size(), Slot{});
    reconcileChildren();
}

const std::vector<std::pair<std::string, int>>& MovieClip::labels() const {
    static const std::vector<std::pair<std::string, int>> none;
    return symbol_ ? symbol_->labels : none;
}

std::string MovieClip::currentLabel() const {
    std::string label;
    // Labels stand in frame order, so the last match is the nearest: with labels on frames 1 and
    // 10, frame 7 gives the first and frame 12 the second.
    for (auto& [name, frame] : labels())
        if (frame <= current_) label = name;
    return label;
}

std::string MovieClip::currentFrameLabel() const {
    for (auto& [name, frame] : labels())
        if (frame == current_) return name;
    return "";
}

int MovieClip::frameOfLabel(const std::string& label) const {
    // Frames count from 1, so 0 can mean that the label was not found; a clip without a symbol
    // throws for every label.
    int f = symbol_ ? symbol_->labelFrame(label) : 0;
    if (f == 0) throw TimelineError("frame label \"" + label + "\" is not in " + describe());
    return f;
}

std::string MovieClip::describe() const {
    std::string who = name().empty() ? (symbol_ ? symbol_->name : std::string("a clip")) : name();
    return "the clip " + who + (symbol_ ? " (symbol " + symbol_->name + ")" : std::string());
}

void MovieClip::play() {
    ++controls_;
    if (queued_) return;  // a queued goto carries its own play state
    playing_ = total_ > 1;
    if (playing_) noteFrameWork();
}

// After a goto queued by the running script, stop only raises controls_: gotoAndPlay(5) followed
// by stop() still plays on from frame 5.
void MovieClip::stop() {
    ++controls_;
    if (queued_) return;
    playing_ = false;
}

void MovieClip::gotoAndPlay(int frame) { ++controls_; gotoFrame(frame, true); }
void MovieClip::gotoAndPlay(const std::string& label) { ++controls_; gotoFrame(frameOfLabel(label), true); }
void MovieClip::gotoAndStop(int frame) { ++controls_; gotoFrame(frame, false); }
void MovieClip::gotoAndStop(const std::string& label) { ++controls_; gotoFrame(frameOfLabel(label), false); }
// Both steps count from the frame shown now, even when a goto is queued, and both stop the clip.
// At either end the target is the current frame, so only the stop takes effect.
void MovieClip::nextFrame() { ++controls_; gotoFrame(std::min(current_ + 1, total_), false); }
void MovieClip::prevFrame() { ++controls_; gotoFrame(std::max(current_ - 1, 1), false); }

void MovieClip::addFrameScript(int frame, FrameScript script) {
    if (frame < 1 || frame > total_)
        throw TimelineError("a script for frame " + std::to_string(frame) + " is outside the frames 1.." +
                            std::to_string(total_) + " of " + describe());
    // The list stays empty until a first script is added, then covers all frames, so each frame
    // accepted above has an index.
    if (int(scripts_.size()) < total_) scripts_.resize(total_);
    scripts_[frame - 1] = std::move(script);
}

void MovieClip::gotoFrame(int frame, bool play) {
    // Out-of-range frames land on the nearest end: frame 99 of a 10-frame clip becomes 10.
    // Clamping comes before queueing, so queued_ holds a valid frame too.
    frame = std::clamp(frame, 1, total_);
    if (inScript_) {
        queued_ = QueuedGoto{frame, play};
        return;
    }
    gotoFrameNow(frame, play);
}

void MovieClip::gotoFrameNow(int frame, bool play) {
    // Set before the same-frame return below, so a goto to the frame already shown can still start
    // or stop the clip.
    playing_ = play && total_ > 1;
    if (playing_) noteFrameWork();
    if (frame == current_) return;
    // A script may drop the last outside owner of this clip, and the loop over the created
    // children still needs it afterwards.
    auto keepSelf = weak_from_this().lock();
    current_ = frame;
    auto created = reconcileChildren();
    scriptPending_ = true;
    runFrameScript();
    // The frame's own script has run by now and may have removed or moved some of these children;
    // those are skipped.
    for (auto& child : created)
        if (child->parent() == this) runPendingFrameScripts(*child);
}

bool MovieClip::hasFrameScript(int frame) const {
    return hasCodeScript(frame) || (symbol_ && symbol_->opsAt(frame));
}

bool MovieClip::hasCodeScript(int frame) const {
    return frame >= 1 && frame - 1 < int(scripts_.size()) && scripts_[frame - 1];
}

// Each pass runs the current frame's script, then takes one queued goto. If frame 1's script calls
// gotoAndStop(5), the first pass ends by moving to 5 and reconciling the children, the second runs
// the script of 5, and with nothing queued the loop returns.
void MovieClip::runFrameScript() {
    // Cleared before the script runs, so a walk started from inside it does not run the same
    // script again.
    scriptPending_ = false;
    if (!hasFrameScript(current_)) return;  // the common case: nothing to run
    auto keepSelf = weak_from_this().lock();
    std::vector<std::shared_ptr<DisplayObject>> created;
    for (int guard = 0; guard < MAX_QUEUED_GOTOS; ++guard) {
        int frame = current_;
        const std::vector<ScriptOp>* ops = symbol_ ? symbol_->opsAt(frame) : nullptr;
        if (ops || hasCodeScript(frame)) {
            FrameScript script = hasCodeScript(frame) ? scripts_[frame - 1] : FrameScript{};  // it may replace itself
            inScript_ = true;
            try {
                // The ops and the code script share one inScript_ span: a goto among the ops waits
                // until the code script has finished, and a goto in that script replaces it.
                if (ops) runOps(*ops);
                if (script) script();
            } catch (...) {
                // Left set, inScript_ would queue all later gotos without running them, and a
                // leftover queued_ would make play and stop do nothing.
                inScript_ = false;
                queued_.reset();
                throw;
            }
            inScript_ = false;
        }
        // Children that a queued goto created run their first scripts after the frame's own.
        for (auto& child : created)
            if (child->parent() == this) runPendingFrameScripts(*child);
        created.clear();
        if (!queued_) return;
        QueuedGoto q = *queued_;
        queued_.reset();
        playing_ = q.play && total_ > 1;
        if (playing_) noteFrameWork();
        // A queued goto to the frame already shown changes only the play state, so a script that
        // goes to its own frame does not run again.
        if (q.frame == current_) return;
        current_ = q.frame;
        created = reconcileChildren();
    }
}

namespace {

// An empty path gives the starting object itself; a missing step, or one through an object that is
// no container, gives null for the whole path.
DisplayObject* descend(DisplayObject* from, const std::vector<std::string>& path) {
    for (auto& step : path) {
        DisplayObjectContainer* c = from ? from->asContainer() : nullptr;
        from = c ? c->getChildByName(step) : nullptr;
    }
    return from;
}

}  // namespace

DisplayObject* MovieClip::opObject(const ScriptOp& op) {
    DisplayObject* from = op.fromHost ? ScriptHost::nearestHost(*this) : this;
    return descend(from, op.child);
}

void MovieClip::runOps(const std::vector<ScriptOp>& ops) {
    for (const ScriptOp& op : ops) runOp(op);
}

// An op whose object is gone (taken away by code since the library checked it) does nothing.
void MovieClip::runOp(const ScriptOp& op) {
    DisplayObject* obj = opObject(op);
    if (!obj) return;
    // Null for an object that is not a clip; the playhead ops then do nothing.
    MovieClip* clip = obj->asMovieClip();
    switch (op.kind) {
        case ScriptOpKind::Stop: if (clip) clip->stop(); break;
        case ScriptOpKind::Play: if (clip) clip->play(); break;
        case ScriptOpKind::Goto:
            if (!clip) break;
            // A label takes precedence over the frame number.
            if (!op.label.empty()) op.stop ? clip->gotoAndStop(op.label) : clip->gotoAndPlay(op.label);
            else op.stop ? clip->gotoAndStop(op.frame) : clip->gotoAndPlay(op.frame);
            break;
        case ScriptOpKind::Show: obj->setVisible(true); break;
        case ScriptOpKind::Hide: obj->setVisible(false); break;
        case ScriptOpKind::Taps:
            // Each flag is optional, and one that is not given leaves its setting as it is.
            if (op.own) obj->setMouseEnabled(*op.own);
            if (op.children && obj->asContainer()) obj->asContainer()->setMouseChildren(*op.children);
            break;
        case ScriptOpKind::HitArea:
            // The target path starts at this clip, even when the op's own object was found from
            // the host. A target that is not found clears the hit area.
            if (auto* sprite = dynamic_cast<Sprite*>(obj)) sprite->setHitArea(descend(this, op.target));
            break;
        case ScriptOpKind::Alpha: obj->setAlpha(op.value); break;
        case ScriptOpKind::Sound: ScriptSound::play(op.id); break;
        case ScriptOpKind::StopSound: ScriptSound::stop(op.id); break;
        case ScriptOpKind::Call:
            if (ScriptHost* host = ScriptHost::hostOf(*obj, op.name)) host->callScript(op.name, op.args);
            break;
        case ScriptOpKind::Check: {
            ScriptHost* host = ScriptHost::hostOf(*obj, op.name);
            // The op acts only when the answer equals `when`, so with `when` false it acts on a
            // false answer. With no host it does nothing.
            if (!host || host->checkScript(op.name, op.args) != op.when) break;
            // These ops run on this clip, so their paths start here and not at the object of the
            // check; the plain stop below does apply to that object.
            if (!op.then.empty()) runOps(op.then);
            else if (clip) clip->stop();
            break;
        }
        case ScriptOpKind::Remove:
            // A timeline child removed this way leaves its slot filled, so reconcileChildren does
            // not create it again until its span has been left.
            if (obj->parent()) obj->parent()->removeChild(obj);
            break;
    }
}

void MovieClip::advanceTimeline() {
    if (!playing_ || total_ <= 1) return;
    if (bornTick() == currentTick()) return;  // a clip advances from the tick after its creation
    // Wraps after the last frame: a 10-frame clip goes from 10 to 1.
    current_ = current_ >= total_ ? 1 : current_ + 1;
    reconcileChildren();
    scriptPending_ = true;
    if (!mayHaveFrameWork()) noteFrameWork();  // set already when a walk brought it here
}

void MovieClip::runPendingFrameScript() {
    if (scriptPending_) runFrameScript();
}

// With children A (placement 0), one added by code, and B (placement 2), placement 1 gets index 2,
// just below B, and placement 3 gets index 3, above B.
int MovieClip::depthFor(int placementIndex) const {
    // Below the first timeline child of a later placement; else just above the last timeline
    // child of an earlier one; else at the bottom (children added by code stay on top).
    int afterEarlier = 0;
    const auto& kids = children();
    for (int i = 0; i < int(kids.size()); ++i) {
        const DisplayObject* c = kids[i].get();
        if (c->timelineOwner() != this) continue;
        if (c->placementIndex() > placementIndex) return i;
        afterEarlier = i + 1;
    }
    return afterEarlier;
}

void MovieClip::applyTween(DisplayObject& obj, const Placement& p) const {
    double x = p.x, y = p.y, sx = p.scaleX, sy = p.scaleY, rot = p.rotation, a = p.alpha;
    if (!p.tween.empty()) {
        // The loop finds the keys on either side of the current frame and relies on their frame
        // order. With x 0 at frame 1 and 100 at frame 11, frame 6 gives t = 5 / 10 and x = 50. On
        // a key, before the first or after the last, both pointers meet on one key, t stays 0 and
        // that key's values hold.
        const TweenKey* before = &p.tween.front();
        const TweenKey* after = &p.tween.front();
        for (auto& k : p.tween) {
            if (k.frame <= current_) before = &k;
            if (k.frame >= current_) { after = &k; break; }
            after = &k;
        }
        double t = 0;
        if (after->frame != before->frame) t = double(current_ - before->frame) / double(after->frame - before->frame);
        t = std::clamp(t, 0.0, 1.0);
        // A field missing from the earlier key takes the placement's value; one missing from the
        // later key holds the earlier value, so it does not move between them.
        auto lerp = [t](const std::optional<double>& a0, const std::optional<double>& a1, double base) {
            double v0 = a0.value_or(base), v1 = a1.value_or(v0);
            return v0 + (v1 - v0) * t;
        };
        x = lerp(before->x, after->x, x);
        y = lerp(before->y, after->y, y);
        sx = lerp(before->scaleX, after->scaleX, sx);
        sy = lerp(before->scaleY, after->scaleY, sy);
        rot = lerp(before->rotation, after->rotation, rot);
        a = lerp(before->alpha, after->alpha, a);
    }
    obj.setTimelineTransform(x, y, sx, sy, rot, a);
}

std::vector<std::shared_ptr<DisplayObject>> MovieClip::reconcileChildren() {
    std::vector<std::shared_ptr<DisplayObject>> created;
    if (!symbol_) return created;
    const auto& placements = symbol_->children;
    for (int i = 0; i < int(placements.size()); ++i) {
        const Placement& p = placements[i];
        Slot& slot = slots_[i];
        // raw may dangle once the weak pointer has expired, so it is used as an object only before
        // that. Afterwards it still tells a slot that was filled from one that never was.
        DisplayObject* inst = slot.instance.expired() ? nullptr : slot.raw;
        bool inRange = p.covers(current_);
        // The timeline clears a slot whenever it removes the child itself, so a filled slot whose
        // child is gone or has another parent was taken by code: let it be until the span is left.
        if (slot.raw && (!inst || inst->parent() != this)) {
            // For a span of frames 3 to 8 whose child code removed on 5, frames 6 to 8 stay
            // without it; frame 9 empties the slot, and a return to 3 creates a new child.
            if (!inRange) slot = Slot{};
            continue;
        }
        if (inRange) {
            if (!inst) {
                std::shared_ptr<DisplayObject> obj;
                if (p.text) {
                    auto tf = std::make_shared<TextField>();
                    TextFormat f;
                    f.size = p.text->size;
                    f.color = p.text->color;
                    f.align = p.text->align;
                    f.bold = p.text->bold;
                    tf->setFormat(f);
                    tf->multiline = p.text->multiline;
                    tf->setWordWrap(p.text->wordWrap);
                    // A height of 0 means one line: size 20 gives 20 * 1.25 + 4 = 29.
                    tf->setFieldSize(p.text->width, p.text->height > 0 ? p.text->height : p.text->size * 1.25 + 4);
                    tf->setText(p.text->text);
                    obj = tf;
                } else {
                    // A placement without text must have its symbol resolved by now, since the
                    // pointer is dereferenced unchecked.
                    obj = Library::instance().instantiate(*p.symbol);
                }
                obj->setName(p.name);
                obj->setVisible(p.visible);
                obj->setTimelinePlacement(this, i);
                applyTween(*obj, p);
                insertChildRaw(obj, depthFor(i));
                slot.instance = obj;
                slot.raw = obj.get();
                created.push_back(obj);
            } else if (!p.tween.empty() && !inst->scriptedTransform()) {
                // Only tweened children are updated while they stay; the others got their
                // placement values once, at creation. A child that reports scriptedTransform() is
                // left as it is.
                applyTween(*inst, p);
            }
        } else if (inst) {
            // An emptied slot marks this as the timeline's own removal, so re-entering the span
            // creates a new child. The slot held only a weak reference, so inst stays alive for
            // the call below.
            slot = Slot{};
            removeChild(inst);
        }
    }
    return created;
}

namespace {

void runPendingIn(DisplayObject& node, std::uint64_t stamp) {
    std::shared_ptr<EventDispatcher> keep;
    MovieClip* clip = node.asMovieClip();
    // With no script to run, this only clears the pending flag, so the node needs no owner held.
    if (clip && clip->frameScriptPending() && !clip->hasFrameScript(clip->currentFrame())) {
        clip->runPendingFrameScript();
    } else if (clip && clip->frameScriptPending()) {
        // The script may remove (and so free) its own clip.
        keep = node.weak_from_this().lock();
        DisplayObjectContainer* parent = node.parent();
        clip->runPendingFrameScript();
        // The script removed or moved this node, so the walk leaves its subtree alone.
        if (node.parent() != parent) return;
    }
    DisplayObjectContainer* container = node.asContainer();
    if (container && container->numChildren() > 0)
        container->forEachChildSafely(stamp, [stamp](DisplayObject& child) { runPendingIn(child, stamp); });
    // The last walk of a tick: what it leaves with nothing to do, the next tick passes over.
    if (!(clip && clip->hasOwnFrameWork())) node.settleFrameWork();
}

}  // namespace

// One stamp serves a whole walk; a walk started by a script inside it takes its own.
void runPendingFrameScripts(DisplayObject& root) { runPendingIn(root, nextWalkStamp()); }

}  // namespace rt
