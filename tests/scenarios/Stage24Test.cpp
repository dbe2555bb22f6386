// The bamboo light played through the whole game: the hero saws the bamboo that holds the
// glow, the glow flees one bamboo on, he walks after it, and the valve of the last bamboo
// decides the ending when he notices the glow has fled into it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScenarioSupport.h"
#include "app/Main.h"
#include "lib/Pro.h"
#include "play/GameScene.h"
#include "play/ItemCtrl.h"
#include "pomlastage/PomlaStage24.h"

namespace {

using S = PomlaStage24;
using scenario::flow::until;

// Frames of the clips the waits below lean on (the hero's entrance and sawing are longer).
constexpr int MAX_WAIT = 400;

rt::MovieClip* in(rt::MovieClip* clip) { return dynamic_cast<rt::MovieClip*>(clip->getChildByName("_in")); }

void untilKamae(scenario::GameRun& run, S& s) {
    ASSERT_TRUE(until(run, [&] { return s.shStat == S::SH_STAT_KAMAE; }, MAX_WAIT));
}

void cut(scenario::GameRun& run, S& s, int takeNo) {
    untilKamae(run, s);
    run.run("tap @stage.take" + std::to_string(takeNo) + ".tapArea_mc");
    ASSERT_EQ(s.shStat, S::SH_STAT_ATTACK);
    ASSERT_EQ(s.targetTakeNo, takeNo);
}

// The hero noticing, its clip at the given frame.
void untilNoticingFrame(scenario::GameRun& run, S& s, int frame) {
    ASSERT_TRUE(until(run, [&] { return s.shStat == S::SH_STAT_KIZUKI && in(s.sh_mc)->currentFrame() == frame; }, MAX_WAIT));
}

void closeValve(scenario::GameRun& run) {
    run.run("mark\npress @stage.take4.barubu_mc\nexpect sound op=play asset=ValveSound\nrelease");
}

}  // namespace

