// The ghost at night played through the whole game: the noises that bring her nearer and the
// fifth that ends the stage at once, the salt, the brush behind the door and the mirror the
// person brings, the brushing and the way home to the clear, and the taps that wait.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ScenarioSupport.h"
#include "app/Main.h"
#include "lib/Pro.h"
#include "play/GameScene.h"
#include "play/ItemCtrl.h"
#include "pomlastage/PomlaStage14.h"

namespace {

using S = PomlaStage14;
constexpr int STAGE = 14;

int itemNo(const std::string& name) { return Main::getInstance()->pro->getItemNo(rt::Value(name)); }

// A press and its release in the same frame: the stage acts on the press.
void pressOn(scenario::GameRun& run, const std::string& path) { run.run("press @stage." + path + "\nrelease"); }

void closeItemPopup(scenario::GameRun& run) {
    run.run(scenario::CLOSE_ITEM_POPUP);
}

void pickUp(scenario::GameRun& run, const std::string& path) {
    pressOn(run, path);
    closeItemPopup(run);
}

// The door slides for 22 frames before it holds open or closed.
void slideDoor(scenario::GameRun& run) {
    pressOn(run, "shouji_mc");
    run.ticks(25);
}

void untilPersonGone(scenario::GameRun& run, S& s) {
    ASSERT_TRUE(scenario::flow::until(run, [&] { return !s.hitoMoveFlg; }, 200));
}

// Light off, the door opened (the brush shows), the clock (the person brings the mirror), the
// left drawer opened (the mirror shows): four noises, both items in the panel.
void fetchBrushAndMirror(scenario::GameRun& run, S& s) {
    pressOn(run, "switch_mc");
    slideDoor(run);
    ASSERT_TRUE(s.burashi_mc->visible());
    pickUp(run, "burashi_mc");
    pressOn(run, "clock_mc");
    untilPersonGone(run, s);
    pressOn(run, "dresser_mc.hikidashi_left");
    ASSERT_TRUE(s.kagami_mc->visible());
    pickUp(run, "dresser_mc.kagami_mc");
    ASSERT_EQ(s.ghostKuruCnt, 4);
}

bool holds(scenario::GameRun& run, const std::string& item) {
    return run.gameScene()->itemCtrl->isExistItem(std::uint32_t(itemNo(item)));
}

rt::Point centre(S& s, const rt::DisplayObject& obj) {
    rt::Rectangle b = obj.getBounds(&s);
    return {b.x + b.width / 2, b.y + b.height / 2};
}

// The mirror fetched and given first: from then on noises move her no more.
void giveMirrorFirst(scenario::GameRun& run, S& s) {
    pressOn(run, "clock_mc");
    untilPersonGone(run, s);
    pressOn(run, "dresser_mc.hikidashi_left");
    pickUp(run, "dresser_mc.kagami_mc");
    run.run("drop KAGAMI @stage.ghost_mc");
    ASSERT_EQ(s.ghostStat, S::GHOST_STAT_HAVE);
}

}  // namespace

// ---- Every ending

