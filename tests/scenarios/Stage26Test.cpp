// The three-door quiz set played through the whole game: doors A and B are dashes into a wrong
// answer, the fake behind door C is a wrong answer once he has come down, and the crack in the
// wall brings the set down on the way to the real brother.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScenarioSupport.h"
#include "play/GameScene.h"
#include "pomlastage/PomlaStage26.h"

namespace {

using S = PomlaStage26;
using scenario::flow::until;

constexpr int MAX_WAIT = 200;

void openDoorC(scenario::GameRun& run, S& s) {
    run.run("tap @stage.doorC_mc");
    ASSERT_TRUE(until(run, [&] { return s.doorCOpenedFlg; }, MAX_WAIT));
}

void fakeStands(scenario::GameRun& run, S& s) {
    openDoorC(run, s);
    run.run("tap @stage.nise_mc");
    ASSERT_EQ(s.niseStat, S::NISE_STAT_FALL);
    ASSERT_TRUE(until(run, [&] { return s.niseStat == S::NISE_STAT_C; }, MAX_WAIT));
}

// The crack twice: the hole, then the switch; the collapse has begun.
void pushSwitch(scenario::GameRun& run, S& s) {
    fakeStands(run, s);
    run.run("tap @stage.hibi_tap");
    ASSERT_EQ(s.hibiStat, S::HIBI_STAT_OPENED);
    run.run("tap @stage.hibi_tap");
    ASSERT_EQ(s.kabeStat, S::KABE_STAT_BREAK_START);
}

void untilBreakFrame(scenario::GameRun& run, S& s, int frame) {
    ASSERT_TRUE(until(run, [&] { return s.kabe_break_mc->currentFrame() == frame; }, MAX_WAIT));
}

void collapse(scenario::GameRun& run, S& s) {
    pushSwitch(run, s);
    ASSERT_TRUE(until(run, [&] { return s.kabeStat == S::KABE_STAT_BREAK_END; }, MAX_WAIT));
}

bool decided(const S& s) {
    for (bool f : s.toGameOverFlg)
        if (f) return true;
    return s.toClearFlg[0];
}

}  // namespace

