// The hot-plate dinner played through the whole game: the three endings the eat button
// decides from the meat, the heating that decides the meat, the knob's effects, and the tap
// targets that each work once while the knob works always.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScenarioSupport.h"
#include "app/Main.h"
#include "play/GameScene.h"
#include "pomlastage/PomlaStage10.h"

namespace {

using S = PomlaStage10;

constexpr int STAGE = 10;

// A press and its release in the same frame: the stage acts on the press.
void pressOn(scenario::GameRun& run, const std::string& name) { run.run("press @stage." + name + "\nrelease"); }

// The father's move aside, from the tap to his frame 24.
void moveFather(scenario::GameRun& run) {
    pressOn(run, "chichi_mc");
    run.ticks(23);
}

void turnKnobTo(scenario::GameRun& run, S& s, int setting) {
    for (int i = 0; i < 3 && s.tsumamiStat != setting; ++i) pressOn(run, "tsumami_mc");
}

bool playing(const rt::MovieClip* clip) { return clip && clip->isPlaying(); }

}  // namespace

TEST(Stage10, TheEatButtonEndsTheStageByTheMeat) {
    enum class Plug2 { Never, BeforeEating, WhileEating, AfterEnd };
    struct Case {
        const char* name;
        bool plugIn;
        int knob;  // set before the plug goes in
        Plug2 plug2;
        int meat;
        const char* end;
        std::vector<int> cards;
        int finalLook;    // of all three diners
        int framesToEnd;  // stage frames from the press on the eat button to the end event
    };
    // The hero's eating clip ends at its frame 70, 51 or 50, then the staging runs; the raw
    // staging's first frame comes in the middle of the white fade, the others after it.
    const int RAW = 172, BURNT = 98, DONE = 79;
    const Case cases[] = {
        {"eaten_unplugged", false, S::TSUMAMI_STAT_MAX, Plug2::Never, S::NIKU_STAT_NAMA, "EVENT_GAMEOVER", {0}, S::SH_STAT_EAT1, RAW},
        {"plugged_in_at_min", true, S::TSUMAMI_STAT_MIN, Plug2::Never, S::NIKU_STAT_YAKI, "EVENT_GAMEOVER", {0}, S::SH_STAT_EAT1, RAW},
        {"plugged_in_at_max", true, S::TSUMAMI_STAT_MAX, Plug2::WhileEating, S::NIKU_STAT_KOGE, "EVENT_GAMEOVER", {1, 3}, S::SH_STAT_BAD, BURNT},
        {"plugged_in_at_middle", true, S::TSUMAMI_STAT_MIDDLE, Plug2::BeforeEating, S::NIKU_STAT_OK, "EVENT_CLEAR", {2, 3}, S::SH_STAT_CLEAR, DONE},
        {"second_plug_after_the_end", true, S::TSUMAMI_STAT_MIDDLE, Plug2::AfterEnd, S::NIKU_STAT_OK, "EVENT_CLEAR", {2}, S::SH_STAT_CLEAR, DONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::GameRun run;
        run.startStage(STAGE);
        S& s = run.stage<S>();
        if (c.plugIn) {
            moveFather(run);
            turnKnobTo(run, s, c.knob);
            pressOn(run, "plug1_mc");
            run.ticks(2);
        }
        if (c.plug2 == Plug2::BeforeEating) pressOn(run, "plug2_tap");
        EXPECT_EQ(s.nikuStat, c.meat);
        // The stage takes no items, wherever they are dropped.
        EXPECT_FALSE(s.useItem(0, 320, 600));
        run.shot(std::string(c.name) + "_before");

        pressOn(run, "taberu_btn");
        EXPECT_FALSE(s.taberu_btn->visible());
        EXPECT_TRUE(run.gameScene()->stageMoveLockFlg);
        // Decided at the press: the raw and the burnt meat are bad endings 0 and 1.
        EXPECT_TRUE(std::string(c.end) == "EVENT_CLEAR" ? s.toClearFlg[0] : s.toGameOverFlg[std::size_t(c.cards[0])]);
        EXPECT_EQ(s.shStat, s.akiraStat);
        EXPECT_EQ(s.yutoStat, s.akiraStat);
        if (c.plug2 == Plug2::WhileEating) pressOn(run, "plug2_tap");
        run.ticks(c.framesToEnd - 1);
        EXPECT_EQ(run.endEvents(), 0);
        run.ticks(1);
        EXPECT_EQ(run.endEvent(), c.end);
        if (c.plug2 == Plug2::AfterEnd) pressOn(run, "plug2_tap");
        run.ticks(4);
        run.shot(std::string(c.name) + "_end");
        EXPECT_EQ(s.shStat, c.finalLook);
        EXPECT_EQ(s.akiraStat, c.finalLook);
        EXPECT_EQ(s.yutoStat, c.finalLook);
        EXPECT_EQ(s.nikuStat, c.meat);
        EXPECT_EQ(run.resultPopup(), std::string(c.end) == "EVENT_CLEAR" ? "ClearPop" : "GameoverPop");
        EXPECT_EQ(run.endEvents(), 1);
        EXPECT_EQ(run.ownedCardsOfStage(STAGE), c.cards);
    }
}

TEST(Stage10, TheRawEndingGoesToTheToiletUnderTheWhiteFade) {
    scenario::GameRun run;
    run.startStage(STAGE);
    S& s = run.stage<S>();
    pressOn(run, "taberu_btn");
    ASSERT_EQ(s.shStat, S::SH_STAT_EAT1);
    // Yuto's bite sounds at his clip's frame 14; the hero's clip ends at its frame 70.
    run.run("mark\nwait 13\nexpect sound op=play asset=EatSound");
    run.run("mark\nwait 55");
    run.run("expect-not sound op=play asset=IncorrectSound");
    run.run("wait 1\nexpect sound op=play asset=IncorrectSound");
    EXPECT_TRUE(s.bad1EnshutsuFlg);
    EXPECT_FALSE(s.gameover_mc->visible());
    // The toilet scene comes in the middle of the fade, when the screen is white, with the
    // knocking.
    run.run("mark");
    ASSERT_TRUE(scenario::flow::until(run, [&] { return s.gameover_mc->visible(); }, 120));
    EXPECT_EQ(run.gameScene()->whiteFade_mc->currentFrame(), 30);
    EXPECT_EQ(s.bad1EnshutsuCnt, 1);
    EXPECT_TRUE(playing(s.knock_mc));
    run.run("expect sound op=play asset=ToiletSound\nexpect sound op=play asset=KnockSound");
    run.shot("toilet");
    ASSERT_TRUE(scenario::flow::until(run, [&] { return run.endEvents() > 0; }, 200));
    EXPECT_EQ(run.endEvent(), "EVENT_GAMEOVER");
    EXPECT_FALSE(playing(s.knock_mc));
    EXPECT_EQ(run.resultPopup(), "GameoverPop");
}

// The first frame after the plug only starts the heating; the second decides unless the knob
// stands at its minimum, and then the first frame off the minimum does.
TEST(Stage10, TheMeatIsDecidedInTheSecondFrameAfterThePlug) {
    struct Case {
        const char* name;
        int knobAtPlug;
        int knobAfterFirstFrame;  // turned to before the second frame
        int meatAfterSecondFrame;
    };
    const Case cases[] = {
        {"at_max", S::TSUMAMI_STAT_MAX, S::TSUMAMI_STAT_MAX, S::NIKU_STAT_KOGE},
        {"at_middle", S::TSUMAMI_STAT_MIDDLE, S::TSUMAMI_STAT_MIDDLE, S::NIKU_STAT_OK},
        {"turned_to_middle_in_time", S::TSUMAMI_STAT_MAX, S::TSUMAMI_STAT_MIDDLE, S::NIKU_STAT_OK},
        {"at_min_it_waits", S::TSUMAMI_STAT_MIN, S::TSUMAMI_STAT_MIN, S::NIKU_STAT_YAKI},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::GameRun run;
        run.startStage(STAGE);
        S& s = run.stage<S>();
        moveFather(run);
        turnKnobTo(run, s, c.knobAtPlug);
        run.ticks(5);
        EXPECT_EQ(s.nikuStat, S::NIKU_STAT_NAMA);
        EXPECT_EQ(s.yakiStat, 0);
        pressOn(run, "plug1_mc");
        run.ticks(1);
        EXPECT_EQ(s.yakiStat, 1);
        EXPECT_EQ(s.nikuStat, S::NIKU_STAT_YAKI);
        EXPECT_EQ(s.hotplate_mc->currentLabel(), "FRAME_NAMA");
        turnKnobTo(run, s, c.knobAfterFirstFrame);
        run.ticks(1);
        EXPECT_EQ(s.nikuStat, c.meatAfterSecondFrame);
        if (c.meatAfterSecondFrame == S::NIKU_STAT_YAKI) {
            run.ticks(30);
            EXPECT_EQ(s.nikuStat, S::NIKU_STAT_YAKI);
            // The knob turns from its minimum to its maximum, so waiting meat burns.
            pressOn(run, "tsumami_mc");
            ASSERT_EQ(s.tsumamiStat, S::TSUMAMI_STAT_MAX);
            run.ticks(1);
            EXPECT_EQ(s.nikuStat, S::NIKU_STAT_KOGE);
        }
        EXPECT_EQ(s.yakiStat, 2);
        const int decided = s.nikuStat;
        EXPECT_EQ(s.hotplate_mc->currentLabel(), decided == S::NIKU_STAT_OK ? "FRAME_OK" : "FRAME_KOGE");
        run.shot(c.name);
        // Once decided, the knob no longer changes the meat.
        for (int turn = 0; turn < 4; ++turn) {
            pressOn(run, "tsumami_mc");
            run.ticks(3);
            EXPECT_EQ(s.nikuStat, decided);
        }
    }
}

// Each setting restarts its own effects and loop; unplugged only the knob itself changes.
TEST(Stage10, TheKnobCyclesAndRestartsItsEffects) {
    struct Setting {
        int stat;
        const char* label;
        bool fire, oil, sizzle;
        const char* loop;  // the grill loop that starts, or ""
    };
    const Setting cycle[] = {
        {S::TSUMAMI_STAT_MIDDLE, "FRAME_MIDDLE", false, true, true, "YakinikuSound"},
        {S::TSUMAMI_STAT_MIN, "FRAME_MIN", false, false, false, ""},
        {S::TSUMAMI_STAT_MAX, "FRAME_MAX", true, true, true, "FireSound"},
    };
    scenario::GameRun run;
    run.startStage(STAGE);
    S& s = run.stage<S>();
    EXPECT_EQ(s.tsumamiStat, S::TSUMAMI_STAT_MAX);
    EXPECT_TRUE(playing(s.clock_mc));
    for (bool plugged : {false, true}) {
        SCOPED_TRACE(plugged ? "plugged in" : "unplugged");
        if (plugged) {
            moveFather(run);
            run.run("mark");
            pressOn(run, "plug1_mc");
            EXPECT_FALSE(s.plug1_mc->visible());
            EXPECT_EQ(s.cable1_mc->currentFrame(), 2);
            // The plug starts the present setting's effects.
            EXPECT_TRUE(s.fire_mc->visible());
            run.run("expect sound op=play asset=FireSound");
            run.ticks(3);
        }
        for (int round = 0; round < 2; ++round) {
            for (const Setting& next : cycle) {
                SCOPED_TRACE(next.label);
                run.run("mark");
                pressOn(run, "tsumami_mc");
                run.run("expect sound op=play asset=KachiSound");
                EXPECT_EQ(s.tsumamiStat, next.stat);
                EXPECT_TRUE(s.tsumami_mc->visible());
                EXPECT_EQ(s.tsumami_mc->currentLabel(), next.label);
                run.ticks(2);
                EXPECT_EQ(s.fire_mc->visible(), plugged && next.fire);
                EXPECT_EQ(s.abura_mc->visible(), plugged && next.oil);
                EXPECT_EQ(playing(s.plateIn()), plugged && next.sizzle);
                for (const char* loop : {"FireSound", "YakinikuSound"}) {
                    bool starts = plugged && std::string(loop) == next.loop;
                    run.run(std::string(starts ? "expect" : "expect-not") + " sound op=play asset=" + loop);
                }
            }
        }
    }
}

TEST(Stage10, ThePlugWaitsForTheFatherToMoveAside) {
    scenario::GameRun run;
    run.startStage(STAGE);
    S& s = run.stage<S>();
    pressOn(run, "plug1_mc");
    EXPECT_FALSE(s.plug1TapFlg);
    EXPECT_TRUE(s.plug1_mc->visible());
    pressOn(run, "chichi_mc");
    EXPECT_TRUE(s.chichiTapFlg);
    run.ticks(10);
    ASSERT_EQ(s.chichi_mc->currentFrame(), 12);
    // Moving, he takes no presses, and the plug still cannot go in.
    EXPECT_FALSE(s.chichi_mc->mouseEnabled());
    pressOn(run, "chichi_mc");
    pressOn(run, "plug1_mc");
    EXPECT_FALSE(s.plug1TapFlg);
    run.ticks(1);
    EXPECT_EQ(s.chichi_mc->currentFrame(), 13);
    run.ticks(11);
    EXPECT_EQ(s.chichi_mc->currentFrame(), 24);
    EXPECT_TRUE(s.chichiEndMoveFlg);
    EXPECT_FALSE(playing(s.chichi_mc));
    pressOn(run, "plug1_mc");
    EXPECT_TRUE(s.plug1TapFlg);
    run.shot("plugged_in");
}

// The mother, the little brother and the second plug react to their first tap only; the
// second plug's card comes with that tap.
TEST(Stage10, TheOtherTapTargetsWorkOnce) {
    struct Target {
        const char* tap;
        rt::MovieClip* S::*clip;  // played from frame 2 by the first tap
    };
    const Target targets[] = {{"haha_mc", &S::haha_mc}, {"otouto_mc", &S::otouto_mc}, {"plug2_tap", &S::nikutachi_mc}};
    scenario::GameRun run;
    run.startStage(STAGE);
    S& s = run.stage<S>();
    for (const Target& t : targets) {
        SCOPED_TRACE(t.tap);
        rt::MovieClip* clip = s.*t.clip;
        EXPECT_EQ(clip->currentFrame(), 1);
        EXPECT_FALSE(playing(clip));
        pressOn(run, t.tap);
        EXPECT_EQ(clip->currentFrame(), 2);
        run.ticks(5);
        pressOn(run, t.tap);
        EXPECT_EQ(clip->currentFrame(), 7);
    }
    EXPECT_EQ(s.cable2_mc->currentFrame(), 2);
    EXPECT_EQ(run.gameScene()->collectionGetNoVector.size(), 1u);
}

// The knob works on through the eating, the staging and after the end: a grill loop may
// sound again under the result popup.
TEST(Stage10, TheKnobStillTurnsAfterTheDecisionAndTheEnd) {
    struct Turn {
        int frame;  // stage frames after the press on the eat button
        int to;
        const char* loop;  // the grill loop it starts, or ""
    };
    const Turn turns[] = {
        {10, S::TSUMAMI_STAT_MIDDLE, "YakinikuSound"},  // eating
        {60, S::TSUMAMI_STAT_MIN, ""},                  // the burnt staging
        {80, S::TSUMAMI_STAT_MAX, "FireSound"},
        {100, S::TSUMAMI_STAT_MIDDLE, "YakinikuSound"},  // after the end event
    };
    scenario::GameRun run;
    run.startStage(STAGE);
    S& s = run.stage<S>();
    moveFather(run);
    pressOn(run, "plug1_mc");
    run.ticks(2);
    ASSERT_EQ(s.nikuStat, S::NIKU_STAT_KOGE);
    pressOn(run, "taberu_btn");
    ASSERT_TRUE(s.toGameOverFlg[1]);
    EXPECT_FALSE(playing(s.plateIn()));
    int frame = 0;
    for (const Turn& t : turns) {
        SCOPED_TRACE(t.frame);
        if (t.frame > 98) {
            // The end: the grill loop stops with it, then the burnt ending's sound.
            run.run("mark");
            run.ticks(98 - frame);
            frame = 98;
            ASSERT_EQ(run.endEvent(), "EVENT_GAMEOVER");
            run.run("expect sound op=stop asset=FireSound\nexpect sound op=play asset=IncorrectSound");
        }
        run.ticks(t.frame - frame);
        frame = t.frame;
        run.run("mark");
        pressOn(run, "tsumami_mc");
        run.run("expect sound op=play asset=KachiSound");
        EXPECT_EQ(s.tsumamiStat, t.to);
        if (*t.loop) run.run(std::string("expect sound op=play asset=") + t.loop);
        EXPECT_EQ(s.nikuStat, S::NIKU_STAT_KOGE);
    }
    EXPECT_EQ(run.endEvents(), 1);
    EXPECT_EQ(run.resultPopup(), "GameoverPop");
}
