/*
 * Checks the display list and the player's frame loop: bounds, hit tests, colour transforms, child
 * order, coordinate conversion, event dispatch and timers. The first tests build small trees of
 * sprites and need no player, since geometry and dispatch are worked out on the spot. The frame
 * tests use the player fixture, where ticks advance a virtual clock, so elapsed time follows from
 * the number of frames.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "display/Shape.h"
#include "display/Sprite.h"
#include "player/Timer.h"

using namespace rt;

namespace {

// The rectangle is drawn in the sprite's own coordinates; the sprite itself stays at the origin,
// unscaled.
std::shared_ptr<Sprite> rectSprite(double x, double y, double w, double h) {
    auto s = std::make_shared<Sprite>();
    ArtItem r;
    r.x = x; r.y = y; r.w = w; r.h = h;
    s->graphics().push_back(r);
    return s;
}

// Lists the children from bottom to top, so the last name is the one drawn in front.
std::vector<std::string> names(const DisplayObjectContainer& c) {
    std::vector<std::string> out;
    for (auto& ch : c.children()) out.push_back(ch->name());
    return out;
}

}  // namespace

TEST(Display, BoundsIncludeInvisibleAndScaledChildren) {
    auto parent = rectSprite(0, 0, 10, 10);
    auto child = rectSprite(0, 0, 10, 10);
    child->setX(50);
    child->setScaleX(2);
    child->setVisible(false);
    parent->addChild(child);
    // The child spans 50 to 50 + 10 * 2 = 70 and counts although it is invisible.
    EXPECT_EQ(parent->getBounds(parent.get()), (Rectangle{0, 0, 70, 10}));
    parent->setX(100);
    parent->setScaleY(3);
    auto stage = std::make_shared<Sprite>();
    stage->addChild(parent);
    // Seen from the stage, the parent's own position and scale come in: x starts at 100 and the
    // height is 10 * 3 = 30.
    EXPECT_EQ(parent->getBounds(stage.get()), (Rectangle{100, 0, 70, 30}));
    EXPECT_DOUBLE_EQ(parent->width(), 70);
    EXPECT_DOUBLE_EQ(parent->height(), 30);
    // Setting the width changes the scale, not the drawing: 35 of an unscaled 70 gives 0.5.
    parent->setWidth(35);
    EXPECT_DOUBLE_EQ(parent->scaleX(), 0.5);
    // The box of a rotated object is the box around its corners.
    auto rotated = rectSprite(0, 0, 10, 10);
    rotated->setRotation(45);
    Rectangle b = rotated->getBounds(stage.get());
    stage->addChild(rotated);
    // Measured again now that the object is on the stage; this is the value checked below.
    b = rotated->getBounds(stage.get());
    // The diagonal of the square is 10 * sqrt(2) = 14.142. Its lower left corner (0, 10) turns to
    // x = -10 * sin(45°) = -7.071.
    EXPECT_NEAR(b.width, 14.142, 1e-3);
    EXPECT_NEAR(b.x, -7.071, 1e-3);
}

TEST(Display, ShapeVersusBoundsHitTests) {
    auto root = std::make_shared<Sprite>();
    auto disc = std::make_shared<Sprite>();
    ArtItem e;
    e.shape = ArtShape::Ellipse;
    // With x moved to 100 below, the disc has its centre at (150, 50) and a radius of 50. The
    // point (102, 2) lies in the box but 48 away on both axes, about 68 from the centre, and so
    // misses the shape.
    e.w = e.h = 100;
    disc->graphics().push_back(e);
    disc->setX(100);
    root->addChild(disc);
    struct Case { double x, y; bool bounds, shape; } cases[] = {
        {150, 50, true, true}, {102, 2, true, false}, {250, 50, false, false}};
    for (auto& c : cases) {
        EXPECT_EQ(disc->hitTestPoint(c.x, c.y, false), c.bounds) << c.x << "," << c.y;
        EXPECT_EQ(disc->hitTestPoint(c.x, c.y, true), c.shape) << c.x << "," << c.y;
    }
    disc->setVisible(false);  // visibility is not considered
    EXPECT_TRUE(disc->hitTestPoint(150, 50, true));
}

TEST(Display, ColourTransformsComposeChildFirstThenOutward) {
    auto parent = std::make_shared<Sprite>();
    auto child = std::make_shared<Sprite>();
    parent->addChild(child);
    ColorTransform p;
    p.redMultiplier = 0.5;
    p.redOffset = 10;
    ColorTransform c;
    c.redOffset = 100;
    c.alphaMultiplier = 0.5;
    parent->setColorTransform(p);
    child->setColorTransform(c);
    ColorTransform all = child->concatenatedColorTransform();
    // The child gives 200 + 100 = 300, the parent 300 * 0.5 + 10 = 160. The other order would give
    // 210, and clamping between the two steps 137.5, so only the final result may be clamped.
    EXPECT_DOUBLE_EQ(all.applyRed(200), (200 + 100) * 0.5 + 10);
    // (1020 + 100) * 0.5 + 10 = 570, cut to 255.
    EXPECT_DOUBLE_EQ(all.applyRed(255 * 4), 255);  // clamped
    EXPECT_DOUBLE_EQ(child->alpha(), 0.5);
    child->setColorTransform(ColorTransform{});  // a transform replaces alpha too
    EXPECT_DOUBLE_EQ(child->alpha(), 1);
}

TEST(Display, SetChildIndexShiftsTheChildrenBetween) {
    auto c = std::make_shared<Sprite>();
    for (const char* n : {"a", "b", "c", "d"}) {
        auto s = std::make_shared<Sprite>();
        s->setName(n);
        c->addChild(s);
    }
    // The index is the place the child has afterwards: "a" leaves the bottom, "b" and "c" move
    // down, and "a" lands at 2.
    c->setChildIndex(c->getChildByName("a"), 2);
    EXPECT_EQ(names(*c), (std::vector<std::string>{"b", "c", "a", "d"}));
    c->setChildIndex(c->getChildByName("d"), 0);
    EXPECT_EQ(names(*c), (std::vector<std::string>{"d", "b", "c", "a"}));
    c->swapChildren(c->getChildByName("d"), c->getChildByName("a"));
    EXPECT_EQ(names(*c), (std::vector<std::string>{"a", "b", "c", "d"}));
    // The lookup by name does not give the shared pointer that addChild takes, so childPtr
    // supplies it.
    c->addChild(c->childPtr(c->getChildByName("a")));  // re-adding moves to the top
    EXPECT_EQ(names(*c), (std::vector<std::string>{"b", "c", "d", "a"}));
    // With four children the last valid index is 3. Moving to 4 throws, while reading a child out
    // of range or following a broken path gives null.
    EXPECT_THROW(c->setChildIndex(c->getChildByName("a"), 4), DisplayListError);
    EXPECT_EQ(c->getChildAt(9), nullptr);
    EXPECT_EQ(c->findPath("b.nothing"), nullptr);
}

TEST(Display, LocalAndGlobalPoints) {
    auto root = std::make_shared<Sprite>();
    auto a = std::make_shared<Sprite>();
    a->setX(100);
    a->setY(50);
    a->setScaleX(2);
    root->addChild(a);
    // Scale applies before position: 10 * 2 + 100 = 120 across and 10 + 50 = 60 down.
    EXPECT_EQ(a->localToGlobal({10, 10}), (Point{120, 60}));
    EXPECT_EQ(a->globalToLocal({120, 60}), (Point{10, 10}));
}

TEST(Events, ListenersAddedOrRemovedDuringDispatch) {
    auto obj = std::make_shared<Sprite>();
    std::vector<std::string> log;
    // Only the addresses matter: they serve as the owner keys of the listeners, and the values are
    // not read.
    int a, b, c;
    bool added = false;
    obj->addEventListener("ping", &a, [&](Event&) {
        log.push_back("a");
        if (!added) obj->addEventListener("ping", &c, [&](Event&) { log.push_back("c"); });
        added = true;
        // A listener removed before its turn no longer runs in the same dispatch, whereas "c",
        // added above, waits for the next one.
        obj->removeEventListener("ping", &b);
    });
    obj->addEventListener("ping", &b, [&](Event&) { log.push_back("b"); });
    Event e("ping");
    obj->dispatchEvent(e);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    log.clear();
    Event again("ping");
    obj->dispatchEvent(again);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "c"}));
    obj->addEventListener("ping", &a, [&](Event&) { log.push_back("a2"); });  // same owner replaces
    log.clear();
    Event third("ping");
    obj->dispatchEvent(third);
    // The replacement keeps the place of the old listener, so "a2" still runs before "c".
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "c"}));
}

using Frames = test::PlayerTest;

TEST_F(Frames, EnterFrameReachesListenersOffTheTreeInTheOrderAdded) {
    auto on = std::make_shared<Sprite>();
    auto off = std::make_shared<Sprite>();
    player->stage().addChild(on);
    std::vector<std::string> log;
    off->addEventListener(Event::ENTER_FRAME, this, [&](Event&) { log.push_back("off"); });
    on->addEventListener(Event::ENTER_FRAME, this, [&](Event&) {
        log.push_back("on");
        off->removeEventListener(Event::ENTER_FRAME, this);
    });
    ticks(2);
    // The first frame runs "off" and then "on", which removes "off"; the second has only "on"
    // left.
    EXPECT_EQ(log, (std::vector<std::string>{"off", "on", "on"}));
    // The player holds on to the sprite through its stage, and the listener refers to locals of
    // this test, so it must go before they do.
    on->removeEventListener(Event::ENTER_FRAME, this);
}

TEST_F(Frames, TimersAndTimeoutsRunOnTheVirtualClock) {
    player->stage().setFrameRate(24);
    auto timer = std::make_shared<Timer>(1000, 2);
    int fired = 0, done = 0, once = 0;
    timer->addEventListener(Timer::TIMER, this, [&](Event&) { ++fired; });
    timer->addEventListener(Timer::TIMER_COMPLETE, this, [&](Event&) { ++done; });
    timer->start();
    player->setTimeout(1500, [&] { ++once; });
    // At 24 frames a second, 24 ticks are 1000 ms. The timer fires for the first time here, while
    // the 1500 ms timeout falls due in frame 36.
    ticks(24);  // 1000 ms
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(once, 0);
    ticks(24);
    EXPECT_EQ(fired, 2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(once, 1);
    // A frame lasts 41.67 ms. Rounding each one to 41 or 42 would give 1968 or 2016 here, so the
    // clock must carry the fraction.
    EXPECT_EQ(player->getTimer(), 2000);
    // The second argument limits the timer to two firings, after which it completes and stops by
    // itself.
    EXPECT_FALSE(timer->running());
}
