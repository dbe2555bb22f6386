// The scene controller on the virtual clock with small recording scenes: which scene hears
// which call in which step of a change, the frame-rate gate by tick spacing, changes that
// overtake changes, the waiting levels and their limits, suspend and resume, the strips.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameGlobals.h"
#include "app/Main.h"
#include "common/GameSettings.h"
#include "common/MyTweet.h"
#include "device/ExtensionRegistry.h"
#include "device/RemoteNotifier.h"
#include "lib/InterAdMC.h"
#include "storage/SharedObject.h"
#include "system/AdManager.h"
#include "system/MyClickManager.h"
#include "system/ZrPushIOS.h"
#include "ServiceTestSupport.h"
#include "TestSupport.h"
#include "clips/scene/Loading.h"
#include "device/Capabilities.h"
#include "device/NativeApplication.h"
#include "display/Library.h"
#include "player/AutomationRoots.h"
#include "storage/File.h"
#include "system/IFScene.h"
#include "system/MySqlLite.h"
#include "system/SceneController.h"

namespace {

// Lines "<scene> <call> <step>", the step counted in ticks from the last change request.
struct CallLog {
    std::vector<std::string> lines;
    // Tick count at the last mark(). Subtracting it makes the logged steps relative, so the
    // expected lines do not depend on how long the preparation of a test took.
    std::uint64_t base = 0;
};

// A scene that only writes down which calls reach it and when. play_loop is left out of the log
// because its lines would drown the change calls. It keeps a reference to the fixture's log, which
// is declared before the fixture's scene map and so outlives the scenes held there.
class TestScene : public rt::MovieClip, public IFScene {
public:
    TestScene(std::string id, CallLog& log) : id(std::move(id)), log(log) {}

    void _start() override { note("_start"); }
    void play_loop(rt::Event&) override {}
    void _remove() override { note("_remove"); }
    void _delete() override { note("_delete"); }
    void _taiki() override { note("_taiki"); }
    void _fukki() override { note("_fukki"); }
    void _chudan() override {
        note("_chudan");
        // Thrown after the note, so the log still proves that the call arrived although it failed.
        if (failSuspend) throw std::runtime_error("scene failed");
    }
    void _active() override {
        note("_active");
        if (failSuspend) throw std::runtime_error("scene failed");
    }