// Every ending, by taps alone: the decision and its card come with the tap, the one end event
// and the result popup later.
TEST(Stage26, EveryEndingByTaps) {
    enum class Way { Start, FakeDown, Collapsed };
    struct Case {
        const char* name;
        Way way;
        const char* tap;
        const char* end;
        int card;
    };
    const Case cases[] = {
        {"door_a", Way::Start, "doorA_mc", "EVENT_GAMEOVER", 0},
        {"door_b", Way::Start, "doorB_mc", "EVENT_GAMEOVER", 1},
        {"door_a_beside_the_fake", Way::FakeDown, "doorA_mc", "EVENT_GAMEOVER", 0},
        {"door_b_beside_the_fake", Way::FakeDown, "doorB_mc", "EVENT_GAMEOVER", 1},
        {"the_fake", Way::FakeDown, "nise_fall_mc", "EVENT_GAMEOVER", 2},
        {"the_brother", Way::Collapsed, "otouto_mc", "EVENT_CLEAR", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::GameRun run;
        run.startStage(26);
        S& s = run.stage<S>();
        if (c.way == Way::FakeDown) fakeStands(run, s);
        if (c.way == Way::Collapsed) collapse(run, s);
        run.shot(std::string(c.name) + "_before");
        run.run(std::string("tap @stage.") + c.tap);
        EXPECT_TRUE(decided(s));
        EXPECT_EQ(run.gameScene()->collectionGetNoVector.size(), 1u);
        run.ticks(20);
        run.shot(std::string(c.name) + "_playing");
        EXPECT_EQ(run.endEvents(), 0);
        EXPECT_EQ(run.resultPopup(), std::string(c.end) == "EVENT_CLEAR" ? "ClearPop" : "GameoverPop");
        EXPECT_EQ(run.endEvent(), c.end);
        EXPECT_EQ(run.endEvents(), 1);
        EXPECT_EQ(run.ownedCardsOfStage(26), (std::vector<int>{c.card}));
        run.shot(std::string(c.name) + "_result");
    }
}

// A door: the dash breaks it at its frame 30 and ends at 59; the door counter then wakes the
// door's character on its 18th frame and ends the run on its 37th. Taps in between do nothing.
TEST(Stage26, ADoorDashRunsItsCounterToTheEnd) {
    struct Case {
        const char* door;
        int dashState;
        int badState;
    };
    const Case cases[] = {{"A", S::SH_STAT_DASH_A, S::SH_STAT_BAD_A}, {"B", S::SH_STAT_DASH_B, S::SH_STAT_BAD_B}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.door);
        scenario::GameRun run;
        run.startStage(26);
        S& s = run.stage<S>();
        const bool a = c.dashState == S::SH_STAT_DASH_A;
        rt::MovieClip* dash = a ? s.sh_dashA_mc : s.sh_dashB_mc;
        rt::MovieClip* door = a ? s.doorA_mc : s.doorB_mc;
        rt::MovieClip* other = a ? s.doorB_mc : s.doorA_mc;
        rt::MovieClip* chara = a ? s.charaA_mc : s.charaB_mc;
        rt::MovieClip* otherChara = a ? s.charaB_mc : s.charaA_mc;
        run.run(std::string("tap @stage.door") + c.door + "_mc");
        EXPECT_EQ(s.shStat, c.dashState);
        EXPECT_FALSE(s.sh_mc->visible());
        EXPECT_TRUE(dash->visible());

        ASSERT_TRUE(until(run, [&] { return dash->currentFrame() == 29; }, MAX_WAIT));
        run.run(std::string("mark\ntap @stage.door") + (a ? "B" : "A") + "_mc\ntap @stage.doorC_mc");
        EXPECT_GE(dash->currentFrame(), 30);
        run.run("expect sound op=play asset=Crash2Sound\nexpect-not sound op=play asset=SlideDoorSound");
        EXPECT_GT(door->currentFrame(), 1);
        EXPECT_EQ(other->currentFrame(), 1);
        EXPECT_EQ(s.shStat, c.dashState);
        EXPECT_FALSE(s.doorCTapFlg);

        ASSERT_TRUE(until(run, [&] { return dash->currentFrame() == 59; }, MAX_WAIT));
        EXPECT_EQ(s.shStat, c.badState);
        EXPECT_FALSE(dash->visible());
        EXPECT_TRUE((a ? s.sh_badA_mc : s.sh_badB_mc)->visible());
        EXPECT_TRUE(s.badEnshutsuFlg);
        run.ticks(17);
        EXPECT_EQ(chara->currentFrame(), 1);
        run.ticks(1);
        EXPECT_EQ(chara->currentFrame(), 2);
        EXPECT_EQ(otherChara->currentFrame(), 1);
        run.run("mark");
        run.ticks(18);
        EXPECT_EQ(run.endEvents(), 0);
        run.ticks(1);
        EXPECT_EQ(run.endEvent(), "EVENT_GAMEOVER");
        run.run("expect sound op=play asset=IncorrectSound");
    }
}

