/*
 * Plays random input into a running application. Each tick act makes at most one move, chosen by
 * whether the application is suspended, the pointer is held or the pointer is free, and the script
 * runner then advances one tick so that the move takes effect. Targets are looked up in the
 * display tree at the moment of each press, and settle undoes a held press or a suspend at the
 * end. All choices draw from one seeded generator, so adding, removing or reordering a draw
 * changes every later step of a run.
 */
#include "app/runner/Monkey.h"

#include <algorithm>

#include "app/common/ScriptRunner.h"
#include "device/NativeApplication.h"
#include "display/DisplayObjectContainer.h"
#include "display/Stage.h"
#include "events/MouseEvent.h"
#include "player/Player.h"

namespace app {

namespace {

// Per tick. A held pointer mostly drags or lets go soon, as a finger does; a free one
// mostly aims at something that listens, since blind taps rarely reach anything.
constexpr double PRESS_ON_SOMETHING = 0.12;
// The four chances of a free pointer add up to 0.202, so about four ticks in five send nothing.
constexpr double PRESS_ANYWHERE = 0.04;
constexpr double HOVER = 0.04;
constexpr double SUSPEND = 0.002;
constexpr double DRAG_WHILE_PRESSED = 0.45;
// Together with the drags this makes 0.8; in the remaining fifth of the held ticks the pointer
// rests.
constexpr double RELEASE_WHILE_PRESSED = 0.35;
constexpr double RELEASE_ELSEWHERE = 0.2;  // of the releases: let go away from the pointer
constexpr double DRAG_REACH = 90;          // px a drag moves at most in one tick
constexpr int LONGEST_SUSPEND = 72;        // ticks

const char* const POINTER_EVENTS[] = {rt::MouseEvent::MOUSE_DOWN, rt::MouseEvent::MOUSE_UP,   rt::MouseEvent::CLICK,
                                      rt::MouseEvent::MOUSE_MOVE, rt::MouseEvent::MOUSE_OVER, rt::MouseEvent::MOUSE_OUT,
                                      rt::MouseEvent::ROLL_OVER,  rt::MouseEvent::ROLL_OUT};

bool listensForPointer(const rt::DisplayObject& obj) {
    return std::any_of(std::begin(POINTER_EVENTS), std::end(POINTER_EVENTS),
                       [&](const char* type) { return obj.hasEventListener(type); });
}

void collect(rt::DisplayObject& obj, const rt::Stage& stage, std::vector<rt::DisplayObject*>& out) {
    if (!obj.visible()) return;  // nor anything below it is shown
    // The stage is passed over as a target, but its children are still walked.
    if (&obj != &stage && listensForPointer(obj)) {
        // An object without an area offers no point to aim at.
        rt::Rectangle b = obj.getBounds(&stage);
        if (!b.isEmpty()) out.push_back(&obj);
    }
    auto* container = dynamic_cast<rt::DisplayObjectContainer*>(&obj);
    if (!container) return;
    // A listener may change the tree later; the walk itself calls nothing.
    for (const auto& child : container->children()) collect(*child, stage, out);
}

}  // namespace

Monkey::Monkey(ScriptRunner& runner, std::uint64_t seed) : runner_(runner), rng_(seed) {}

// Empty when root is not on a stage. The pointers do not own their objects, so use them before a
// tick can change the tree.
std::vector<rt::DisplayObject*> Monkey::tappables(rt::DisplayObject& root) {
    std::vector<rt::DisplayObject*> out;
    const rt::Stage* stage = root.stage();
    if (!stage) return out;
    collect(root, *stage, out);
    return out;
}

void Monkey::run(std::int64_t ticks) {
    for (std::int64_t i = 0; i < ticks; ++i) {
        act();
        runner_.ticks(1);
    }
    settle();
}

void Monkey::act() {
    // Nothing is sent while suspended. A count of 3 lets three ticks pass, the suspending one
    // included, before the activate is posted.
    if (resumeIn_ > 0) {
        if (--resumeIn_ == 0) resume();
        return;
    }
    if (pressed_) actPressed();
    else actReleased();
}

void Monkey::actPressed() {
    double r = chance();
    if (r < DRAG_WHILE_PRESSED) {
        at_ = near(at_, DRAG_REACH);
        runner_.player().pointerMove(at_.x, at_.y);
    } else if (r < DRAG_WHILE_PRESSED + RELEASE_WHILE_PRESSED) {
        // Letting go elsewhere covers a press whose release lands on another object.
        if (chance() < RELEASE_ELSEWHERE) at_ = anywhere();
        runner_.player().pointerUp(at_.x, at_.y);
        pressed_ = false;
    }
}

// One draw is compared with rising edges: below 0.12 presses a target, below 0.16 presses
// anywhere, below 0.20 hovers, and below 0.202 suspends.
void Monkey::actReleased() {
    double r = chance();
    double edge = PRESS_ON_SOMETHING;
    if (r < edge) return pressAt(onSomething());
    if (r < (edge += PRESS_ANYWHERE)) return pressAt(anywhere());
    if (r < (edge += HOVER)) {
        at_ = anywhere();
        runner_.player().pointerMove(at_.x, at_.y);
        return;
    }
    if (r < edge + SUSPEND) suspend();
}

void Monkey::pressAt(rt::Point p) {
    at_ = p;
    runner_.player().pointerDown(p.x, p.y);
    pressed_ = true;
}

void Monkey::suspend() {
    rt::NativeApplication::instance().postDeactivate();
    resumeIn_ = between(1, LONGEST_SUSPEND);
}

void Monkey::resume() { rt::NativeApplication::instance().postActivate(); }

void Monkey::settle() {
    // at_ is the last place sent, so the release comes where the pointer already is.
    if (pressed_) runner_.player().pointerUp(at_.x, at_.y);
    pressed_ = false;
    if (resumeIn_ > 0) {
        resume();
        resumeIn_ = 0;
        runner_.ticks(1);  // deliver the activate before the script goes on
    }
}

rt::Point Monkey::anywhere() {
    const rt::Stage& stage = runner_.player().stage();
    // Braces fix the order of evaluation, x before y, which a repeatable run depends on.
    return {std::uniform_real_distribution<double>(0, stage.stageWidth())(rng_),
            std::uniform_real_distribution<double>(0, stage.stageHeight())(rng_)};
}

// Clamped to the stage: from x = 10, a step of -50 ends at 0.
rt::Point Monkey::near(rt::Point p, double reach) {
    const rt::Stage& stage = runner_.player().stage();
    std::uniform_real_distribution<double> step(-reach, reach);
    return {std::clamp(p.x + step(rng_), 0.0, double(stage.stageWidth())),
            std::clamp(p.y + step(rng_), 0.0, double(stage.stageHeight()))};
}

rt::Point Monkey::onSomething() {
    rt::Stage& stage = runner_.player().stage();
    auto targets = tappables(stage);
    if (targets.empty()) return anywhere();
    rt::DisplayObject* target = targets[std::size_t(between(0, int(targets.size()) - 1))];
    rt::Rectangle b = target->getBounds(&stage);
    // The point lies in the bounding box, so it may still miss the object's shape or hit something
    // in front of it.
    return {std::uniform_real_distribution<double>(b.x, b.x + b.width)(rng_),
            std::uniform_real_distribution<double>(b.y, b.y + b.height)(rng_)};
}

}  // namespace app