    std::string id;
    CallLog& log;
    bool failSuspend = false;

private:
    void note(const std::string& what) {
        std::uint64_t now = rt::Player::current()->tickCount();
        log.lines.push_back(id + " " + what + " " + std::to_string(now - log.base));
    }
};

class SceneControllerTest : public rt::test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        rt::Library::instance().loadFolder(std::string(TEST_SOURCE_DIR) + "/../../assets/library");
        main = std::make_shared<Main>(Main::Bare{});
        player->setDocument(main);
    }
    void TearDown() override {
        // The controller was given bare pointers to Main and to the ad manager, so it has to go
        // first, while both are still there. The player's document is released before Main for the
        // same reason of order.
        sc.reset();
        player->setDocument(nullptr);
        main.reset();
        rt::AutomationRoots::instance().clear();
        PlayerTest::TearDown();
    }

    // The controller as the application object sets it up.
    void build(int displayHeight = 1120, AdManager* adManager = nullptr) {
        main->displaynHeight = displayHeight;
        sc = std::make_shared<SceneController>(main.get(), adManager);
        // Sets the standing gate to 70 percent of the nominal steps within 1 s, and the one-time
        // gate for the first scene to 60 percent within 0.5 s. At a nominal 24 frames the first
        // needs 24 * 1 * 0.7 = 16.8, so 17 steps, and the second 24 * 0.5 * 0.6 = 7.2, so 8 steps.
        // These two numbers are behind most of the expected steps below.
        sc->set_fps_ok_per(70);
        sc->set_fps_ok_sec(1);
        sc->onetime_set_fps_ok_per(60);
        sc->onetime_set_fps_ok_sec(0.5);
        for (const char* c : {"SceneA", "SceneB", "SceneC", "SceneD"}) {
            std::string cls = c;
            // Captures its own copy of the class name, since the factory runs long after this loop
            // has ended.
            sc->registScence(cls, [this, cls] {
                // Cuts the five letters of "Scene" and adds a running number, so the second SceneA
                // becomes "A2". The counter moves only when the factory runs, so a count of 0
                // proves that a class was never built.
                std::string id = cls.substr(5) + std::to_string(++built[cls]);
                auto s = rt::make<TestScene>(id, log);
                scenes[id] = s;
                return s;
            });
        }
    }

    // Each change request starts a new count of steps in the log.
    void mark() {
        // The tick in progress becomes step 0: calls made directly by a request are logged with 0,
        // and the first tick after it is step 1.
        log.base = player->tickCount();
        log.lines.clear();
    }
    std::vector<std::string> calls() const { return log.lines; }
    // Ticks until a line "<who> <what> ..." appears; its step, or -1.
    int stepOf(const std::string& who, const std::string& what, int maxTicks = 200) {
        std::string prefix = who + " " + what + " ";
        // Looks before it ticks, so a line already in the log is found without moving the clock.
        // That is why a maxTicks of 0 can serve as a plain lookup. The first matching line wins.
        for (int i = 0; i <= maxTicks; ++i) {
            for (auto& l : log.lines)
                if (l.rfind(prefix, 0) == 0) return std::stoi(l.substr(prefix.size()));
            player->tick();
        }
        return -1;
    }
    // The first scene, started through the one-time gate, with the curtain gone again.
    void startFirst(const std::string& cls = "SceneA") {
        sc->toScene(cls);
        // The first scene starts at step 8 and the curtain needs 7 more steps to run out and
        // leave, which makes 15.
        ticks(15);
        ASSERT_TRUE(sc->isStart());
        ASSERT_EQ(sc->curtain()->parent(), nullptr);
    }
    // A later change through the standing gate, run until the curtain is gone.
    void finishChange() {
        // Stops after 100 ticks at the latest, so a change that never ends shows as a failed
        // check. An ASSERT in a helper leaves only the helper; the test that called it goes on.
        for (int i = 0; i < 100 && sc->curtain()->parent(); ++i) player->tick();
        ASSERT_TRUE(sc->isStart());
    }
    // The count comes first because at() would throw for a scene that was never built.
    bool onMain(const std::string& id) const { return scenes.count(id) && scenes.at(id)->parent() == main.get(); }
    IFScene* scene(const std::string& id) const { return scenes.count(id) ? scenes.at(id).get() : nullptr; }
    int indexOnMain(const rt::DisplayObject* o) const { return main->getChildIndex(o); }
    void setTickRate(double fps) { player->stage().setFrameRate(fps); }

    std::shared_ptr<Main> main;
    std::shared_ptr<SceneController> sc;
    CallLog log;
    std::map<std::string, int> built;
    // Kept alive after the controller lets them go, so a test can still look at them.
    std::map<std::string, std::shared_ptr<TestScene>> scenes;
};

TEST_F(SceneControllerTest, FirstSceneIsBuiltAtFrameTenAndStartsThereThroughTheOneTimeGate) {
    build();
    Loading* curtain = sc->curtain();
    EXPECT_EQ(curtain->currentFrame(), 1);
    EXPECT_FALSE(curtain->visible());

    mark();
    sc->toScene("SceneA");
    EXPECT_EQ(curtain->parent(), main.get());
    EXPECT_EQ(curtain->currentFrame(), 2);
    EXPECT_TRUE(curtain->visible());
    ticks(7);
    // The request puts the curtain on frame 2 and each tick adds one, so step 7 shows frame 9 and
    // step 8 reaches frame 10, where the scene is built.
    EXPECT_EQ(curtain->currentFrame(), 9);
    EXPECT_EQ(built["SceneA"], 0);
    ticks(1);
    // Building and starting fall into the same tick here: the one-time gate needs 8 steps, and
    // step 8 is also the one that reaches frame 10. The curtain therefore runs on from frame 11
    // without stopping.
    EXPECT_EQ(calls(), std::vector<std::string>{"A1 _start 8"});
    EXPECT_TRUE(onMain("A1"));
    EXPECT_EQ(sc->getStartClass(), "SceneA");
    EXPECT_EQ(sc->getStartScene(), scene("A1"));
    EXPECT_EQ(indexOnMain(curtain), main->numChildren() - 1);
    EXPECT_EQ(curtain->currentFrame(), 11);
    EXPECT_TRUE(curtain->isPlaying());
    ticks(6);
    EXPECT_EQ(curtain->currentFrame(), 17);
    EXPECT_EQ(curtain->parent(), main.get());
    ticks(1);
    EXPECT_EQ(curtain->parent(), nullptr);
}