TEST(Stage14, EveryEndingByTapsAndDrops) {
    struct Case {
        const char* name;
        void (*moves)(scenario::GameRun&, S&);
        bool atOnce;  // ended inside the last tap or drop
        const char* end;
        const char* popup;
        std::vector<int> cards;
        int ghost;
    };
    const Case cases[] = {
        {"fifth_noise", [](scenario::GameRun& run, S&) {
             for (int i = 0; i < 4; ++i) pressOn(run, "switch_mc");
             pressOn(run, "telephone_mc");
         }, true, "EVENT_GAMEOVER", "GameoverPop", {0}, S::GHOST_STAT_KURU6},
        {"fifth_noise_is_the_first_clock_tap", [](scenario::GameRun& run, S&) {
             for (int i = 0; i < 4; ++i) pressOn(run, "dresser_mc.hikidashi_right");
             pressOn(run, "clock_mc");
         }, true, "EVENT_GAMEOVER", "GameoverPop", {0, 3}, S::GHOST_STAT_KURU6},
        {"salt", [](scenario::GameRun& run, S&) {
             pickUp(run, "salt_mc");
             run.run("drop SALT @stage.ghost_mc");
         }, true, "EVENT_GAMEOVER", "GameoverPop", {1}, S::GHOST_STAT_BAD},
        // She sits with the brush; the salt still finds her at her last step.
        {"salt_while_she_holds_the_brush", [](scenario::GameRun& run, S& s) {
             pressOn(run, "switch_mc");
             slideDoor(run);
             pickUp(run, "burashi_mc");
             pickUp(run, "salt_mc");
             run.run("drop BURASHI @stage.ghost_mc");
             ASSERT_EQ(s.ghostStat, S::GHOST_STAT_HAVE);
             ASSERT_FALSE(s.ghost_mc->visible());
             run.run("drop SALT @stage.ghost_mc");
         }, true, "EVENT_GAMEOVER", "GameoverPop", {1}, S::GHOST_STAT_BAD},
        {"brush_and_mirror", [](scenario::GameRun& run, S& s) {
             fetchBrushAndMirror(run, s);
             run.run("drop BURASHI @stage.ghost_mc");
             run.run("drop KAGAMI @stage.ghost_have_mc");
         }, false, "EVENT_CLEAR", "ClearPop", {3, 4}, S::GHOST_STAT_KAERU},
        // Holding the mirror she no longer comes nearer, so the cloth can be lifted and the
        // mirror looked into before she gets the brush.
        {"mirror_first_and_a_look_in_the_mirror", [](scenario::GameRun& run, S& s) {
             fetchBrushAndMirror(run, s);
             run.run("drop KAGAMI @stage.ghost_mc");
             pressOn(run, "dresser_mc.nuno_mc");
             pressOn(run, "dresser_mc.nuno_mc");
             ASSERT_EQ(s.shStat, S::SH_STAT_KAGAMI);
             ASSERT_TRUE(scenario::flow::until(run, [&] { return s.shStat == S::SH_STAT_DEFAULT; }, 100));
             run.run("drop BURASHI @stage.ghost_have_mc");
         }, false, "EVENT_CLEAR", "ClearPop", {2, 3, 4}, S::GHOST_STAT_KAERU},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::GameRun run;
        run.startStage(STAGE);
        S& s = run.stage<S>();
        run.run("mark");
        c.moves(run, s);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_EQ(run.endEvents(), c.atOnce ? 1 : 0);
        if (c.atOnce) run.run("expect sound op=play asset=HorrorSound");
        run.shot(std::string(c.name) + "_decided");
        ASSERT_TRUE(scenario::flow::until(run, [&] { return run.endEvents() > 0; }, 400));
        EXPECT_EQ(run.endEvent(), c.end);
        EXPECT_EQ(s.ghostStat, c.ghost);
        EXPECT_EQ(s.shStat, std::string(c.end) == "EVENT_CLEAR" ? S::SH_STAT_CLEAR : S::SH_STAT_BAD);
        run.shot(std::string(c.name) + "_end");
        EXPECT_EQ(run.resultPopup(), c.popup);
        EXPECT_EQ(run.endEvents(), 1);
        EXPECT_EQ(run.ownedCardsOfStage(STAGE), c.cards);
    }
}

// ---- The noises