TEST(Stage24, TheValveDecidesAtTheThirdNoticing) {
    enum class Valve { AfterSecondWalk, AtLastNoticingFrame, Open };
    struct Case {
        const char* name;
        Valve valve;
        const char* end;
        int card;
    };
    const Case cases[] = {
        {"closed_after_second_walk", Valve::AfterSecondWalk, "EVENT_CLEAR", 1},
        {"closed_one_frame_before_the_noticing_ends", Valve::AtLastNoticingFrame, "EVENT_CLEAR", 1},
        {"left_open", Valve::Open, "EVENT_GAMEOVER", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::GameRun run;
        run.startStage(24);
        S& s = run.stage<S>();
        cut(run, s, 1);
        cut(run, s, 2);
        untilKamae(run, s);
        EXPECT_EQ(s.growTakeNo, 3);
        if (c.valve == Valve::AfterSecondWalk) closeValve(run);
        run.shot(std::string(c.name) + "_third_cut");
        cut(run, s, 3);
        untilNoticingFrame(run, s, 54);
        EXPECT_EQ(s.growTakeNo, 4);
        EXPECT_EQ(s.growStat, S::GROW_STAT_TAKE);
        if (c.valve == Valve::AtLastNoticingFrame) closeValve(run);
        run.ticks(1);
        if (c.valve == Valve::Open) {
            // Decided at the noticing's last frame: the glow escapes, the hero has lost.
            EXPECT_TRUE(s.toGameOverFlg[0]);
            EXPECT_EQ(s.growStat, S::GROW_STAT_EXIT);
            EXPECT_TRUE(s.grow_nigeru_mc->visible());
            EXPECT_FALSE(s.moveFlg);
            // Too late for the valve now.
            run.run("mark\ntap @stage.take4.barubu_mc\nexpect-not sound op=play asset=ValveSound");
            EXPECT_EQ(s.barubuStat, S::BARUBU_STAT_OPENED);
            ASSERT_TRUE(until(run, [&] { return s.shStat == S::SH_STAT_BAD; }, 40));
            run.shot(std::string(c.name) + "_escaping");
        } else {
            // Trapped: he walks on to the last bamboo, the glow moving with the grove.
            EXPECT_EQ(s.growStat, S::GROW_STAT_TOJIKOME);
            EXPECT_EQ(s.shStat, S::SH_STAT_WALK);
            untilKamae(run, s);
            EXPECT_DOUBLE_EQ(s.takeArray[4]->x(), 330);
            EXPECT_TRUE(s.grow_tojikome_mc->visible());
            run.shot(std::string(c.name) + "_trapped");
            cut(run, s, 4);
            ASSERT_TRUE(until(run, [&] { return in(s.sh_mc)->currentFrame() == 59; }, MAX_WAIT));
            // The sawing's glow step has left the trapped glow where it is.
            EXPECT_EQ(s.growStat, S::GROW_STAT_TOJIKOME);
            EXPECT_EQ(s.growTakeNo, 4);
            EXPECT_FALSE(s.toClearFlg[0]);
            run.ticks(1);
            EXPECT_TRUE(s.toClearFlg[0]);
            EXPECT_EQ(s.shStat, S::SH_STAT_CLEAR);
            EXPECT_FALSE(s.takeArray[4]->visible());
            EXPECT_TRUE(s.take4_open_mc->visible());
            run.ticks(30);
            run.shot(std::string(c.name) + "_opened");
        }
        EXPECT_EQ(run.endEvents(), 0);
        EXPECT_EQ(run.resultPopup(), std::string(c.end) == "EVENT_CLEAR" ? "ClearPop" : "GameoverPop");
        EXPECT_EQ(run.endEvent(), c.end);
        EXPECT_EQ(run.endEvents(), 1);
        EXPECT_EQ(run.ownedCardsOfStage(24), (std::vector<int>{c.card}));
        run.shot(std::string(c.name) + "_result");
    }
}

// The sawing and the glow's flight, frame by frame: the glow leaves at the sawing's frame 42,
// the cut comes at frame 60 while it arrives in the next bamboo; only one glow shows at a time.
TEST(Stage24, OneCutMovesTheGlowOnAndCutsTheBamboo) {
    scenario::GameRun run;
    run.startStage(24);
    S& s = run.stage<S>();
    cut(run, s, 1);
    auto attackFrame = [&] { return s.shStat == S::SH_STAT_ATTACK ? in(s.sh_mc)->currentFrame() : 0; };
    auto shownGlows = [&] {
        int n = 0;
        for (int t = 1; t <= S::TAKE_NUM; ++t) n += s.growOf(t)->visible() ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(until(run, [&] { return attackFrame() == 41; }, MAX_WAIT));
    EXPECT_EQ(s.growTakeNo, 1);
    run.run("mark");
    run.ticks(1);
    run.run("expect sound op=play asset=Warp1Sound");
    EXPECT_EQ(s.growStat, S::GROW_STAT_TAKE_OUT);
    EXPECT_EQ(s.growTakeNo, 2);
    EXPECT_TRUE(s.growOf(1)->visible());
    EXPECT_EQ(s.growOf(1)->currentFrameLabel(), "FRAME_OUT");
    // It arrives in bamboo 2 when the leaving clip reaches its frame 11.
    ASSERT_TRUE(until(run, [&] { return s.growStat == S::GROW_STAT_TAKE_IN; }, 20));
    EXPECT_EQ(attackFrame(), 51);
    EXPECT_FALSE(s.growOf(1)->visible());
    EXPECT_TRUE(s.growOf(2)->visible());
    EXPECT_EQ(shownGlows(), 1);
    ASSERT_TRUE(until(run, [&] { return attackFrame() == 59; }, 20));
    EXPECT_EQ(s.takeStatArray[1], S::TAKE_STAT_DEFAULT);
    run.ticks(1);
    EXPECT_EQ(s.takeStatArray[1], S::TAKE_STAT_CUT);
    EXPECT_EQ(s.takeArray[1]->currentFrameLabel(), "FRAME_CUT");
    EXPECT_EQ(s.takeStatArray[2], S::TAKE_STAT_DEFAULT);
    // It rests there once the arriving clip reaches its frame 12, just after the cut.
    ASSERT_TRUE(until(run, [&] { return s.growStat == S::GROW_STAT_TAKE; }, 20));
    EXPECT_EQ(attackFrame(), 61);
    EXPECT_EQ(shownGlows(), 1);
    EXPECT_EQ(s.growTakeNo, 2);
    EXPECT_EQ(s.growOf(2)->currentFrameLabel(), "FRAME_DEFAULT");
    ASSERT_TRUE(until(run, [&] { return s.shStat == S::SH_STAT_KIZUKI; }, 20));
    run.shot("noticing");
}

// A walk carries the grove 190 px to the left in 19 frames, the far layers at two thirds and one
// third of that; he takes his stance on the 20th frame.
TEST(Stage24, AWalkSlidesTheGroveInLayers) {
    scenario::GameRun run;
    run.startStage(24);
    S& s = run.stage<S>();
    cut(run, s, 1);
    ASSERT_TRUE(until(run, [&] { return s.shStat == S::SH_STAT_WALK; }, MAX_WAIT));
    struct Layer {
        rt::MovieClip* clip;
        double shift;
        double x0 = 0;
    };
    std::vector<Layer> layers = {{s.takeArray[1], 190}, {s.takeArray[4], 190}, {s.haikei1, 190},
                                 {s.take4_open_mc, 190}, {s.haikei2, 190.0 * 2 / 3}, {s.haikei3, 190.0 / 3}};
    for (Layer& l : layers) l.x0 = l.clip->x();
    run.ticks(1);
    EXPECT_DOUBLE_EQ(s.takeArray[2]->x(), 520 - 10);
    run.ticks(18);
    run.shot("walking");
    for (const Layer& l : layers) EXPECT_NEAR(l.x0 - l.clip->x(), l.shift, 1e-6) << l.clip->name();
    EXPECT_EQ(s.shStat, S::SH_STAT_WALK);
    run.ticks(1);
    EXPECT_EQ(s.shStat, S::SH_STAT_KAMAE);
    EXPECT_FALSE(s.moveFlg);
    EXPECT_EQ(s.moveCnt, 0);
    for (const Layer& l : layers) EXPECT_NEAR(l.x0 - l.clip->x(), l.shift, 1e-6) << l.clip->name();
    EXPECT_DOUBLE_EQ(s.takeArray[2]->x(), 330);
}

// Taps that do nothing: a bamboo without the glow, and the glow's bamboo while the hero does
// anything but stand ready.
TEST(Stage24, OnlyTheGlowsBambooTakesACutAndOnlyWhileHeStandsReady) {
    struct Case {
        const char* name;
        int heroState;
        bool glowsBamboo;
    };
    const Case cases[] = {
        {"entering", S::SH_STAT_START, true},
        {"ready_wrong_bamboo", S::SH_STAT_KAMAE, false},
        {"sawing", S::SH_STAT_ATTACK, true},
        {"noticing", S::SH_STAT_KIZUKI, true},
        {"walking", S::SH_STAT_WALK, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::GameRun run;
        run.startStage(24);
        S& s = run.stage<S>();
        if (c.heroState != S::SH_STAT_START && c.heroState != S::SH_STAT_KAMAE) cut(run, s, 1);
        ASSERT_TRUE(until(run, [&] { return s.shStat == c.heroState; }, MAX_WAIT));
        const int tapped = c.glowsBamboo ? s.growTakeNo : s.growTakeNo + 1;
        const int target = s.targetTakeNo;
        run.run("tap @stage.take" + std::to_string(tapped) + ".tapArea_mc");
        EXPECT_EQ(s.shStat, c.heroState);
        EXPECT_EQ(s.targetTakeNo, target);
    }
}

TEST(Stage24, TheLeavesRustleOnceAndTheValveClosesOnce) {
    scenario::GameRun run;
    run.startStage(24);
    S& s = run.stage<S>();
    cut(run, s, 1);
    cut(run, s, 2);
    untilKamae(run, s);
    run.run("mark\ntap @stage.take4.sasanoha_mc\nexpect sound op=play asset=KusaSound");
    EXPECT_EQ(s.sasanoha_mc->currentFrame(), 3);
    run.ticks(30);
    EXPECT_EQ(s.sasanoha_mc->currentFrame(), 25);
    run.run("mark\ntap @stage.take4.sasanoha_mc\nexpect-not sound op=play asset=KusaSound");
    EXPECT_EQ(s.sasanoha_mc->currentFrame(), 25);
    EXPECT_EQ(s.shStat, S::SH_STAT_KAMAE);

    closeValve(run);
    EXPECT_EQ(s.barubuStat, S::BARUBU_STAT_CLOSED);
    run.ticks(4);
    const int played = s.take4In->currentFrame();
    EXPECT_GT(played, 2);
    EXPECT_EQ(s.barubuPicture->currentFrame(), played);
    run.run("mark\ntap @stage.take4.barubu_mc\nexpect-not sound op=play asset=ValveSound");
    EXPECT_EQ(s.take4In->currentFrame(), played + 1);
    run.ticks(20);
    EXPECT_EQ(s.take4In->currentFrame(), s.take4In->totalFrames());
    EXPECT_EQ(s.barubuPicture->currentFrame(), s.barubuPicture->totalFrames());
    run.shot("valve_closed");
}

TEST(Stage24, TheGroveTakesNoItem) {
    scenario::GameRun run;
    run.startStage(24);
    S& s = run.stage<S>();
    const int item = Main::getInstance()->pro->getItemNo(rt::Value(std::string("SWITCH")));
    ASSERT_GE(item, 0);
    ASSERT_TRUE(run.gameScene()->registGetItem(item));
    run.run(scenario::CLOSE_ITEM_POPUP);
    untilKamae(run, s);
    run.run("drop SWITCH @stage.take1.tapArea_mc\nwait 2");
    EXPECT_EQ(run.gameScene()->itemCtrl->getItemNoFromIconNo(0), item);
    EXPECT_EQ(s.shStat, S::SH_STAT_KAMAE);
}