TEST_F(SceneControllerTest, LaterChangeWaitsAtFrameElevenForTheStandingGate) {
    build();
    startFirst();
    mark();
    sc->toScene("SceneB");
    // The old scene hears _remove at the request itself, but stays on the display until step 8,
    // when the curtain hides the exchange. Only then does it hear _delete.
    EXPECT_EQ(calls(), std::vector<std::string>{"A1 _remove 0"});
    EXPECT_FALSE(sc->isStart());
    EXPECT_EQ(sc->getStartScene(), nullptr);
    ticks(7);
    EXPECT_TRUE(onMain("A1"));  // still shows under the curtain
    ticks(1);
    EXPECT_FALSE(onMain("A1"));
    EXPECT_TRUE(onMain("B1"));
    ticks(8);
    // Step 16 in all. The new scene has been in place since step 8, but the standing gate needs 17
    // steps, so the curtain stands still on frame 11 for one more.
    EXPECT_EQ(sc->curtain()->currentFrame(), 11);
    EXPECT_FALSE(sc->curtain()->isPlaying());
    ticks(1);
    EXPECT_EQ(calls(), (std::vector<std::string>{"A1 _remove 0", "A1 _delete 8", "B1 _start 17"}));
    EXPECT_EQ(sc->getBeforeClass(), "SceneA");
}

// Spacing of the ticks: the stage rate moves the virtual clock, Main::fps stays nominal.
struct GateCase {
    const char* name;
    bool firstScene;
    int mainFps;
    double tickRate;       // for the first `slowTicks` steps
    int slowTicks;         // -1: all steps
    int expectedStart;     // the step of _start
};

// Lets the test framework print a case by its name instead of by its raw bytes.
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.name; }

class SceneControllerGateTest : public SceneControllerTest, public ::testing::WithParamInterface<GateCase> {};

TEST_P(SceneControllerGateTest, StartsWhenEnoughStepsFellWithinTheWindow) {
    const GateCase& c = GetParam();
    build();
    // Uses up the one-time gate, so that the measured change meets the standing one. SceneD is
    // taken because the scene under test must still be the first SceneA, logged as "A1".
    if (!c.firstScene) startFirst("SceneD");
    main->fps = c.mainFps;
    setTickRate(c.tickRate);
    mark();
    sc->toScene("SceneA");
    int started = -1;
    for (int step = 1; step <= 200 && started < 0; ++step) {
        // Changes the rate before the tick of the next step: with slowTicks 8, steps 1 to 8 are
        // slow and step 9 is the first at the nominal rate.
        if (c.slowTicks >= 0 && step == c.slowTicks + 1) setTickRate(c.mainFps);
        player->tick();
        if (sc->isStart()) started = step;
    }
    EXPECT_EQ(started, c.expectedStart);
    // The controller's own state and the call heard by the scene must name the same step. With 0
    // ticks allowed this only reads the log.
    EXPECT_EQ(stepOf("A1", "_start", 0), c.expectedStart);
}

