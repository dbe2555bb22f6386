/*
 * Runs the frame loop and turns pointer positions into mouse events. A press, move or release
 * stores the position, updates hover, then picks again before sending its own event, because hover
 * handlers may have changed the display tree. hitTarget falls back to the stage, so hover and
 * press code has a target to work with. Handlers can also change timers, timeouts and hover state,
 * so lists are copied, objects are held by shared pointers and state is updated before calling
 * out.
 */
#include "player/Player.h"

#include <algorithm>
#include <cmath>

#include "core/PlatformQueue.h"
#include "display/MovieClip.h"
#include "display/Sprite.h"
#include "events/MouseEvent.h"
#include "player/Timer.h"
#include "trace/Trace.h"

namespace rt {

namespace {
Player* g_current = nullptr;

struct Pick {
    DisplayObject* target = nullptr;  // an object that takes the event
    bool hit = false;                 // something was hit, the target may be an ancestor
};

bool maskAllows(const DisplayObject& obj, double x, double y) {
    return !obj.mask() || obj.mask()->hitTestPoint(x, y, true);
}

// The platform's picking: topmost first; within a container interactive children are tried
// before plain art; a hit on plain art or on a child that takes no input goes to the nearest
// ancestor that does; mouseChildren false makes the container take every hit inside it.
Pick pick(DisplayObject& obj, double x, double y) {
    if (!obj.visible() || obj.isMask() || obj.isHitArea()) return {};
    if (!maskAllows(obj, x, y)) return {};
    auto* container = dynamic_cast<DisplayObjectContainer*>(&obj);
    if (!container) {
        if (!obj.hitTestPoint(x, y, true)) return {};
        if (obj.isInteractive() && obj.mouseEnabled()) return {&obj, true};
        return {nullptr, true};
    }
    auto* sprite = dynamic_cast<Sprite*>(&obj);
    DisplayObject* hitArea = sprite ? sprite->hitArea() : nullptr;
    // With mouseEnabled off the hit is still reported, without a target, so that an ancestor can
    // take it.
    auto takeSelf = [&]() -> Pick { return obj.mouseEnabled() ? Pick{&obj, true} : Pick{nullptr, true}; };

    bool propagated = false;
    // A hit area with mouseChildren off decides alone, so the children need no test. Without a hit
    // area they are still tested, because a hit on one of them counts as a hit on the container.
    bool testChildren = !(hitArea && !container->mouseChildren());
    const auto& kids = container->children();
    if (testChildren) {
        for (int i = int(kids.size()) - 1; i >= 0; --i) {
            DisplayObject& child = *kids[i];
            if (!child.isInteractive()) continue;
            Pick r = pick(child, x, y);
            if (r.target) {
                if (container->mouseChildren()) return r;
                return takeSelf();
            }
            if (r.hit) propagated = true;  // weaker than a real target further down
        }
    }
    // A child's hit without a target counts for the container only when there is no hit area;
    // otherwise the area decides.
    if (propagated && !hitArea) return takeSelf();
    if (hitArea) {
        // pick returns nothing for a hit area, so its shape is tested directly. It replaces the
        // plain children and the sprite's own art.
        if (hitArea->hitTestPoint(x, y, true)) return takeSelf();
        return {};
    }
    for (int i = int(kids.size()) - 1; i >= 0; --i) {
        DisplayObject& child = *kids[i];
        if (child.isInteractive()) continue;
        if (pick(child, x, y).hit) return takeSelf();
    }
    if (sprite && !sprite->graphics().empty()) {
        Point local = obj.globalToLocal({x, y});
        for (auto& item : sprite->graphics())
            if (sprite->artShows(item) && item.hitTest(local)) return takeSelf();
    }
    return {};
}

std::vector<DisplayObject*> ancestry(DisplayObject* o) {
    std::vector<DisplayObject*> chain;
    for (; o; o = o->parent()) chain.push_back(o);
    return chain;
}

}  // namespace

Player::Player(std::unique_ptr<Clock> clock, int w, int h, double fps)
    : clock_(std::move(clock)), stage_(std::make_shared<Stage>(w, h, fps)) {
    g_current = this;
    setCurrentTick(0);
}

// The document is released while g_current is still set, so running timers destroyed with it can
// deregister. A newer player may have replaced g_current, and then it must stay.
Player::~Player() {
    if (document_) stage_->removeChildren();
    document_.reset();
    if (g_current == this) g_current = nullptr;
}

Player* Player::current() { return g_current; }

void Player::setDocument(std::shared_ptr<DisplayObject> doc) {
    if (document_ && document_->parent() == stage_.get()) stage_->removeChild(document_.get());
    document_ = std::move(doc);
    // Index 0 is the bottom of the stack, since picking treats the last child as topmost.
    if (document_) stage_->addChildAt(document_, 0);
}

void Player::deliverPlatformEvents() {
    PlatformQueue::instance().drain();
    fireTimers();
}

void Player::fireTimers() {
    double now = clock_->nowMs();
    // Handlers may add or remove timers, so the loop runs over a copy and looks each pointer up in
    // the live list before using it; a timer destroyed meanwhile is no longer there. Added ones
    // wait for the next delivery.
    auto timers = timers_;
    for (Timer* t : timers)
        if (std::find(timers_.begin(), timers_.end(), t) != timers_.end()) t->fireDue(now);
    // Due timeouts run in order of id, not of due time: at 100 ms, id 1 due at 90 runs before id 2
    // due at 50. One set by a timeout callback waits for the next delivery.
    std::vector<int> due;
    for (auto& [id, t] : timeouts_)
        if (t.due <= now + 1e-9) due.push_back(id);
    for (int id : due) {
        auto it = timeouts_.find(id);
        if (it == timeouts_.end()) continue;
        auto fn = std::move(it->second.fn);
        // Erased before the call, so the callback can set or clear timeouts freely.
        timeouts_.erase(it);
        fn();
    }
}

void Player::advanceClips(DisplayObject& obj, std::uint64_t stamp) {
    // The clip moves first, so the children walked are those present after the move.
    if (MovieClip* clip = obj.asMovieClip()) clip->advanceTimeline();
    DisplayObjectContainer* container = obj.asContainer();
    if (!container || container->numChildren() == 0) return;
    container->forEachChildSafely(stamp, [&](DisplayObject& child) { advanceClips(child, stamp); });
}

void Player::runFrameScripts(DisplayObject& obj) { runPendingFrameScripts(obj); }

void Player::tick() {
    ++ticks_;
    setCurrentTick(ticks_);
    Trace::instance().setFrame(ticks_);
    clock_->onTick(stage_->frameRate());
    deliverPlatformEvents();                      // 1
    advanceClips(*stage_, nextWalkStamp());       // 2
    EventDispatcher::broadcastEnterFrame();       // 3
    runFrameScripts(*stage_);                     // 4
    if (render_) render_(*stage_);                // 5
}

void Player::idle() { deliverPlatformEvents(); }

int Player::getTimer() const { return int(std::floor(clock_->nowMs())); }

void Player::addTimer(Timer* t) {
    if (std::find(timers_.begin(), timers_.end(), t) == timers_.end()) timers_.push_back(t);
}

void Player::removeTimer(Timer* t) { std::erase(timers_, t); }

int Player::setTimeout(double ms, std::function<void()> fn) {
    // Ids count upwards and are not handed out again, so clearing an old one cannot hit a newer
    // timeout.
    int id = nextTimeout_++;
    timeouts_[id] = Timeout{clock_->nowMs() + ms, std::move(fn)};
    return id;
}

void Player::clearTimeout(int id) { timeouts_.erase(id); }

DisplayObject* Player::hitTarget(double x, double y) const {
    Pick r = pick(*stage_, x, y);
    return r.target ? r.target : stage_.get();
}

void Player::dispatchMouse(DisplayObject* target, const char* type, bool bubbles, double x, double y, bool down,
                           DisplayObject* related) {
    if (!target) return;
    MouseEvent e(type, bubbles, x, y, down);
    e.relatedObject = related;
    target->dispatchEvent(e);
}

// Moving from sibling A to B inside P gives A mouseOut and rollOut, then B rollOver and mouseOver;
// P, the common ancestor, gets no roll event. With no old target, the whole chain from the stage
// down is entered.
void Player::updateHover(double x, double y, bool down) {
    DisplayObject* now = hitTarget(x, y);
    auto old = hovered_.lock();
    if (old.get() == now) return;
    auto keepNow = now->weak_from_this().lock();
    // Objects left (the old target up to, not including, the common ancestor) and entered.
    auto oldChain = ancestry(old.get());
    auto newChain = ancestry(now);
    DisplayObject* common = nullptr;
    for (DisplayObject* o : oldChain)
        if (std::find(newChain.begin(), newChain.end(), o) != newChain.end()) { common = o; break; }
    std::vector<std::shared_ptr<DisplayObject>> left, entered;
    for (DisplayObject* o : oldChain) {
        if (o == common) break;
        left.push_back(o->self());
    }
    for (DisplayObject* o : newChain) {
        if (o == common) break;
        entered.push_back(o->self());
    }
    std::reverse(entered.begin(), entered.end());  // outermost first
    // Stored before any event goes out, so a handler that causes another hover update compares
    // with the new target.
    hovered_ = now->self();
    if (old) dispatchMouse(old.get(), MouseEvent::MOUSE_OUT, true, x, y, down, now);
    for (auto& o : left) dispatchMouse(o.get(), MouseEvent::ROLL_OUT, false, x, y, down, now);
    for (auto& o : entered) dispatchMouse(o.get(), MouseEvent::ROLL_OVER, false, x, y, down, old.get());
    dispatchMouse(now, MouseEvent::MOUSE_OVER, true, x, y, down, old.get());
}

void Player::pointerDown(double x, double y) {
    stage_->setPointer({x, y});
    updateHover(x, y, false);
    DisplayObject* target = hitTarget(x, y);
    // Holds the object until release, even if it leaves the tree.
    pressed_ = target->self();
    dispatchMouse(target, MouseEvent::MOUSE_DOWN, true, x, y, true);
}

void Player::pointerMove(double x, double y) {
    stage_->setPointer({x, y});
    bool down = pressed_ != nullptr;
    updateHover(x, y, down);
    dispatchMouse(hitTarget(x, y), MouseEvent::MOUSE_MOVE, true, x, y, down);
}

void Player::pointerUp(double x, double y) {
    stage_->setPointer({x, y});
    updateHover(x, y, true);
    DisplayObject* target = hitTarget(x, y);
    auto keepTarget = target->self();
    // Taken out before mouseUp is sent, so pointerPressed() is already false in its handlers.
    auto pressed = std::move(pressed_);
    pressed_.reset();
    dispatchMouse(target, MouseEvent::MOUSE_UP, true, x, y, false);
    // A click needs the same object at press and release; pressing A and releasing over B sends
    // RELEASE_OUTSIDE to A instead. A release without a press sends neither.
    if (pressed && pressed.get() == target) {
        dispatchMouse(target, MouseEvent::CLICK, true, x, y, false);
    } else if (pressed) {
        dispatchMouse(pressed.get(), MouseEvent::RELEASE_OUTSIDE, false, x, y, false);
    }
}

// The stage is kept out of the roll-out chain and hears MOUSE_LEAVE. pressed_ is left as it is, so
// a later release still completes the press.
void Player::pointerLeave() {
    auto old = hovered_.lock();
    Point p = stage_->pointer();
    if (old && old.get() != stage_.get()) {
        std::vector<std::shared_ptr<DisplayObject>> chain;
        for (DisplayObject* o : ancestry(old.get()))
            if (o != stage_.get()) chain.push_back(o->self());
        dispatchMouse(old.get(), MouseEvent::MOUSE_OUT, true, p.x, p.y, pressed_ != nullptr, nullptr);
        for (auto& o : chain) dispatchMouse(o.get(), MouseEvent::ROLL_OUT, false, p.x, p.y, pressed_ != nullptr, nullptr);
    }
    hovered_.reset();
    Event leave(Event::MOUSE_LEAVE);
    stage_->dispatchEvent(leave);
}

}  // namespace rt
