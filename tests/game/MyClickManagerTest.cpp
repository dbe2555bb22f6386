/*
 * Drives a MyClickManager with pointer presses, moves and releases, and checks which handlers run,
 * in what order, and how the button is coloured at that moment. The fixture puts one button on the
 * stage and hands out handlers that write to a shared log, so a test registers handlers, plays a
 * gesture and compares the log. The later tests cover what a record keeps beside its handlers:
 * tags, lightness, the click flag and ownership of the object. Colours are compared through
 * look(), which leaves alpha out.
 */
#include "system/MyClickManager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/MyFuncs.h"
#include "TestSupport.h"
#include "display/Sprite.h"

namespace {

// The art item gives the sprite an area the pointer can land on; a bare Sprite, like the popup
// further down, has none of its own.
std::shared_ptr<rt::Sprite> box(const std::string& name, double x, double y, double w, double h) {
    auto s = std::make_shared<rt::Sprite>();
    s->setName(name);
    s->setX(x);
    s->setY(y);
    rt::ArtItem r;
    r.w = w;
    r.h = h;
    s->graphics().push_back(r);
    return s;
}

// How the object looks now: at rest (identity colours), darkened by the common -0.3, or else.
std::string look(const rt::DisplayObject& obj) {
    // Alpha is levelled on a copy before comparing, so a half transparent button with untouched
    // colours still reads as "rest".
    rt::ColorTransform ct = obj.colorTransform();
    ct.alphaMultiplier = 1;
    if (ct.isIdentity()) return "rest";
    // The expected dark is computed by the same function from a fresh transform, so the match is
    // exact. The -0.3 has to stay equal to the value SetUp passes to the manager, or pressed
    // buttons would read as "other".
    rt::ColorTransform dark;
    if (ct == MyFuncs::setLightness(dark, -0.3)) return "dark";
    return "other";
}

// Fixture with one manager and one button on the player's stage. The test and the manager's
// records share ownership of the button, which matters at teardown and in the lifetime test.
class Registry : public rt::test::PlayerTest {
protected:
    void SetUp() override {
        // The base class goes first because the button is added to the player's stage.
        PlayerTest::SetUp();
        mcm = std::make_unique<MyClickManager>(-0.3);
        btn = box("btn", 0, 0, 100, 100);
        player->stage().addChild(btn);
    }
    void TearDown() override {
        btn.reset();
        mcm.reset();  // the records hold objects of the tree: let them go first
        PlayerTest::TearDown();
    }
    // A handler that logs its name and the look of the button when it runs.
    MyClickManager::Handler logs(const std::string& name) {
        // The look is read when the handler runs, not when it is made. So "down@dark" proves the
        // button is darkened before the press handler, and "up@rest" that it is restored before
        // the release handler. The handler dereferences btn, so it must not run after a test has
        // reset it.
        return [this, name](rt::MouseEvent&) { log.push_back(name + "@" + look(*btn)); };
    }
    void tap(double x, double y) {
        player->pointerDown(x, y);
        player->pointerUp(x, y);
    }