// A step lasts 1000 ms divided by the tick rate, while the number of steps needed follows
// Main::fps. At 30 frames that is 30 * 0.7 = 21 steps. At a real rate of 16 the 17 steps needed at
// 24 never fit into 1 s, so only the limit of 3 s helps: 3000 / 62.5 = 48 steps.
INSTANTIATE_TEST_SUITE_P(
    Cases, SceneControllerGateTest,
    ::testing::Values(
        GateCase{"first_at_nominal_rate", true, 24, 24, -1, 8},
        // 8 steps of 62.5 ms take exactly 500 ms: still within the window.
        GateCase{"first_just_within_half_a_second", true, 24, 16, -1, 8},
        // 8 steps of 66.7 ms take 533 ms: the count starts again at step 8 and needs 8 more.
        GateCase{"first_too_slow_then_nominal", true, 24, 15, 8, 16},
        GateCase{"later_at_nominal_rate", false, 24, 24, -1, 17},
        GateCase{"later_at_30_needs_21", false, 30, 30, -1, 21},
        // 17 steps of 62.5 ms take 1062 ms: the count starts again at step 17 and passes
        // 17 nominal steps later...
        GateCase{"later_too_slow_then_nominal", false, 24, 16, 17, 34},
        // ...while a device that never reaches the rate passes 3 s after the change began.
        GateCase{"later_never_reaching_the_rate", false, 24, 16, -1, 48}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneControllerTest, ChangeBeforeFrameTenRestartsTheCurtainAndReplacesTheClass) {
    build();
    startFirst();
    mark();
    sc->toScene("SceneB");
    ticks(5);
    EXPECT_EQ(sc->curtain()->currentFrame(), 7);
    sc->toScene("SceneC");
    // The second request sends the curtain back from frame 7 to frame 2, so the full way to frame
    // 10 begins again and SceneB is never built.
    EXPECT_EQ(sc->curtain()->currentFrame(), 2);
    ticks(7);
    EXPECT_TRUE(onMain("A1"));
    ticks(1);  // step 8 of the second request
    EXPECT_EQ(built["SceneB"], 0);
    EXPECT_TRUE(onMain("C1"));
    EXPECT_EQ(stepOf("C1", "_start"), 5 + 17);
    // A1 hears _remove once although two changes were asked for, and its _delete moves to step 5 +
    // 8 = 13 with the restarted curtain.
    EXPECT_EQ(calls(), (std::vector<std::string>{"A1 _remove 0", "A1 _delete 13", "C1 _start 22"}));
}

TEST_F(SceneControllerTest, ChangeBeforeTheGateLeavesTheNewSceneUnstarted) {
    build();
    startFirst();
    mark();
    sc->toScene("SceneB");
    ticks(10);
    ASSERT_TRUE(onMain("B1"));
    sc->toScene("SceneC");
    ticks(8);
    EXPECT_FALSE(onMain("B1"));
    EXPECT_TRUE(onMain("C1"));
    EXPECT_EQ(stepOf("C1", "_start"), 10 + 17);
    // B1 was built at step 8 and overtaken at step 10, before the gate opened. It hears _remove
    // and _delete without ever having heard _start, so a scene's clean-up cannot rely on _start
    // having run.
    EXPECT_EQ(calls(), (std::vector<std::string>{"A1 _remove 0", "A1 _delete 8", "B1 _remove 10", "B1 _delete 18",
                                                 "C1 _start 27"}));
}

TEST_F(SceneControllerTest, RetryBuildsANewInstanceOfTheSameClass) {
    build();
    startFirst();
    mark();
    sc->toScene("SceneA");
    finishChange();
    // The old and the new instance change places within step 8; the different ids show that A1 is
    // not used again.
    EXPECT_EQ(calls(), (std::vector<std::string>{"A1 _remove 0", "A1 _delete 8", "A2 _start 17"}));
    EXPECT_FALSE(onMain("A1"));
    EXPECT_TRUE(onMain("A2"));
}

TEST_F(SceneControllerTest, StackingReturningAndTheLimitOfTwoWaitingScenes) {
    build();
    startFirst();

    mark();
    sc->addScene("SceneB");
    EXPECT_EQ(sc->changeKind(), SceneController::CHANGE_STACK);
    ticks(8);
    // A stacked-over scene leaves the display at step 8 like a replaced one, but it hears _taiki
    // instead of _remove and gets no _delete, since the controller keeps it for the return.
    EXPECT_FALSE(onMain("A1"));
    EXPECT_EQ(sc->getTaikiScene(), scene("A1"));
    EXPECT_EQ(sc->getTaikiClass(), "SceneA");
    EXPECT_EQ(sc->getBeforeClass(), "SceneA");
    finishChange();
    EXPECT_EQ(calls(), (std::vector<std::string>{"A1 _taiki 0", "B1 _start 17"}));

    mark();
    sc->addScene("SceneC");
    finishChange();
    EXPECT_EQ(calls(), (std::vector<std::string>{"B1 _taiki 0", "C1 _start 17"}));
    // The second stacking moves the scenes along by one: B1 takes the nearer waiting place and A1
    // goes to the farther one.
    EXPECT_EQ(sc->getTaikiScene(), scene("B1"));
    EXPECT_EQ(sc->getTaikiAndTaikiScene(), scene("A1"));
    EXPECT_EQ(sc->getTaikiAndTaikiClass(), "SceneA");

    // A third stacking is refused and changes nothing, also during a running change.
    mark();
    // Caught by hand instead of with a throw macro so that the text of the error can be compared
    // too.
    try {
        sc->addScene("SceneD");
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "★ERROR:addSceneは二回まで！！！");
    }
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(sc->getStartScene(), scene("C1"));
    EXPECT_EQ(sc->curtain()->parent(), nullptr);
    EXPECT_EQ(built["SceneD"], 0);
}

TEST_F(SceneControllerTest, ReturnOfOneLevelKeepsTheOtherWaiting) {
    build();
    startFirst();
    sc->addScene("SceneB");
    finishChange();
    sc->addScene("SceneC");
    finishChange();
    mark();
    sc->toTaikiFukki();
    finishChange();
    // The scene returned to is the kept instance, so it hears _fukki where a new one would hear
    // _start, behind the same gate of 17 steps. A1 moves up to the nearer waiting place.
    EXPECT_EQ(calls(), (std::vector<std::string>{"C1 _remove 0", "C1 _delete 8", "B1 _fukki 17"}));
    EXPECT_EQ(sc->getTaikiScene(), scene("A1"));
    EXPECT_EQ(sc->getTaikiAndTaikiScene(), nullptr);
    EXPECT_EQ(sc->getStartClass(), "SceneB");
    EXPECT_TRUE(onMain("B1"));
    EXPECT_FALSE(onMain("A1"));
}