// Door C opens once; the fake answers only when it is open, takes no tap while he comes down,
// and the crack waits for him to stand.
TEST(Stage26, DoorCAndTheFakeAnswerInTurn) {
    scenario::GameRun run;
    run.startStage(26);
    S& s = run.stage<S>();
    run.run("expect sound op=play asset=QuestionSound");
    run.run("tap @stage.hibi_tap");
    EXPECT_EQ(s.hibiStat, S::HIBI_STAT_CLOSED);

    run.run("mark\ntap @stage.doorC_mc\nexpect sound op=play asset=SlideDoorSound");
    EXPECT_EQ(s.niseStat, S::NISE_STAT_KAKURE);
    EXPECT_TRUE(s.nise_mc->visible());
    ASSERT_TRUE(until(run, [&] { return s.doorC_mc->currentFrame() == 9; }, MAX_WAIT));
    // Half open: the fake shows, but the door has not finished opening.
    run.run("tap @stage.nise_mc");
    EXPECT_EQ(s.niseStat, S::NISE_STAT_KAKURE);
    ASSERT_TRUE(until(run, [&] { return s.doorCOpenedFlg; }, MAX_WAIT));
    EXPECT_EQ(s.doorC_mc->currentFrame(), 12);
    run.run("mark\ntap @stage.doorC_mc\nexpect-not sound op=play asset=SlideDoorSound");
    EXPECT_EQ(s.doorC_mc->currentFrame(), 12);
    run.shot("door_c_open");

    run.run("tap @stage.nise_mc");
    EXPECT_EQ(s.niseStat, S::NISE_STAT_FALL);
    EXPECT_EQ(s.shStat, S::SH_STAT_NISE_YOKE);
    EXPECT_EQ(s.shMoodStat, S::SH_MOOD_STAT_KOMARI);
    EXPECT_EQ(s.sh_mc->currentFrameLabel(), "FRAME_KOMARI");
    EXPECT_DOUBLE_EQ(s.sh_mc->x(), s.shStdX + 100);
    EXPECT_DOUBLE_EQ(s.sh_mc->y(), s.shStdY - 40);
    ASSERT_TRUE(until(run, [&] { return s.nise_fall_mc->currentFrame() == 12; }, MAX_WAIT));
    run.run("tap @stage.nise_fall_mc\ntap @stage.hibi_tap");
    EXPECT_FALSE(decided(s));
    EXPECT_EQ(s.hibiStat, S::HIBI_STAT_CLOSED);
    ASSERT_TRUE(until(run, [&] { return s.niseStat == S::NISE_STAT_C; }, MAX_WAIT));
    EXPECT_EQ(s.nise_fall_mc->currentFrame(), 26);
    EXPECT_TRUE(s.nise_fall_mc->mouseEnabled());
    run.run("mark\ntap @stage.hibi_tap\nexpect sound op=play asset=Crash2Sound");
    EXPECT_EQ(s.hibiStat, S::HIBI_STAT_OPENED);
    EXPECT_EQ(s.c_ana_mc->currentFrameLabel(), "FRAME_OPENED");
    EXPECT_EQ(s.kabeStat, S::KABE_STAT_DEFAULT);
    run.shot("hole_open");
}

// The collapse, at each of its scripted frames: its sounds and the hero's face, the fake's
// flight, and at its end the brother to be picked.
TEST(Stage26, TheCollapseStepsThroughItsFrames) {
    scenario::GameRun run;
    run.startStage(26);
    S& s = run.stage<S>();
    fakeStands(run, s);
    run.run("tap @stage.hibi_tap\nmark\npress @stage.hibi_tap");
    run.run("expect sound op=play asset=SwitchSound\nexpect sound op=play asset=JinariSound\nrelease");
    EXPECT_TRUE(s.breakBtnPushFlg);
    EXPECT_EQ(s.shMoodStat, S::SH_MOOD_STAT_KOMARI);
    for (rt::MovieClip* gone : {s.charaA_mc, s.charaB_mc, s.kabe_mc, s.doorA_mc, s.doorB_mc, s.doorC_mc, s.yuka_mc,
                                s.hibi_tap, s.hibiTapArray[1], s.hibiTapArray[2], s.hibiTapArray[3]})
        EXPECT_FALSE(gone->visible()) << gone->name();
    EXPECT_TRUE(s.kabe_break_mc->visible());

    struct Step {
        int frame;
        const char* op;
        const char* sound;
        int mood;
    };
    const Step steps[] = {
        {30, nullptr, nullptr, S::SH_MOOD_STAT_BAD},
        {76, "play", "Crash2Sound", S::SH_MOOD_STAT_KAGAMI},
        {92, "play", "Don3Sound", S::SH_MOOD_STAT_KAGAMI},
        {111, "stop", "JinariSound", S::SH_MOOD_STAT_KAGAMI},
        {114, "play", "Don2Sound", S::SH_MOOD_STAT_KAGAMI},
        {151, nullptr, nullptr, S::SH_MOOD_STAT_BACK},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.frame);
        untilBreakFrame(run, s, step.frame - 1);
        run.run("mark");
        run.ticks(1);
        EXPECT_EQ(s.kabe_break_mc->currentFrame(), step.frame);
        if (step.sound) run.run(std::string("expect sound op=") + step.op + " asset=" + step.sound);
        EXPECT_EQ(s.shMoodStat, step.mood);
        if (step.frame == 30) {
            EXPECT_EQ(s.niseStat, S::NISE_STAT_NIGE);
            EXPECT_FALSE(s.nise_fall_mc->visible());
            EXPECT_TRUE(s.nise_nige_mc->visible());
            run.shot("fleeing");
        }
    }
    EXPECT_EQ(s.kabeStat, S::KABE_STAT_BREAK_END);
    EXPECT_EQ(s.sh_mc->currentFrameLabel(), "FRAME_BACK");
    EXPECT_FALSE(s.nise_nige_mc->visible());
    run.ticks(1);
    EXPECT_EQ(s.kabe_break_mc->currentFrame(), 151);
    run.shot("collapsed");

    // The clear's counter: the event on the 37th frame after the tap, with the hero's joy.
    run.run("mark\npress @stage.otouto_mc");
    EXPECT_TRUE(s.toClearFlg[0]);
    run.ticks(36);
    EXPECT_EQ(run.endEvents(), 0);
    run.ticks(1);
    EXPECT_EQ(run.endEvent(), "EVENT_CLEAR");
    EXPECT_EQ(s.shMoodStat, S::SH_MOOD_STAT_CLEAR);
    run.run("expect sound op=play asset=CorrectSound\nrelease");
}