    std::unique_ptr<MyClickManager> mcm;
    std::shared_ptr<rt::Sprite> btn;  // at 0..100 × 0..100 on the stage
    std::vector<std::string> log;
};

// Kind picks the registration calls and Gesture the path of the pointer. Failure messages print
// both as numbers counted from 0, so kind 6 with gesture 1 means MoveDark with SlideOff.
enum class Kind { Tap, Down, DownUp, TapOut, DownUpOut, Move, MoveDark, Up };
enum class Gesture { Tap, SlideOff, SlideOn, Wiggle };

TEST_F(Registry, EachKindOfInputAgainstEachGesture) {
    struct Case {
        Kind kind;
        Gesture gesture;
        std::vector<std::string> ran;
        std::string lookAfter;
    };
    using V = std::vector<std::string>;
    // A press has to begin on the button for most kinds. SlideOn presses at x 150, outside, so
    // even Move stays silent when the pointer then slides in; Up alone reacts. SlideOff with
    // DownUpOut logs the press at 50, then "out" when the pointer reaches 150, and the release out
    // there adds nothing.
    const Case cases[] = {
        {Kind::Tap, Gesture::Tap, V{"up@rest"}, "rest"},
        {Kind::Tap, Gesture::SlideOff, V{}, "rest"},
        {Kind::Tap, Gesture::SlideOn, V{}, "rest"},
        {Kind::Tap, Gesture::Wiggle, V{"up@rest"}, "rest"},
        {Kind::Down, Gesture::Tap, V{"down@dark"}, "rest"},
        {Kind::Down, Gesture::SlideOff, V{"down@dark"}, "rest"},
        {Kind::Down, Gesture::SlideOn, V{}, "rest"},
        {Kind::DownUp, Gesture::Tap, V{"down@dark", "up@rest"}, "rest"},
        {Kind::DownUp, Gesture::SlideOff, V{"down@dark"}, "rest"},
        {Kind::DownUp, Gesture::SlideOn, V{}, "rest"},
        {Kind::TapOut, Gesture::Tap, V{"up@rest"}, "rest"},
        {Kind::TapOut, Gesture::SlideOff, V{"out@rest"}, "rest"},
        {Kind::TapOut, Gesture::SlideOn, V{}, "rest"},
        {Kind::DownUpOut, Gesture::SlideOff, V{"down@dark", "out@rest"}, "rest"},
        {Kind::DownUpOut, Gesture::Wiggle, V{"down@dark", "up@rest"}, "rest"},
        {Kind::Move, Gesture::Wiggle, V{"move@rest"}, "rest"},
        {Kind::Move, Gesture::SlideOn, V{}, "rest"},
        // Without a press or release handler a roll-out leaves the pressed look.
        {Kind::MoveDark, Gesture::SlideOff, V{}, "dark"},
        {Kind::MoveDark, Gesture::Tap, V{}, "rest"},
        // Every release over the object, wherever the press began.
        {Kind::Up, Gesture::Tap, V{"up@rest"}, "rest"},
        {Kind::Up, Gesture::SlideOn, V{"up@rest"}, "rest"},
        {Kind::Up, Gesture::SlideOff, V{}, "rest"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << int(c.kind) << ", gesture " << int(c.gesture));
        // Clears what the previous row left: its record, a look that may still be dark after
        // MoveDark, and the pointer resting on the button. The pointer is moved away while nothing
        // is registered, so the new handlers do not hear it.
        mcm->removeEventListener(*btn);
        btn->setColorTransform({});
        player->pointerMove(300, 300);
        log.clear();
        switch (c.kind) {
            case Kind::Tap: mcm->addEventListener(*btn, logs("up")); break;
            case Kind::Down: mcm->addEventListenerDown(*btn, logs("down")); break;
            case Kind::DownUp: mcm->addEventListenerDownUp(*btn, logs("down"), logs("up")); break;
            case Kind::TapOut:
                // A roll-out handler adds to the record instead of replacing it: the tap handler
                // registered just before still runs in the Tap row.
                mcm->addEventListener(*btn, logs("up"));
                mcm->addEventListenerOut(*btn, logs("out"));
                break;
            case Kind::DownUpOut:
                mcm->addEventListenerDownUp(*btn, logs("down"), logs("up"));
                mcm->addEventListenerOut(*btn, logs("out"));
                break;
            case Kind::Move: mcm->addEventListenerMove(*btn, logs("move")); break;
            case Kind::MoveDark:
                mcm->addEventListenerMove(*btn, logs("move"));
                // Must follow the registration, which would put the common lightness back, and
                // which creates the record this call needs.
                mcm->setDownMeido(*btn, -0.3);
                break;
            case Kind::Up: mcm->addEventListenerUP(*btn, logs("up")); break;
        }
        switch (c.gesture) {
            case Gesture::Tap: tap(50, 50); break;
            case Gesture::SlideOff:
                player->pointerDown(50, 50);
                player->pointerMove(150, 50);
                player->pointerUp(150, 50);
                break;
            case Gesture::SlideOn:
                player->pointerDown(150, 50);
                player->pointerMove(50, 50);
                player->pointerUp(50, 50);
                break;
            case Gesture::Wiggle:
                player->pointerDown(50, 50);
                player->pointerMove(60, 60);
                player->pointerUp(60, 60);
                break;
        }
        EXPECT_EQ(log, c.ran);
        EXPECT_EQ(look(*btn), c.lookAfter);
    }
}

TEST_F(Registry, TheLatestRegistrationDecidesAndLightnessFollowsIt) {
    mcm->addEventListener(*btn, logs("first"));
    mcm->addEventListener(*btn, logs("second"));
    tap(50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"second@rest"}));

    log.clear();
    // A plain tap registration also drops an earlier press handler: the log holds "tap" and no
    // "down".
    mcm->addEventListenerDown(*btn, logs("down"));
    mcm->addEventListener(*btn, logs("tap"));
    tap(50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"tap@rest"}));

    // Each registration puts the common press lightness back.
    auto held = [&] {
        // The look is taken between press and release, the only time the pressed lightness shows.
        player->pointerDown(50, 50);
        std::string seen = look(*btn);
        player->pointerUp(50, 50);
        return seen;
    };
    auto other = box("other", 200, 0, 100, 100);
    player->stage().addChild(other);
    mcm->setDownMeido(*other, 0);  // not registered yet: nothing
    EXPECT_FALSE(mcm->hitCheck(*other));
    // With a pressed lightness of 0 the held button cannot be told from a resting one, until the
    // next registration brings -0.3 back.
    mcm->setDownMeido(*btn, 0);
    EXPECT_EQ(held(), "rest");
    mcm->addEventListener(*btn, logs("tap"));
    EXPECT_EQ(held(), "dark");
}