TEST_F(SceneControllerTest, ReturnOfTwoLevelsDeletesThePassedOverScene) {
    build();
    startFirst();
    sc->addScene("SceneB");
    finishChange();
    sc->addScene("SceneC");
    finishChange();
    mark();
    sc->toTaikiAndTaikiFukki();
    finishChange();
    // B1 is skipped, not resumed: it hears _remove with the request and _delete at step 8, after
    // C1 in both cases, although it was not on the display.
    EXPECT_EQ(calls(), (std::vector<std::string>{"C1 _remove 0", "B1 _remove 0", "C1 _delete 8", "B1 _delete 8",
                                                 "A1 _fukki 17"}));
    EXPECT_EQ(sc->getTaikiScene(), nullptr);
    EXPECT_EQ(sc->getStartScene(), scene("A1"));
    EXPECT_TRUE(onMain("A1"));
}

TEST_F(SceneControllerTest, SwitchLeavesAndDeletesTheWaitingScenesToo) {
    build();
    startFirst();
    sc->addScene("SceneB");
    finishChange();
    sc->addScene("SceneC");
    finishChange();
    mark();
    sc->toScene("SceneD");
    finishChange();
    // The scenes are left from the current one down to the one waiting longest, first all with
    // _remove, then in the same order with _delete.
    EXPECT_EQ(calls(), (std::vector<std::string>{"C1 _remove 0", "B1 _remove 0", "A1 _remove 0", "C1 _delete 8",
                                                 "B1 _delete 8", "A1 _delete 8", "D1 _start 17"}));
    EXPECT_EQ(sc->getTaikiScene(), nullptr);
    EXPECT_EQ(sc->getTaikiAndTaikiScene(), nullptr);
    EXPECT_EQ(sc->getTaikiClass(), "");
    EXPECT_EQ(sc->getBeforeClass(), "SceneC");
}

TEST_F(SceneControllerTest, ReturnWithoutAWaitingSceneChangesNothing) {
    build();
    startFirst();
    mark();
    sc->toTaikiFukki();
    sc->toTaikiAndTaikiFukki();
    ticks(20);
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(sc->isStart());
    EXPECT_EQ(sc->curtain()->parent(), nullptr);
}

TEST_F(SceneControllerTest, StackingWithNoCurrentSceneMakesNoSceneWait) {
    build();
    mark();
    sc->addScene("SceneA");
    finishChange();
    // Step 8 and not 17: with no scene run before, a stacking also passes through the one-time
    // gate.
    EXPECT_EQ(calls(), std::vector<std::string>{"A1 _start 8"});
    EXPECT_EQ(sc->getTaikiScene(), nullptr);
}

// A stacking that overtakes a switch before its frame 10: the switch's old scene is still
// deleted and taken off the display.
TEST_F(SceneControllerTest, StackingDuringASwitchStillDeletesTheSceneBeingLeft) {
    build();
    startFirst();
    mark();
    sc->toScene("SceneB");
    ticks(3);
    sc->addScene("SceneC");
    finishChange();
    // The stacking comes at step 3, so deletion falls on 3 + 8 = 11 and the start on 3 + 17 = 20.
    // A1 had already heard _remove, so it hears no _taiki and does not become a waiting scene.
    EXPECT_EQ(calls(), (std::vector<std::string>{"A1 _remove 0", "A1 _delete 11", "C1 _start 20"}));
    EXPECT_FALSE(onMain("A1"));
    EXPECT_EQ(sc->getTaikiScene(), nullptr);
}

TEST_F(SceneControllerTest, UnregisteredClassIsRefusedBeforeAnythingIsLeft) {
    build();
    startFirst();
    sc->addScene("SceneB");
    finishChange();
    mark();
    // Both ways of changing look the class up before they touch a scene. The waiting A1 and the
    // current B1 therefore stay as they were, and no curtain comes up in the 20 ticks after.
    for (bool stacking : {false, true}) {
        try {
            if (stacking) sc->addScene("TitleScene");
            else sc->toScene("TitleScene");
            FAIL() << "no error";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "★ERROR:TitleSceneはシーンコントローラーに登録されていません！！");
        }
    }
    ticks(20);
    EXPECT_TRUE(calls().empty());
    EXPECT_EQ(sc->getStartScene(), scene("B1"));
    EXPECT_EQ(sc->getTaikiScene(), scene("A1"));
    EXPECT_EQ(sc->curtain()->parent(), nullptr);
}

