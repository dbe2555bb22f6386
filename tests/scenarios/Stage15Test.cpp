// The footrace played through the whole game: the places that the taps on the rivals win, the
// hero's fall, the race frame's numbers (the 584th frame, the lines, the falls, the sprint, the
// lanes and the candy), the ranking of the rivals still running, the result panel under the
// white fade and the stage stepping itself after the fall.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ScenarioSupport.h"
#include "display/MovieClip.h"
#include "events/Event.h"
#include "play/GameScene.h"
#include "pomlastage/PomlaStage15.h"

namespace {

using S = PomlaStage15;
constexpr int STAGE = 15;

// A press and its release in the same frame: the stage acts on the press.
void pressOn(scenario::GameRun& run, const std::string& name) { run.run("press @stage." + name + "\nrelease"); }

void untilKyori(scenario::GameRun& run, S& s, int kyori) {
    ASSERT_TRUE(scenario::flow::until(run, [&] { return s.shRunKyoriCnt >= kyori; }, 700));
}

int frameOf(S& s, const char* place) {
    return dynamic_cast<rt::MovieClip*>(s.gameover_mc->getChildByName(place))->currentFrame();
}

// Akira onto the candy's lane, Takeo slowed for good by two falls.
void slowAkiraAndTakeo(scenario::GameRun& run) {
    run.ticks(10);
    pressOn(run, "takeo_mc");
    run.ticks(30);
    pressOn(run, "takeo_mc");
    run.ticks(20);
    pressOn(run, "akira_mc");
}

}  // namespace

// ---- Every ending