TEST_F(Registry, LightnessHonoursAlphaAndReplacesAnyTint) {
    struct Case {
        double alpha;
        double tint;  // lightness set by other code beforehand; 0 for none
        std::string lookHeld, lookAfter;
    };
    // In the second row the -0.5 is replaced by -0.3 and not added to it, or the held look would
    // be "other"; the release then goes to plain rest. In the third row the -0.5 stays throughout,
    // and reads as "other" because it is neither identity nor -0.3.
    const Case cases[] = {
        {1, 0, "dark", "rest"},
        {0.5, -0.5, "dark", "rest"},  // the tint is lost at the first press
        {0, -0.5, "other", "other"},  // fully transparent: colours never change
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alpha " << c.alpha << ", tint " << c.tint);
        log.clear();
        rt::ColorTransform tinted;
        btn->setColorTransform(MyFuncs::setLightness(tinted, c.tint));
        // Alpha is set after the transform, because a colour transform carries an alpha multiplier
        // of its own.
        btn->setAlpha(c.alpha);
        mcm->addEventListener(*btn, logs("tap"));
        player->pointerDown(50, 50);
        EXPECT_EQ(look(*btn), c.lookHeld);
        player->pointerUp(50, 50);
        EXPECT_EQ(look(*btn), c.lookAfter);
        EXPECT_EQ(btn->alpha(), c.alpha);
        EXPECT_EQ(log.size(), 1u);  // alpha 0 still takes taps
    }
}

TEST_F(Registry, TagsAreReadFromTheEventTarget) {
    auto child = box("child", 10, 10, 20, 20);
    btn->addChild(child);
    // Tags may be set before any handler exists: the registration below keeps 3 and 9.
    mcm->setKey(*btn, 3);
    mcm->setKeySUB(*btn, 9);
    std::vector<std::int32_t> keys;
    // The handler belongs to the button, yet the tags are looked up on the object the event
    // started from. A press at 20,20 lands on the child, which covers 10 to 30, and bubbles up
    // with the child as target, giving 0 and 0. With the child's input off, the button itself is
    // the target.
    mcm->addEventListenerDown(*btn, [&](rt::MouseEvent& e) {
        keys.push_back(mcm->getKey(e));
        keys.push_back(mcm->getKeySUB(e));
    });
    struct Case {
        double x, y;
        bool childTakesInput;
        std::vector<std::int32_t> keys;
    };
    const Case cases[] = {
        {50, 50, true, {3, 9}},   // the tagged object itself
        {20, 20, true, {0, 0}},   // its child took the input: no record there
        {20, 20, false, {3, 9}},  // a child without input of its own passes it up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.x << "," << c.y << " child input " << c.childTakesInput);
        keys.clear();
        child->setMouseEnabled(c.childTakesInput);
        tap(c.x, c.y);
        EXPECT_EQ(keys, c.keys);
    }
}