TEST_F(SceneControllerTest, SuspendAndResumeReachOnlyTheStartedScene) {
    build();
    startFirst();
    mark();
    sc->_chudan();
    sc->_active();
    EXPECT_EQ(calls(), (std::vector<std::string>{"A1 _chudan 0", "A1 _active 0"}));

    // Suspended before a change that replaces the scene: the resume reaches nobody.
    mark();
    sc->_chudan();
    sc->toScene("SceneB");
    ticks(3);
    sc->_chudan();  // during a change: nobody
    sc->_active();
    finishChange();
    sc->_active();
    // B1 has started when the last resume comes, yet hears no _active, because the suspend went to
    // A1. A resume is passed on only to a scene that was itself suspended.
    EXPECT_EQ(calls(), (std::vector<std::string>{"A1 _chudan 0", "A1 _remove 0", "A1 _delete 8", "B1 _start 17"}));

    // A scene's failure inside either is swallowed.
    scenes.at("B1")->failSuspend = true;
    mark();
    EXPECT_NO_THROW(sc->_chudan());
    EXPECT_NO_THROW(sc->_active());
    EXPECT_EQ(calls(), (std::vector<std::string>{"B1 _chudan 0", "B1 _active 0"}));
}

TEST_F(SceneControllerTest, NoStripsOnADisplayOfOrdinaryHeight) {
    build(1137);
    startFirst();
    EXPECT_EQ(sc->topStrip(), nullptr);
    EXPECT_EQ(sc->bottomStrip(), nullptr);
}

TEST_F(SceneControllerTest, StripsOnATallDisplayStayAboveTheScenesAndTheCurtain) {
    build(1385);
    ASSERT_NE(sc->topStrip(), nullptr);
    rt::DisplayObject* top = sc->topStrip();
    rt::DisplayObject* bottom = sc->bottomStrip();
    EXPECT_EQ(top->parent(), main.get());
    auto bounds = [&](rt::DisplayObject* o) { return o->getBounds(main.get()); };
    EXPECT_DOUBLE_EQ(bounds(top).x, 0);
    // The upper strip spans y -174 to -24 and the lower one 1134 to 1284, so both lie outside the
    // stage's 0 to 1120.
    EXPECT_DOUBLE_EQ(bounds(top).y, -174);
    EXPECT_DOUBLE_EQ(bounds(top).width, 640);
    EXPECT_DOUBLE_EQ(bounds(top).height, 150);
    EXPECT_DOUBLE_EQ(bounds(bottom).y, 1134);
    EXPECT_DOUBLE_EQ(bounds(bottom).height, 150);

    sc->toScene("SceneA");
    ticks(8);
    int n = main->numChildren();
    // From back to front: scene, curtain, upper strip, lower strip. The strips have to be put on
    // top again after a scene is added, or the new scene would cover them.
    EXPECT_EQ(indexOnMain(scenes.at("A1").get()), n - 4);
    EXPECT_EQ(indexOnMain(sc->curtain()), n - 3);
    EXPECT_EQ(indexOnMain(top), n - 2);
    EXPECT_EQ(indexOnMain(bottom), n - 1);
    EXPECT_EQ(sc->topStrip(), top);  // made once
}

TEST_F(SceneControllerTest, CurtainCoversTheStageWhileItHolds) {
    build();
    startFirst();
    sc->toScene("SceneB");
    auto covers = [&] {
        rt::Rectangle r = sc->curtain()->getBounds(main.get());
        return r.x <= 0 && r.y <= 0 && r.x + r.width >= 640 && r.y + r.height >= 1120;
    };
    ticks(3);
    EXPECT_FALSE(covers());  // still sliding in
    for (int step = 8; step <= 16; ++step) {
        // Three ticks have already run, so 5 more lead to step 8; after that one tick per round
        // reaches step 16, the last before the gate opens.
        ticks(step == 8 ? 5 : 1);
        EXPECT_EQ(sc->curtain()->currentFrame(), 11) << step;
        EXPECT_TRUE(covers()) << step;
    }
}

TEST_F(SceneControllerTest, SceneRootAndParentSceneFindTheCurrentScene) {
    build();
    auto& roots = rt::AutomationRoots::instance();
    // The controller registers the root "scene" when it is made and takes it away when it goes. In
    // between, the root resolves to the current scene, or to null while there is none.
    ASSERT_TRUE(roots.has("scene"));
    EXPECT_EQ(roots.resolve("scene", ""), nullptr);
    startFirst();
    EXPECT_EQ(roots.resolve("scene", ""), scenes.at("A1").get());

    auto inner = std::make_shared<rt::MovieClip>();
    auto leaf = std::make_shared<rt::MovieClip>();
    inner->addChild(leaf);
    scenes.at("A1")->addChild(inner);
    // Found by climbing the parents from the leaf through the inner clip to the scene. Main lies
    // above the scenes, so it has none.
    EXPECT_EQ(sc->getParentScene(leaf.get()), scene("A1"));
    EXPECT_EQ(sc->getParentScene(main.get()), nullptr);

    sc.reset();
    EXPECT_FALSE(roots.has("scene"));
}