// The fake is there to be picked until the collapse sends him off at its frame 30; the brother
// only once it has ended.
TEST(Stage26, TheFakeAndTheBrotherDuringTheCollapse) {
    struct Case {
        const char* name;
        int breakFrame;  // 0: before the switch
        const char* tap;
        bool decides;
    };
    const Case cases[] = {
        {"fake_at_frame_29", 29, "nise_fall_mc", true},
        {"fake_at_frame_30", 30, "nise_fall_mc", false},
        {"brother_behind_the_wall", 0, "otouto_mc", false},
        {"brother_at_frame_150", 150, "otouto_mc", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::GameRun run;
        run.startStage(26);
        S& s = run.stage<S>();
        if (c.breakFrame == 0) {
            fakeStands(run, s);
        } else {
            pushSwitch(run, s);
            untilBreakFrame(run, s, c.breakFrame);
        }
        run.run(std::string("press @stage.") + c.tap);
        EXPECT_EQ(decided(s), c.decides);
        run.run("release");
        EXPECT_EQ(s.otouto_mc->currentFrame(), 1);
        if (!c.decides) continue;
        EXPECT_TRUE(s.toGameOverFlg[2]);
        EXPECT_EQ(s.niseStat, S::NISE_STAT_BAD);
        EXPECT_EQ(run.resultPopup(), "GameoverPop");
        EXPECT_EQ(run.endEvents(), 1);
        EXPECT_EQ(run.ownedCardsOfStage(26), (std::vector<int>{2}));
    }
}

// The panel's three taps and the wall's pieces: play only, no ending.
TEST(Stage26, ThePanelAndThePiecesOfWall) {
    scenario::GameRun run;
    run.startStage(26);
    S& s = run.stage<S>();
    run.run("mark");
    for (int frame : {2, 3}) {
        run.run("tap @stage.panel_mc");
        EXPECT_EQ(s.panel_mc->currentFrame(), frame);
        EXPECT_FALSE(s.panel_mc->isPlaying());
    }
    run.run("press @stage.panel_mc");
    EXPECT_EQ(s.panel_mc->currentFrame(), 4);
    EXPECT_TRUE(s.panel_mc->isPlaying());
    run.run("release\nwait 60\ntap @stage.panel_mc");
    EXPECT_EQ(s.panelTapCnt, 3);
    EXPECT_EQ(s.panel_mc->currentFrame(), s.panel_mc->totalFrames());
    run.run("expect-not sound op=play");

    for (int tag = 1; tag <= 3; ++tag) {
        SCOPED_TRACE(tag);
        run.run("tap @stage.hibi_tap" + std::to_string(tag));
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(s.kakeraArray[std::size_t(k)]->currentFrame() > 1, k <= tag) << k;
    }
    EXPECT_FALSE(decided(s));
    run.shot("pieces");
}