TEST_F(Registry, NestedRecordsHearPressesInnerFirstAndRollOutAsAWhole) {
    auto inner = box("inner", 10, 10, 20, 20);
    btn->addChild(inner);
    mcm->addEventListener(*btn, [&](rt::MouseEvent&) { log.push_back("outer"); });
    mcm->addEventListener(*inner, [&](rt::MouseEvent&) { log.push_back("inner"); });
    tap(20, 20);
    EXPECT_EQ(log, (std::vector<std::string>{"inner", "outer"}));

    log.clear();
    // At 70,70 the pointer is off the inner box but still on the outer one. The inner press is
    // dropped, while passing from child to parent does not count as leaving the outer object, so
    // its tap completes.
    player->pointerDown(20, 20);
    player->pointerMove(70, 70);  // leaves the inner one, stays on the outer one
    player->pointerUp(70, 70);
    EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
}

TEST_F(Registry, RemoveAllTakesWhatLiesInsideTheContainerNow) {
    auto scene = box("scene", 0, 0, 640, 1120);
    auto popup = std::make_shared<rt::Sprite>();
    auto deep = box("deep", 0, 0, 10, 10);
    auto direct = box("direct", 0, 0, 10, 10);
    auto takenOut = box("takenOut", 0, 0, 10, 10);
    auto outside = box("outside", 0, 0, 10, 10);
    player->stage().addChild(scene);
    scene->addChild(popup);
    popup->addChild(deep);
    scene->addChild(direct);
    scene->addChild(takenOut);
    player->stage().addChild(outside);
    auto noop = [](rt::MouseEvent&) {};
    for (rt::DisplayObject* o : {deep.get(), direct.get(), takenOut.get(), outside.get()})
        mcm->addEventListener(*o, noop);
    int sceneTaps = 0;
    mcm->addEventListener(*scene, [&](rt::MouseEvent&) { ++sceneTaps; });
    mcm->setKey(*scene, 7);
    // Taken out before the bulk removal, which goes by the tree as it stands then; its record
    // therefore survives. The deep box is found although the popup between it and the scene has no
    // record.
    scene->removeChild(takenOut.get());

    mcm->removeEventListenerAll(*scene);

    EXPECT_FALSE(mcm->hitCheck(*deep));
    EXPECT_FALSE(mcm->hitCheck(*direct));
    EXPECT_TRUE(mcm->hitCheck(*takenOut));
    EXPECT_TRUE(mcm->hitCheck(*outside));
    EXPECT_TRUE(mcm->hitCheck(*scene));  // its own record stays, with its tag
    std::vector<std::int32_t> keys;
    // The scene's managed handlers are gone, so a plain listener reads the tag. The tap at 300,600
    // hits the scene away from the small boxes and the button, which makes the scene the target.
    scene->addEventListener(rt::MouseEvent::MOUSE_DOWN, this,
                            [&](rt::Event& e) { keys.push_back(mcm->getKey(e)); });
    tap(300, 600);
    EXPECT_EQ(sceneTaps, 0);
    EXPECT_EQ(keys, (std::vector<std::int32_t>{7}));

    // Registering again works on the record that stayed: the tap adds its tag, 0 + 7 = 7.
    mcm->addEventListener(*scene, [&](rt::MouseEvent& e) { sceneTaps += mcm->getKey(e); });
    tap(300, 600);
    EXPECT_EQ(sceneTaps, 7);
    // The listener writes to a local vector, so it is taken off before that goes out of scope.
    scene->removeEventListener(rt::MouseEvent::MOUSE_DOWN, this);
}