TEST(Stage14, EachNoiseBringsHerOneStepAndOnlyNoisesDo) {
    struct Step {
        const char* tap;
        int count;  // her steps after it
        int hero;
    };
    // Pick-ups and looking into the mirror make no noise; the first step leaves him calm.
    const Step steps[] = {
        {"salt_mc", 0, S::SH_STAT_DEFAULT},
        {"telephone_mc", 1, S::SH_STAT_DEFAULT},
        {"dresser_mc.nuno_mc", 2, S::SH_STAT_ASERI},
        {"dresser_mc.nuno_mc", 2, S::SH_STAT_KAGAMI},
        {"dresser_mc.hikidashi_left", 3, S::SH_STAT_ASERI},
        {"shouji_mc", 4, S::SH_STAT_ASERI},
    };
    scenario::GameRun run;
    run.startStage(STAGE);
    S& s = run.stage<S>();
    for (const Step& st : steps) {
        SCOPED_TRACE(st.tap);
        run.run(std::string("press @stage.") + st.tap);
        run.run("release");
        if (st.tap == std::string("salt_mc")) closeItemPopup(run);
        EXPECT_EQ(s.ghostKuruCnt, st.count);
        EXPECT_EQ(s.ghostStat, S::GHOST_STAT_KURU1 + st.count);
        EXPECT_EQ(s.shStat, st.hero);
        if (s.shStat == S::SH_STAT_KAGAMI) {
            // The look blocks taps and drops until the dresser's frame 90, then he is at rest.
            run.ticks(40);
            pressOn(run, "switch_mc");
            EXPECT_EQ(s.akariStat, S::AKARI_STAT_ON);
            const rt::Point her = centre(s, *s.ghost_mc);
            EXPECT_FALSE(s.useItem(itemNo("SALT"), int(her.x), int(her.y)));
            ASSERT_TRUE(scenario::flow::until(run, [&] { return s.shStat != S::SH_STAT_KAGAMI; }, 60));
            EXPECT_EQ(s.dresser_mc->currentFrame(), 1);
            EXPECT_EQ(s.shStat, S::SH_STAT_DEFAULT);
        }
    }
    run.shot("four_noises");
    // The fifth noise ends the stage inside its tap.
    run.ticks(25);
    pressOn(run, "shouji_mc");
    EXPECT_EQ(run.endEvent(), "EVENT_GAMEOVER");
    EXPECT_EQ(s.ghostKuruCnt, S::GHOST_KURU_CNT_MAX);
}

TEST(Stage14, OnceSheHoldsAnItemNoiseLeavesHerWhereSheIsAndTheRoomStillWorks) {
    scenario::GameRun run;
    run.startStage(STAGE);
    S& s = run.stage<S>();
    pressOn(run, "switch_mc");
    slideDoor(run);
    pickUp(run, "burashi_mc");
    // A brush dropped away from her stays in the panel.
    run.run("drop BURASHI @stage.sh_mc");
    EXPECT_TRUE(holds(run, "BURASHI"));
    EXPECT_EQ(s.ghostStat, S::GHOST_STAT_KURU3);
    run.run("drop BURASHI @stage.ghost_mc");
    EXPECT_FALSE(holds(run, "BURASHI"));
    ASSERT_EQ(s.ghostStat, S::GHOST_STAT_HAVE);
    EXPECT_EQ(s.ghost_have_mc->currentLabel(), "FRAME_BURASHI");
    for (int i = 0; i < 3; ++i) {
        pressOn(run, "switch_mc");
        pressOn(run, "telephone_mc");
        pressOn(run, "dresser_mc.hikidashi_right");
    }
    slideDoor(run);
    EXPECT_EQ(s.ghostKuruCnt, 2);
    EXPECT_EQ(s.ghostStat, S::GHOST_STAT_HAVE);
    EXPECT_EQ(s.akariStat, S::AKARI_STAT_ON);
    EXPECT_EQ(s.telephoneStat, S::TELEPHONE_STAT_BELL);
    EXPECT_EQ(s.hikidashiRightStat, S::HIKIDASHI_STAT_OPENED);
    EXPECT_EQ(s.shoujiStat, S::SHOUJI_STAT_CLOSED);
    EXPECT_FALSE(run.endEvents());
    run.shot("holding_the_brush");
}

// ---- The door and the brush