TEST(Stage15, EveryPlaceAndTheFall) {
    struct Case {
        const char* name;
        std::function<void(scenario::GameRun&, S&)> taps;  // after the start tap
        const char* end;
        const char* popup;
        std::vector<int> cards;
        std::vector<int> podium;  // the result panel's three places, as character frames
    };
    const Case cases[] = {
        {"fourth", [](scenario::GameRun&, S&) {}, "EVENT_GAMEOVER", "GameoverPop", {0}, {2, 3, 4}},
        {"third", [](scenario::GameRun& run, S&) {
             run.ticks(60);
             pressOn(run, "akira_mc");
         }, "EVENT_CLEAR", "ClearPop", {1, 4}, {3, 4, 1}},
        {"second", [](scenario::GameRun& run, S&) { slowAkiraAndTakeo(run); }, "EVENT_CLEAR", "ClearPop", {2, 4}, {4, 1, 2}},
        // Matsuo falls late enough that his sprint comes too late.
        {"first", [](scenario::GameRun& run, S& s) {
             slowAkiraAndTakeo(run);
             untilKyori(run, s, 2880);
             pressOn(run, "matsuo_mc");
         }, "EVENT_CLEAR", "ClearPop", {3, 4}, {1, 4, 2}},
        {"fall", [](scenario::GameRun& run, S&) {
             run.ticks(100);
             pressOn(run, "sh_mc");
         }, "EVENT_GAMEOVER", "GameoverPop", {5}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::GameRun run;
        run.startStage(STAGE);
        S& s = run.stage<S>();
        pressOn(run, "start_btn");
        c.taps(run, s);
        if (::testing::Test::HasFatalFailure()) return;
        run.run("mark");
        ASSERT_TRUE(scenario::flow::until(run, [&] { return run.endEvents() > 0; }, 800));
        EXPECT_EQ(run.endEvent(), c.end);
        run.shot(std::string(c.name) + "_end");
        EXPECT_EQ(run.resultPopup(), c.popup);
        EXPECT_EQ(run.endEvents(), 1);
        EXPECT_EQ(run.ownedCardsOfStage(STAGE), c.cards);
        if (c.podium.empty()) {
            EXPECT_FALSE(s.gameover_mc->visible()) << "no result panel after the fall";
            EXPECT_EQ(s.endEnshutsuStat, 0);
            continue;
        }
        EXPECT_TRUE(s.gameover_mc->visible());
        EXPECT_EQ((std::vector<int>{frameOf(s, "chara1"), frameOf(s, "chara2"), frameOf(s, "chara3")}), c.podium);
        EXPECT_EQ(s.gameover_mc->getChildByName("sh_bad_mc")->visible(), std::string(c.end) == "EVENT_GAMEOVER");
        if (std::string(c.end) == "EVENT_GAMEOVER") run.run("expect sound op=play asset=BokeSound");
        // The first finisher cuts the tape at his own x; the torn tape goes behind the runners.
        const int cutter = s.goalJunbanArray.front();
        const rt::MovieClip* first = cutter == S::CHARA_NO_SH ? s.sh_mc : cutter == S::CHARA_NO_AKIRA ? s.akira_mc
                                     : cutter == S::CHARA_NO_TAKEO ? s.takeo_mc : s.matsuo_mc;
        EXPECT_EQ(s.goalTape_mc->x(), first->x());
        EXPECT_EQ(s.goalTapeStat, S::GOALTAPE_STAT_CUT);
        EXPECT_TRUE(s.goalTapeDepthSwapFlg);
        EXPECT_LT(s.getChildIndex(s.goalTape_mc), s.getChildIndex(s.sh_mc));
    }
}

// ---- The race's numbers

TEST(Stage15, TheUntouchedHeroFinishesOnThe584thFrameAndThePanelComesUnderFullWhite) {
    scenario::GameRun run;
    run.startStage(STAGE);
    S& s = run.stage<S>();
    // Taps on the runners wait for the start tap.
    for (const char* runner : {"sh_mc", "akira_mc", "takeo_mc", "matsuo_mc"}) pressOn(run, runner);
    EXPECT_EQ(s.shStat + s.akiraStat + s.takeoStat + s.matsuoStat, 0);
    pressOn(run, "start_btn");
    EXPECT_FALSE(s.start_btn->visible());
    double lowestHaikei = s.haikei->y();
    bool haikeiSetBack = false;
    for (int f = 1; f <= 583; ++f) {
        const double before = s.haikei->y();
        run.ticks(1);
        haikeiSetBack = haikeiSetBack || s.haikei->y() > before;
        lowestHaikei = std::min(lowestHaikei, s.haikei->y());
    }
    EXPECT_EQ(s.shRunKyoriCnt, 3498);
    EXPECT_FALSE(s.toGameOverFlg[0]);
    // Ahead of him all the way, the rivals were held at their lines and finished first.
    EXPECT_EQ(s.goalJunbanArray, (std::vector<int>{S::CHARA_NO_AKIRA, S::CHARA_NO_TAKEO, S::CHARA_NO_MATSUO}));
    EXPECT_TRUE(haikeiSetBack);
    EXPECT_GT(lowestHaikei, s.haikeiStdPosY - s.haikei->height() / 2);
    run.ticks(1);
    EXPECT_TRUE(s.toGameOverFlg[0]);
    EXPECT_EQ(s.endEnshutsuStat, 1);
    EXPECT_FALSE(s.gameover_mc->visible());
    // The white fade holds the stage; its one step at full white sets the panel up.
    ASSERT_TRUE(scenario::flow::until(run, [&] { return s.gameover_mc->visible(); }, 60));
    EXPECT_EQ(s.endEnshutsuCnt, 1);
    EXPECT_EQ(run.gameScene()->whiteFade_mc->currentFrame(), 30);
    EXPECT_TRUE(run.gameScene()->fade_pomlaStageStopFlg) << "the fade-in holds it again";
    run.shot("panel_at_full_white");
    // Taps on the rivals still act in the staging, but no one moves.
    // Once the white is gone the rivals take taps again, though no one moves.
    ASSERT_TRUE(scenario::flow::until(run, [&] { return !run.gameScene()->whiteFade_mc->visible(); }, 40));
    const double takeoY = s.takeo_mc->y();
    pressOn(run, "takeo_mc");
    EXPECT_EQ(s.takeoStat, S::TAKEO_STAT_KOROBI);
    ASSERT_TRUE(scenario::flow::until(run, [&] { return s.endEnshutsuCnt == S::END_ENSHUTSU_CNT_MAX; }, 120));
    EXPECT_EQ(run.endEvents(), 0) << "36 calls counted, the event comes on the next";
    EXPECT_EQ(s.takeo_mc->y(), takeoY);
    EXPECT_EQ(s.takeoStatCnt, 0);
    ASSERT_TRUE(scenario::flow::until(run, [&] { return run.endEvents() > 0; }, 2));
    EXPECT_EQ(s.endEnshutsuStat, 2);
}

TEST(Stage15, RivalsStillRunningWhenTheHeroFinishesAreRankedByDistance) {
    struct Case {
        const char* name;
        int akira, takeo, matsuo;  // distances set one frame before the hero's finish
        std::vector<int> order;
    };
    const int A = S::CHARA_NO_AKIRA, T = S::CHARA_NO_TAKEO, M = S::CHARA_NO_MATSUO, H = S::CHARA_NO_SH;
    const Case cases[] = {
        {"akira_and_takeo_level_matsuo_ahead", 3000, 3000, 3100, {H, M, T, A}},
        {"akira_ahead_takeo_and_matsuo_level", 3100, 3000, 3000, {H, A, T, M}},
        // Reaching the goal on the hero's frame, he is ranked behind the hero and then finishes.
        {"akira_reaches_the_goal_on_the_same_frame", 3496, 3000, 3200, {H, A, M, T, A}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::GameRun run;
        run.startStage(STAGE);
        S& s = run.stage<S>();
        pressOn(run, "start_btn");
        run.ticks(300);  // all three are held at their lines by now
        ASSERT_TRUE(s.goalJunbanArray.empty());
        s.shRunKyoriCnt = 3494;
        s.akiraRunKyoriCnt = c.akira;
        s.takeoRunKyoriCnt = c.takeo;
        s.matsuoRunKyoriCnt = c.matsuo;
        run.ticks(1);
        EXPECT_EQ(s.goalJunbanArray, c.order);
        EXPECT_TRUE(s.toClearFlg[0]);
        EXPECT_EQ(s.goalTape_mc->x(), s.sh_mc->x());
    }
}

TEST(Stage15, EachFallOfTakeoSlowsHimForGood) {
    scenario::GameRun run;
    run.startStage(STAGE);
    S& s = run.stage<S>();
    pressOn(run, "start_btn");
    struct Fall {
        double speed;
        const char* look;  // the frame after he is up again
    };
    const Fall falls[] = {{10 * 0.7, "FRAME_RUN"}, {10 * 0.7 * 0.7, "FRAME_RUN2"}, {10 * 0.7 * 0.7 * 0.7, "FRAME_RUN2"}};
    for (const Fall& f : falls) {
        SCOPED_TRACE(f.speed);
        pressOn(run, "takeo_mc");
        ASSERT_EQ(s.takeoStat, S::TAKEO_STAT_KOROBI);
        run.ticks(10);
        pressOn(run, "takeo_mc");
        EXPECT_EQ(s.takeoStatCnt, 10) << "a tap while he lies does nothing";
        run.ticks(14);
        EXPECT_EQ(s.takeoStat, S::TAKEO_STAT_KOROBI);
        run.ticks(1);
        EXPECT_EQ(s.takeoStat, S::TAKEO_STAT_RUN) << "up on the 25th frame";
        EXPECT_DOUBLE_EQ(s.takeoSpeed, f.speed);
        run.ticks(1);
        EXPECT_EQ(s.takeo_mc->currentLabel(), f.look);
    }
}

TEST(Stage15, MatsuoLiesFiveSecondsThenSprintsAndTapsWaitMeanwhile) {
    scenario::GameRun run;
    run.startStage(STAGE);
    S& s = run.stage<S>();
    pressOn(run, "start_btn");
    run.ticks(60);
    pressOn(run, "matsuo_mc");
    ASSERT_EQ(s.matsuoStat, S::MATSUO_STAT_KOROBI);
    run.ticks(119);
    pressOn(run, "matsuo_mc");
    EXPECT_EQ(s.matsuoStatCnt, 119);
    run.run("mark");
    run.ticks(2);
    ASSERT_EQ(s.matsuoStat, S::MATSUO_STAT_RUN2) << "up after 120 frames on the ground";
    run.run("expect sound op=play asset=Move2Sound");
    EXPECT_DOUBLE_EQ(s.matsuoSpeed, 9);
    pressOn(run, "matsuo_mc");
    EXPECT_EQ(s.matsuoStat, S::MATSUO_STAT_RUN2) << "no fall while he sprints";
    run.shot("matsuo_sprints");
    for (int f = 1; f <= 37; ++f) {
        const int before = s.matsuoRunKyoriCnt;
        run.ticks(1);
        if (f <= 36) ASSERT_EQ(s.matsuoRunKyoriCnt - before, 25) << f;
        else EXPECT_EQ(s.matsuoStat, S::MATSUO_STAT_RUN) << "back to his pace on the 37th frame";
    }
}

TEST(Stage15, AkiraChangesLaneOnEachTapAndStopsOnceForTheCandy) {
    scenario::GameRun run;
    run.startStage(STAGE);
    S& s = run.stage<S>();
    pressOn(run, "start_btn");
    // At his line Akira runs lowest on the screen, in front of Takeo and Matsuo, whose lanes
    // he crosses; each tap waits until he is back there.
    const int akiraLine = 1020;
    for (int lane : {2, 3, 2, 1, 2}) {
        SCOPED_TRACE(lane);
        ASSERT_TRUE(scenario::flow::until(run, [&] { return s.akira_mc->y() >= akiraLine; }, 200));
        pressOn(run, "akira_mc");
        ASSERT_EQ(s.akiraStat, S::AKIRA_STAT_YOKERU);
        run.ticks(1);
        pressOn(run, "akira_mc");  // no second change while he changes lane
        ASSERT_TRUE(scenario::flow::until(run, [&] { return s.akiraStat == S::AKIRA_STAT_RUN; }, 20));
        EXPECT_EQ(s.akiraLaneNo, lane);
        EXPECT_EQ(s.akira_mc->x(), s.laneX(lane));
    }
    // On lane 2 he reaches the candy and stands 161 frames after the frame of the pick-up.
    ASSERT_TRUE(scenario::flow::until(run, [&] { return s.akiraStat == S::AKIRA_STAT_AME; }, 600));
    EXPECT_TRUE(s.ameGetFlg);
    pressOn(run, "akira_mc");
    EXPECT_EQ(s.akiraStat, S::AKIRA_STAT_AME) << "no lane change while he eats";
    run.ticks(40);
    EXPECT_FALSE(s.ame_mc->visible()) << "picked up at the eating clip's frame 37";
    run.shot("akira_eats");
    run.ticks(60);
    EXPECT_EQ(s.akiraStatCnt, 100);
    // The hero would finish before the stop is over: its end is stepped from near its limit.
    s.akiraStatCnt = 159;
    run.ticks(1);
    EXPECT_EQ(s.akiraStat, S::AKIRA_STAT_AME);
    run.ticks(1);
    EXPECT_EQ(s.akiraStat, S::AKIRA_STAT_RUN) << "running again on the 161st frame";
    EXPECT_TRUE(run.gameScene()->collectionGetNoVector.size() == 1) << "the candy's card, once";
}

// ---- The hero's fall

TEST(Stage15, AfterTheFallTheRivalsRunOnTwiceAFrameUntilThePopupAndOffTheScreen) {
    scenario::GameRun run;
    run.startStage(STAGE);
    S& s = run.stage<S>();
    pressOn(run, "start_btn");
    // Akira onto the candy's lane (Takeo, level with him there, out of the way first); the
    // hero falls while the candy is in sight below Akira's line.
    run.ticks(10);
    pressOn(run, "takeo_mc");
    run.ticks(50);
    pressOn(run, "akira_mc");
    untilKyori(run, s, 2560);
    ASSERT_FALSE(s.ameGetFlg);
    pressOn(run, "sh_mc");
    ASSERT_EQ(run.endEvent(), "EVENT_GAMEOVER") << "at once, inside the tap";
    EXPECT_EQ(s.shStat, S::SH_STAT_KOROBU);
    EXPECT_FALSE(s.scrollFlg);
    EXPECT_TRUE(s.hasEventListener(rt::Event::ENTER_FRAME));
    pressOn(run, "sh_mc");
    EXPECT_EQ(run.endEvents(), 1) << "the fallen hero takes no tap";
    run.shot("fallen");
    // Matsuo runs at 9 a frame, stepped by the scene and by the stage itself.
    int before = s.matsuoRunKyoriCnt;
    run.ticks(1);
    EXPECT_EQ(s.matsuoRunKyoriCnt - before, 18);
    // Akira eats the candy after the fall: no card for it.
    ASSERT_TRUE(scenario::flow::until(run, [&] { return s.akiraStat == S::AKIRA_STAT_AME; }, 100));
    run.run("until @popup:GameoverPop max 100");
    before = s.matsuoRunKyoriCnt;
    run.ticks(1);
    EXPECT_EQ(s.matsuoRunKyoriCnt - before, 9) << "once a frame under the popup";
    ASSERT_TRUE(scenario::flow::until(run, [&] { return !s.akira_mc->visible(); }, 400));
    EXPECT_FALSE(s.takeo_mc->visible());
    EXPECT_FALSE(s.matsuo_mc->visible());
    EXPECT_GT(s.akira_mc->y(), run.gameScene()->main->displaynHeight + 100);
    EXPECT_EQ(run.ownedCardsOfStage(STAGE), (std::vector<int>{5}));
    EXPECT_TRUE(s.goalJunbanArray.empty()) << "no finish is tested after the fall";
    s._remove();
    EXPECT_FALSE(s.hasEventListener(rt::Event::ENTER_FRAME));
}