TEST_F(Registry, KeepsItsObjectsAliveUntilTheRecordIsDropped) {
    std::weak_ptr<rt::DisplayObject> watch = btn;
    mcm->addEventListener(*btn, [&](rt::MouseEvent&) {
        // A handler may change its own record: replace the handler, then remove everything.
        mcm->addEventListener(*btn, [](rt::MouseEvent&) {});
        // With the stage's and the fixture's references gone, the record is what keeps the button
        // alive. The handler goes on using its captures after replacing itself, so the running
        // handler must outlive its place in the record.
        player->stage().removeChild(btn.get());
        btn.reset();
        // The locked pointer holds the object until the removal has returned, though the record
        // gives up its own reference during the call.
        if (auto obj = watch.lock()) mcm->removeEventListener(*obj);
    });
    tap(50, 50);
    EXPECT_TRUE(watch.expired());

    auto held = box("held", 0, 0, 10, 10);
    watch = held;
    // A tag alone is enough to create a record, and that record owns the object: it stays alive
    // after the last outside reference goes, without a handler or a place on the stage.
    mcm->setKey(*held, 1);
    held.reset();
    EXPECT_FALSE(watch.expired());
    mcm->removeEventListener(*watch.lock());
    EXPECT_TRUE(watch.expired());
}

TEST_F(Registry, ClickFlgCancelAndPressQueries) {
    mcm->addEventListenerDownUp(*btn, logs("down"), logs("up"));
    EXPECT_EQ(mcm->getClickFlg(*btn), std::optional<bool>(true));
    auto stranger = box("stranger", 0, 0, 1, 1);
    // Setting the flag on an object without a record creates none, so the query stays empty
    // instead of answering false.
    mcm->setClickFlg(*stranger, false);
    EXPECT_EQ(mcm->getClickFlg(*stranger), std::nullopt);

    // With the flag off the press neither runs handlers nor darkens the button.
    mcm->setClickFlg(*btn, false);
    tap(50, 50);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(look(*btn), "rest");
    mcm->setClickFlg(*btn, true);

    // Pressed while the object moves away from under a still pointer.
    player->pointerDown(50, 50);
    EXPECT_TRUE(mcm->is_down(*btn));
    EXPECT_EQ(mcm->searchUpErrorMC(), nullptr);
    // The pointer stays at 50 while the button now covers 400 to 500, and no pointer event tells
    // the manager. is_down therefore answers by where the button is now, and searchUpErrorMC
    // returns the object whose press was left behind.
    btn->setX(400);
    EXPECT_FALSE(mcm->is_down(*btn));
    EXPECT_EQ(mcm->searchUpErrorMC(), btn.get());
    // Cancelling restores the look and reports true once; a second call, or one for an object
    // without a record, reports false.
    EXPECT_TRUE(mcm->downCancel(*btn));
    EXPECT_EQ(look(*btn), "rest");
    EXPECT_FALSE(mcm->downCancel(*btn));
    EXPECT_FALSE(mcm->downCancel(*stranger));
    EXPECT_EQ(mcm->searchUpErrorMC(), nullptr);
    // The button goes back under the pointer so that the release does land on it. The silence of
    // the "up" handler then comes from the cancel and not from the position.
    btn->setX(0);
    player->pointerUp(50, 50);
    EXPECT_EQ(log, (std::vector<std::string>{"down@dark"}));  // the cancelled press has no release
}

TEST_F(Registry, RollOverAndRestingLightness) {
    // Roll-over needs no press: the first entry is a plain hover, the second comes with the
    // pointer held down since 150, outside the button. Neither changes the look.
    mcm->addEventListenerOver(*btn, logs("over"));
    player->pointerMove(50, 50);
    player->pointerMove(150, 50);
    player->pointerDown(150, 50);
    player->pointerMove(50, 50);  // pressed or not
    EXPECT_EQ(log, (std::vector<std::string>{"over@rest", "over@rest"}));
    player->pointerUp(50, 50);

    mcm->addEventListener(*btn, [](rt::MouseEvent&) {});
    // The resting lightness shows at once, without waiting for a press.
    mcm->setDefaultMeido(*btn, 0.2);
    rt::ColorTransform rest;
    // setLightness also changes the transform it is given, so its return value is not needed here.
    MyFuncs::setLightness(rest, 0.2);
    EXPECT_EQ(btn->colorTransform(), rest);
    // A full press and release comes back to the resting 0.2 and not to identity colours.
    tap(50, 50);
    EXPECT_EQ(btn->colorTransform(), rest);
}

}  // namespace