TEST(Stage14, TheBrushShowsOnlyWhenTheDoorOpensInTheDark) {
    struct Case {
        const char* name;
        bool mirrorFirst;               // so that more than four noises can be made
        std::vector<const char*> taps;  // each door tap waits out the slide
        bool brush;
    };
    const Case cases[] = {
        {"opened_in_the_light", false, {"shouji_mc"}, false},
        {"opened_in_the_dark", false, {"switch_mc", "shouji_mc"}, true},
        {"closed_again_in_the_light", false, {"switch_mc", "shouji_mc", "switch_mc", "shouji_mc"}, true},
        {"reopened_in_the_light", true, {"switch_mc", "shouji_mc", "switch_mc", "shouji_mc", "shouji_mc"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::GameRun run;
        run.startStage(STAGE);
        S& s = run.stage<S>();
        if (c.mirrorFirst) giveMirrorFirst(run, s);
        if (::testing::Test::HasFatalFailure()) return;
        for (const char* tap : c.taps) {
            pressOn(run, tap);
            if (tap == std::string("shouji_mc")) run.ticks(25);
        }
        EXPECT_EQ(s.burashi_mc->visible(), c.brush);
        EXPECT_FALSE(run.endEvents());
        run.shot(c.name);
    }
}

TEST(Stage14, TheDoorTakesPressesOnItsClosedOrOpenPanelsOnlyWhileItHolds) {
    scenario::GameRun run;
    run.startStage(STAGE);
    S& s = run.stage<S>();
    const rt::Point opening{200, 445};  // the right half of the door: closed paper, open gap
    const rt::Point panels{80, 445};    // the left half, where the open panels stack
    auto pressAt = [&](rt::Point p) {
        run.run("press-at " + std::to_string(int(p.x)) + " " + std::to_string(int(p.y)) + "\nrelease");
    };
    pressAt(opening);
    EXPECT_EQ(s.shoujiStat, S::SHOUJI_STAT_OPENING);
    EXPECT_EQ(s.ghostKuruCnt, 1);
    run.ticks(10);
    pressAt(panels);
    EXPECT_EQ(s.shoujiStat, S::SHOUJI_STAT_OPENING) << "no tap while it slides";
    EXPECT_EQ(s.ghostKuruCnt, 1);
    ASSERT_TRUE(scenario::flow::until(run, [&] { return s.shoujiStat == S::SHOUJI_STAT_OPENED; }, 30));
    EXPECT_EQ(s.shouji_mc->currentFrame(), 24);
    EXPECT_FALSE(s.shouji_mc->getChildByName("kage_mc")->visible());
    run.ticks(1);
    pressAt(opening);
    EXPECT_EQ(s.shoujiStat, S::SHOUJI_STAT_OPENED) << "the gap is not the door";
    pressAt(panels);
    EXPECT_EQ(s.shoujiStat, S::SHOUJI_STAT_CLOSING);
    EXPECT_EQ(s.ghostKuruCnt, 2);
    ASSERT_TRUE(scenario::flow::until(run, [&] { return s.shoujiStat == S::SHOUJI_STAT_CLOSED; }, 30));
    EXPECT_EQ(s.shouji_mc->currentFrame(), 1);
    run.ticks(1);
    pressAt(opening);
    EXPECT_EQ(s.shoujiStat, S::SHOUJI_STAT_OPENING);
}

// ---- The person and the mirror

TEST(Stage14, ThePersonBringsTheMirrorWhileTapsWaitAndDropsDoNot) {
    scenario::GameRun run;
    run.startStage(STAGE);
    S& s = run.stage<S>();
    pressOn(run, "switch_mc");
    slideDoor(run);
    pickUp(run, "burashi_mc");
    pressOn(run, "dresser_mc.hikidashi_left");
    EXPECT_FALSE(s.kagami_mc->visible()) << "nothing in the drawer before the person came";
    run.run("mark");
    pressOn(run, "clock_mc");
    run.run("expect sound op=play asset=Bell4Sound\nexpect-not sound op=play asset=TodanaCloseSound");
    EXPECT_EQ(s.hikidashiLeftStat, S::HIKIDASHI_STAT_CLOSED) << "the first clock tap closes the drawer";
    EXPECT_EQ(s.ghostKuruCnt, 4);
    EXPECT_EQ(s.clockStat, S::CLOCK_STAT_MOVE);
    EXPECT_TRUE(s.choushin_mc->isPlaying());
    run.ticks(30);
    run.shot("person_walks");
    // Every tap waits, the fifth noise too; the brush is still taken.
    pressOn(run, "telephone_mc");
    EXPECT_EQ(s.telephoneStat, S::TELEPHONE_STAT_DEFALT);
    run.run("drop BURASHI @stage.ghost_mc");
    EXPECT_EQ(s.ghostStat, S::GHOST_STAT_HAVE);
    untilPersonGone(run, s);
    EXPECT_TRUE(s.putKagamiFlg);
    EXPECT_EQ(s.hikidashiLeftStat, S::HIKIDASHI_STAT_CLOSED);
    // The person's clip runs on to its end, where it hides itself.
    EXPECT_TRUE(scenario::flow::until(run, [&] { return !s.hito_mc->visible(); }, 20));
    EXPECT_EQ(s.hito_mc->currentFrame(), 1);
    // The second clock tap is only a noise, and she holds the brush: nothing moves her.
    pressOn(run, "clock_mc");
    EXPECT_EQ(s.ghostKuruCnt, 4);
    EXPECT_FALSE(s.hitoMoveFlg);
    pressOn(run, "dresser_mc.hikidashi_left");
    EXPECT_TRUE(s.kagami_mc->visible());
    run.shot("mirror_in_the_drawer");
    pickUp(run, "dresser_mc.kagami_mc");
    pressOn(run, "dresser_mc.hikidashi_left");
    pressOn(run, "dresser_mc.hikidashi_left");
    EXPECT_FALSE(s.kagami_mc->visible()) << "a taken mirror never shows again";
}

// ---- The clear

TEST(Stage14, BrushingThenGoingHomeThenSixtyFramesToTheClearWithTheTelephoneRinging) {
    scenario::GameRun run;
    run.startStage(STAGE);
    S& s = run.stage<S>();
    fetchBrushAndMirror(run, s);
    run.run("drop BURASHI @stage.ghost_mc");
    pressOn(run, "telephone_mc");  // a fifth noise, but she holds the brush
    ASSERT_EQ(s.telephoneStat, S::TELEPHONE_STAT_BELL);
    ASSERT_EQ(run.endEvents(), 0);
    run.run("mark");
    run.run("drop KAGAMI @stage.ghost_have_mc");
    EXPECT_TRUE(s.toClearFlg[0]);
    EXPECT_EQ(s.ghostStat, S::GHOST_STAT_BRASHING);
    // Decided: taps and drops are refused.
    pressOn(run, "switch_mc");
    EXPECT_EQ(s.akariStat, S::AKARI_STAT_OFF);
    run.ticks(40);
    run.shot("brushing");
    ASSERT_TRUE(scenario::flow::until(run, [&] { return s.ghostStat == S::GHOST_STAT_KAERU; }, 120));
    EXPECT_EQ(s.ghost_brashing_mc->currentFrame(), 114);
    run.run("expect sound op=play asset=ShineSound");
    ASSERT_TRUE(scenario::flow::until(run, [&] { return s.clearEnshutsuFlg; }, 60));
    EXPECT_EQ(s.ghost_kaeru_mc->currentFrame(), 55);
    EXPECT_EQ(s.tv_mc->currentFrame(), 2);
    EXPECT_EQ(s.shStat, S::SH_STAT_CLEAR);
    run.ticks(60);
    EXPECT_EQ(run.endEvents(), 0);
    EXPECT_EQ(s.clearEnshutsuCnt, S::CLEAR_ENSHUTSU_CNT_MAX);
    run.shot("gone_home");
    run.ticks(1);
    EXPECT_EQ(run.endEvent(), "EVENT_CLEAR");
    EXPECT_EQ(run.resultPopup(), "ClearPop");
    run.run("expect-not sound op=stop asset=KurodenwaSound");
}