// The push prompt against the app store "pomla2".
class SceneControllerPushTest : public SceneControllerTest {
protected:
    void SetUp() override {
        SceneControllerTest::SetUp();
        MySqlLite::forgetAll();
        rt::File::resetSettings();
        rt::NativeApplication::reset();
        rt::File::setStorageFolder(storage.path());
        rt::File::setAppFolder(app.path());
        // Reports a fixed free space of 1,000,000,000, so the outcome does not depend on the
        // machine's own disk.
        rt::File::setFaults({.freeSpace = 1'000'000'000});
    }
    void TearDown() override {
        SceneControllerTest::TearDown();
        MySqlLite::forgetAll();
        rt::File::resetSettings();
        rt::NativeApplication::reset();
        rt::Capabilities::reset();
    }
    void openStore() { main->so = MySqlLite::getLocal("pomla2"); }
    // Imitates a new run of the application: the reference and the cached stores are dropped, so
    // opening the store again has to read what was written to the folder.
    void restart() {
        main->so.reset();
        MySqlLite::forgetAll();
        openStore();
    }

    testsupport::TempFolder storage, app;
};

TEST_F(SceneControllerPushTest, PromptsOnceAfterInstallationAndNeverOnAndroid) {
    openStore();  // on the desktop profile, where the master file is made when missing
    build();
    sc->push_display();
    EXPECT_EQ(sc->pushCnt, 1);
    EXPECT_EQ(main->so->data.get("pushFlg").toInt(), 1);
    sc->push_display();
    // The flag in the store holds back the second prompt, not the counter, which only tells how
    // many were made.
    EXPECT_EQ(sc->pushCnt, 1);

    restart();  // the flag comes back as text and still counts
    sc->push_display();
    EXPECT_EQ(sc->pushCnt, 1);
}

TEST_F(SceneControllerPushTest, AndroidOrNoStoreMakesNoPrompt) {
    build();
    sc->push_display();  // no store yet
    EXPECT_EQ(sc->pushCnt, 0);

    rt::Capabilities::setProfile("android");
    openStore();
    sc->push_display();
    EXPECT_EQ(sc->pushCnt, 0);
    // The flag stays unset, so a call that makes no prompt does not count as the one prompt after
    // installation.
    EXPECT_TRUE(main->so->data.get("pushFlg").isUndefined());
}

// With the ad manager and its own interstitial clip, configured as the application object
// does (scene-change display off) unless a test switches it on.
class SceneControllerAdTest : public SceneControllerTest {
protected:
    void SetUp() override {
        SceneControllerTest::SetUp();
        resetGlobals();
        rt::File::setStorageFolder(storage.path());
        rt::File::setAppFolder(app.path());
        GameSettings::use(rt::Json{{"serviceScheme", "http"}});
        main->domain = "127.0.0.1:8080";
        main->myClickManager = std::make_shared<MyClickManager>(-0.3);
        main->myTW = std::make_shared<MyTweet>(main->domain, main->appName, main->appPrefix);
        adManager = std::make_shared<AdManager>(main.get(), main->domain, main->appID, main->appPrefix, main->vNo);
        main->adManager = adManager;
        adManager->useInterAdMC();
        clip = adManager->interAdMC;
        clip->setSceneChangeDispCnt(3);
        clip->setSceneChangeDispSec(30);
        clip->setSceneChangeOn(false);
        build(1120, adManager.get());
    }
    void TearDown() override {
        // The controller holds a bare pointer to the ad manager and is released before it. The
        // fixture and Main share the manager, so both references have to go.
        sc.reset();
        clip.reset();
        adManager.reset();
        main->adManager.reset();
        main->myTW.reset();
        main->myClickManager.reset();
        main->removeChildren();
        SceneControllerTest::TearDown();
        resetGlobals();
        GameSettings::reset();
    }
    void resetGlobals() { testbench::resetServiceGlobals(); }
    // Seconds of the player's virtual clock, the time the ticks move, and not of the machine's
    // clock.
    int unixNow() const { return int(player->clock().wallMs() / 1000); }
    // The own interstitial may show from now on (as after a first completed page).
    void allowInterstitial() { adManager->checkOKFlg = 1; }

    testsupport::TempFolder storage, app;
    std::shared_ptr<AdManager> adManager;
    std::shared_ptr<InterAdMC> clip;
};

TEST_F(SceneControllerAdTest, AdvertisingIdIsStoredJustBeforeTheFirstSceneIsBuilt) {
    sc->toScene("SceneA");
    ticks(7);
    EXPECT_EQ(adManager->ad_id, "");
    ticks(1);
    EXPECT_EQ(adManager->ad_id, "windows dummy ad_id");
    // A made-up value, so that a second storing during the next change would show.
    adManager->ad_id = "later";
    sc->toScene("SceneB");
    finishChange();
    EXPECT_EQ(adManager->ad_id, "later");  // once a run
}

TEST_F(SceneControllerAdTest, WithTheSceneChangeDisplayOffEachChangeStampsTheTimeAndCountsNothing) {
    startFirst();
    // Set to 0 so that a recent time found afterwards can only come from the changes below.
    clip->lastCMTime = 0;
    for (int i = 0; i < 4; ++i) {
        sc->toScene("SceneB");
        finishChange();
    }
    EXPECT_EQ(clip->kirikaeCntNow, 0);
    EXPECT_GE(clip->lastCMTime, unixNow() - 1);
    EXPECT_EQ(clip->dispFlg, 0);
}

TEST_F(SceneControllerAdTest, TheShowingInterstitialHoldsTheCurtainAndStaysOnTop) {
    allowInterstitial();
    startFirst();
    mark();
    sc->toScene("SceneB");
    ticks(3);
    ASSERT_TRUE(adManager->_start_interAdMC());
    ticks(5);  // frame 10: the clip goes above the new scene and the curtain
    // Moved to the top in step 8, because the scene and the curtain placed there would otherwise
    // hide it.
    EXPECT_EQ(main->getChildAt(main->numChildren() - 1), clip.get());
    ticks(30);
    EXPECT_FALSE(sc->isStart());
    EXPECT_EQ(sc->curtain()->currentFrame(), 11);
    // Held past the window, the count started again at step 25; it passes 17 steps on.
    clip->_stop();
    // The clip is stopped at step 38, 13 steps into the count begun at step 25. Four more make the
    // 17 that the gate needs, hence 25 + 17 = 42.
    EXPECT_EQ(stepOf("B1", "_start"), 42);
}

TEST_F(SceneControllerAdTest, WithTheSceneChangeDisplayOnTheThirdChangeShowsTheInterstitial) {
    allowInterstitial();
    clip->setSceneChangeOn(true);
    clip->setSceneChangeDispSec(0);  // by the count only
    startFirst();  // no scene was left: nothing counted
    EXPECT_EQ(clip->kirikaeCntNow, 0);

    sc->toScene("SceneB", false);  // may not count or show
    finishChange();
    EXPECT_EQ(clip->kirikaeCntNow, 0);
    for (int i = 1; i <= 2; ++i) {
        sc->toScene("SceneB");
        finishChange();
        EXPECT_EQ(clip->kirikaeCntNow, i);
        EXPECT_EQ(clip->dispFlg, 0);
    }
    mark();
    sc->addScene("SceneC");
    ticks(17);
    // The count stands at 2, so this third counted change shows the clip at step 17, just where
    // the scene would have started. A stacking counts like a switch.
    EXPECT_EQ(clip->dispFlg, 1);
    EXPECT_FALSE(sc->isStart());
    ticks(10);
    EXPECT_FALSE(sc->isStart());
    // A change asked for while it shows closes it at once.
    sc->toTaikiFukki();
    EXPECT_EQ(clip->dispFlg, 0);
    finishChange();
    // SceneB was built three times, once uncounted and twice counted, hence B3. The return is
    // asked for at step 17 + 10 = 27, so C1 goes at 27 + 8 = 35 and B3 resumes at 27 + 17 = 44. C1
    // never started, as the clip held it back.
    EXPECT_EQ(calls(), (std::vector<std::string>{"B3 _taiki 0", "C1 _remove 27", "C1 _delete 35", "B3 _fukki 44"}));
}

TEST_F(SceneControllerAdTest, PushPromptKeepsTheTitleFromAskingForTheFullScreenAd) {
    main->so = MySqlLite::getLocal("pomla2");
    sc->push_display();
    // Making the prompt also raises the ad manager's counter. The second call makes no prompt and
    // so leaves the counter at 1.
    EXPECT_EQ(adManager->zengamenCnt, 1);
    EXPECT_EQ(sc->pushCnt, 1);
    sc->push_display();
    EXPECT_EQ(adManager->zengamenCnt, 1);
    main->so.reset();
}

}  // namespace
