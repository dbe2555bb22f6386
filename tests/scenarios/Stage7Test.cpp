/*
 * Plays the Santa costume stage through a running game and checks which ending, result popup and
 * cards each way of playing leads to. Each test builds its own Stage7Play, which starts the stage
 * and keeps a pointer to the live stage object. Moves go in either as script text (tap, drop,
 * wait) or as direct calls on the stage, and the tests then read the stage's public state. Tests
 * that check the ending first run until its event appears in the trace, and only then read popup
 * and cards. The boot endings are a parameter table; the refusals, the beard, the wardrobe, the
 * sock and the sled have tests of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "play/GameScene.h"
#include "ScenarioSupport.h"
#include "core/Value.h"
#include "lib/Pro.h"
#include "pomlastage/PomlaStage7.h"

namespace {

// This number starts the stage and the next one looks up its cards. They are equal here but are
// passed to different calls, so keep them apart.
constexpr int STAGE7_SELECT_NO = 7;
constexpr int STAGE7_CUSTOM_NO = 7;

// The stage in play, with the few moves every test repeats.
struct Stage7Play {
    scenario::GameRun run;
    // Points at the stage that run has started, so use it only while run is alive and still
    // playing that stage.
    PomlaStage7* stage = nullptr;

    // The stage has to be started before it can be asked for, so the pointer is filled in the body
    // and not in an initializer.
    Stage7Play() {
        run.startStage(STAGE7_SELECT_NO);
        stage = &run.stage<PomlaStage7>();
    }
    int item(const std::string& name) const { return stage->pro->getItemNo(rt::Value(name)); }
    // Puts items straight into the panel, without the item popup.
    void give(const std::vector<std::string>& names) {
        // A failed ASSERT_TRUE returns from this helper only: the remaining names are skipped, but
        // the calling test carries on. ASSERT macros also need a function returning void, so
        // give() cannot return a result.
        for (const auto& name : names) ASSERT_TRUE(run.gameScene()->registGetItem(unsigned(item(name)), true)) << name;
        run.ticks(10);
    }
    // A pick-up: the tap, then the item popup closed again.
    void pick(const std::string& path) {
        // Meant for pick-ups that succeed, because it goes on to tap the popup's close button.
        // Tests that expect a refused pick-up send the tap themselves.
        run.run("tap " + path + "\nwait 20\ntap @popup:ItemGetPop..close_btn\nwait 12");
    }
    void toLeftPage() { run.run("tap @scene.left_btn\nwait 30"); }
    void toStartPage() { run.run("tap @scene.right_btn\nwait 30"); }
    void dress(const std::vector<std::string>& names) {
        // The order of names matters: a hat dropped before the reindeer costume is worn, while one
        // dropped after it is refused.
        for (const auto& name : names) run.run("drop " + name + " @stage.sh_mc\nwait 2");
    }
    // A drop straight through the stage's contract, at a point of the stage (page 0 in view).
    bool dropAt(const std::string& name, rt::Point p) {
        // Adds the stage's own x to the point, so callers pass stage coordinates; y is passed on
        // unshifted, and fractions are cut off. The result tells whether somebody took the item.
        // The item need not be in the panel: DropsTheRowsRefuse drops a MIKANBOX it was never
        // given and expects true.
        return stage->useItem(item(name), int(p.x + stage->x()), int(p.y));
    }
    static rt::Point centre(const rt::DisplayObject* clip) {
        // Measured in the parent's coordinates, which are the stage coordinates dropAt expects
        // when the clip sits directly on the stage. Bounds with x 100 and width 40 give 120.
        rt::Rectangle b = clip->getBounds(clip->parent());
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
    void untilEnd() { run.run("until-trace event type=EVENT_CLEAR max 900"); }
    void untilGameover() { run.run("until-trace event type=EVENT_GAMEOVER max 900"); }
};

// The baseline for the boot: with no costume at all the hero rummages, the brother wakes and the
// game ends with card 0.
TEST(Stage7, NothingOnAtTheBootWakesTheBrother) {
    Stage7Play play;
    play.run.shot("start");
    play.run.run("tap @stage.boot_tap\nwait 60");
    EXPECT_EQ(play.stage->shStat, PomlaStage7::SH_STAT_GOSOGOSO);
    EXPECT_EQ(play.stage->otoutoStat, PomlaStage7::OTOUTO_STAT_OKISOU);
    play.run.shot("rummaging");
    play.untilGameover();
    // No bubble: he wakes, sees his brother and the game is over while the hero still fidgets.
    EXPECT_FALSE(play.stage->otouto_fkds_mc->visible());
    EXPECT_EQ(play.stage->otoutoStat, PomlaStage7::OTOUTO_STAT_MEZAME);
    // The undressed hero keeps moving when caught, unlike the costumed ones in the table below
    // that have frozen set.
    EXPECT_TRUE(play.stage->sh_bare_mc->part<rt::MovieClip>("_in")->isPlaying());
    play.run.shot("caught");
    EXPECT_EQ(play.run.endEvents(), 1);
    EXPECT_EQ(play.run.resultPopup(), "GameoverPop");
    // The whole list is compared, so an extra card would fail the test as well as a missing one.
    EXPECT_EQ(play.run.ownedCardsOfStage(STAGE7_CUSTOM_NO), (std::vector<int>{0}));
}

// What the hero wears at the boot decides the ending and its card; the brother's reaction
// shows why (his bubble names the pieces he saw).
struct BootCase {
    const char* name;
    std::vector<std::string> costume;  // dropped on the hero in this order
    // The stage's type after dressing. In the table 0 is neither suit nor reindeer, 1 the reindeer
    // alone, 2 the suit and 3 the reindeer over the suit; hat and beard do not change it.
    int shType;
    // Used twice: as the event to wait for and as the value the recorded end event must equal.
    const char* endEvent;
    const char* popup;
    int card;
    int brother;        // his last state
    bool bubble;        // his bubble stays in view
    // Read only when bubble is true; rows without a bubble just fill these with false.
    bool bubbleBeard, bubbleHat, bubbleSuit;
    bool frozen;  // the caught hero holds still while his brother wakes
};

// GoogleTest finds this overload by argument lookup and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const BootCase& c, std::ostream* os) { *os << c.name; }

class Stage7Boot : public ::testing::TestWithParam<BootCase> {};

TEST_P(Stage7Boot, CostumeDecidesTheEnding) {
    const BootCase& c = GetParam();
    Stage7Play play;
    play.give(c.costume);
    play.dress(c.costume);
    // Stops here if a piece was not put on as planned, since the ending that follows would then
    // belong to another costume.
    ASSERT_EQ(play.stage->shType, c.shType);
    play.run.shot("dressed");
    play.run.run("tap @stage.boot_tap");
    EXPECT_EQ(play.run.gameScene()->stageMoveLockFlg, true);
    PomlaStage7& st = *play.stage;
    // Advances a single tick at a time so that the loop stops on the very tick the brother wakes.
    // The caught hero has to be examined at that moment, because his clip may be set going again
    // later. After 300 ticks the loop gives up and the checks below decide.
    for (int i = 0; i < 300 && st.otoutoStat != PomlaStage7::OTOUTO_STAT_MEZAME; ++i) play.run.ticks(1);
    ASSERT_EQ(st.shStat, PomlaStage7::SH_STAT_BARE);
    auto* caught = st.sh_bare_mc->part<rt::MovieClip>("_in");
    EXPECT_EQ(caught->isPlaying(), !c.frozen);
    play.run.run(std::string("until-trace event type=") + c.endEvent + " max 900");
    play.run.shot("ending");
    EXPECT_EQ(play.run.endEvent(), c.endEvent);
    EXPECT_EQ(play.run.endEvents(), 1);
    EXPECT_EQ(play.stage->otoutoStat, c.brother);
    EXPECT_EQ(play.stage->otouto_fkds_mc->visible(), c.bubble);
    // The content clips are checked only for a bubble in view; what they show behind a hidden one
    // is not part of the test.
    if (c.bubble) {
        auto* content = play.stage->otouto_fkds_mc->part<rt::MovieClip>("_in");
        EXPECT_EQ(content->part<rt::MovieClip>("hige_mc")->visible(), c.bubbleBeard);
        EXPECT_EQ(content->part<rt::MovieClip>("boushi_mc")->visible(), c.bubbleHat);
        EXPECT_EQ(content->part<rt::MovieClip>("fuku_mc")->visible(), c.bubbleSuit);
        // The three bubble rows all have frozen set, so the same clip was found stopped when the
        // brother woke and must be running by the ending.
        EXPECT_TRUE(st.sh_bare_mc->part<rt::MovieClip>("_in")->isPlaying()) << "seen through, he panics";
    }
    EXPECT_EQ(play.run.resultPopup(), c.popup);
    EXPECT_EQ(play.run.ownedCardsOfStage(STAGE7_CUSTOM_NO), (std::vector<int>{c.card}));
}

// The five booleans closing a row are bubble, beard, hat, suit and frozen. SuitAndHatWithoutBeard
// ends in true, false, true, true, true: the bubble shows hat and suit but no beard, and the hero
// holds still at first. Only suit, hat and beard together, without the reindeer, reach
// EVENT_CLEAR; adding the reindeer to the same three turns it into a game over with card 6.
INSTANTIATE_TEST_SUITE_P(
    Costumes, Stage7Boot,
    ::testing::Values(
        BootCase{"HatOnly", {"SANTABOU"}, 0, "EVENT_GAMEOVER", "GameoverPop", 3, PomlaStage7::OTOUTO_STAT_MIYABURI, true,
                 false, true, false, true},
        BootCase{"HatAndBeardWithoutSuit", {"SANTABOU", "HIGE"}, 0, "EVENT_GAMEOVER", "GameoverPop", 3,
                 PomlaStage7::OTOUTO_STAT_MIYABURI, true, true, true, false, true},
        BootCase{"SuitAndHatWithoutBeard", {"SANTAFUKU", "SANTABOU"}, 2, "EVENT_GAMEOVER", "GameoverPop", 3,
                 PomlaStage7::OTOUTO_STAT_MIYABURI, true, false, true, true, true},
        BootCase{"FullSanta", {"SANTAFUKU", "SANTABOU", "HIGE"}, 2, "EVENT_CLEAR", "ClearPop", 1,
                 PomlaStage7::OTOUTO_STAT_CLEAR1, false, false, false, false, true},
        BootCase{"FullSantaAsReindeer", {"SANTAFUKU", "SANTABOU", "HIGE", "TONAKAI"}, 3, "EVENT_GAMEOVER", "GameoverPop", 6,
                 PomlaStage7::OTOUTO_STAT_OBIE, false, false, false, false, false},
        // The hat drops out of sight and out of the decision under the reindeer costume.
        BootCase{"HatThenReindeer", {"SANTABOU", "TONAKAI"}, 1, "EVENT_GAMEOVER", "GameoverPop", 6,
                 PomlaStage7::OTOUTO_STAT_OBIE, false, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Stage7, ReindeerHidesTheHatWornBefore) {
    Stage7Play play;
    play.give({"SANTABOU", "TONAKAI"});
    // The two pieces go on in separate calls so that the hat can be seen on the hero before the
    // costume covers it.
    play.dress({"SANTABOU"});
    EXPECT_TRUE(play.stage->sh_mc->part<rt::MovieClip>("santabou_mc")->visible());
    play.dress({"TONAKAI"});
    EXPECT_EQ(play.stage->sh_mc->currentFrame(), 2);
    // The flag still says the hat is on while its clip is hidden, so visibility alone does not
    // tell what the hero has put on.
    EXPECT_TRUE(play.stage->shSantabouOptionFlg);
    EXPECT_FALSE(play.stage->sh_mc->part<rt::MovieClip>("santabou_mc")->visible());
}

TEST(Stage7, ThoughtBubbleComesBackWithEveryStand) {
    Stage7Play play;
    PomlaStage7& st = *play.stage;
    play.give({"SANTAFUKU"});
    // Dropped directly and not by script, so no ticks pass in between and the count below starts
    // at the drop: hidden through tick 12, shown on tick 13.
    ASSERT_TRUE(play.dropAt("SANTAFUKU", Stage7Play::centre(st.sh_mc)));
    play.run.ticks(12);
    EXPECT_FALSE(st.fkds_mc->visible());
    play.run.ticks(1);
    EXPECT_TRUE(st.fkds_mc->visible());
    // Opening the kotatsu uncovers the sock, and tapping the sock takes the hero out of his
    // standing state, which must hide the bubble.
    play.run.run("tap @stage.kotatsu_mc\nwait 2\ntap @stage.kusasock_mc\nwait 20");
    EXPECT_FALSE(st.fkds_mc->visible()) << "gone in every other state";
}

TEST(Stage7, KentaKeepsHisPiecesAsReindeerAndGivesThemBack) {
    Stage7Play play;
    PomlaStage7& st = *play.stage;
    play.give({"SANTAFUKU", "ILUMI", "TONAKAI"});
    // Suit and costume go to Kenta's first area, the lights to his second. The costume comes last,
    // so the pieces must carry over from the sitting clip to the reindeer clip.
    play.run.run("drop SANTAFUKU @stage.kenta_itemArea\nwait 2\ndrop ILUMI @stage.kenta_itemArea2\nwait 2\n"
                 "drop TONAKAI @stage.kenta_itemArea\nwait 2");
    ASSERT_EQ(st.kentaStat, PomlaStage7::KENTA_STAT_TONAKAI);
    auto* reindeer = st.kenta_tonakai_mc;
    EXPECT_TRUE(reindeer->part<rt::MovieClip>("santafuku_mc")->visible());
    EXPECT_TRUE(reindeer->part<rt::MovieClip>("ilumi_mc")->visible());
    EXPECT_EQ(reindeer->part<rt::MovieClip>("ilumi_mc")->currentLabel(), "FRAME_SIT");

    play.pick("@stage.kenta_tonakai_mc.santafuku_mc");
    // The target is null again once the suit has been taken off Kenta.
    EXPECT_EQ(st.santafukuTarget, nullptr);
    EXPECT_FALSE(reindeer->part<rt::MovieClip>("santafuku_mc")->visible());
    // Taking the costume back returns Kenta to his sitting clip. What he wears must follow him
    // there: the lights still on, the suit gone because it was picked off before.
    play.pick("@stage.kenta_tonakai_mc.tonakai_tap");
    EXPECT_EQ(st.kentaStat, PomlaStage7::KENTA_STAT_DEFAULT);
    EXPECT_TRUE(st.kenta_sit_mc->part<rt::MovieClip>("ilumi_mc")->visible()) << "the lights stay on him";
    EXPECT_FALSE(st.kenta_sit_mc->part<rt::MovieClip>("santafuku_mc")->visible());
}

TEST(Stage7, DropsTheRowsRefuse) {
    Stage7Play play;
    play.give({"SANTAFUKU", "TONAKAI", "SANTABOU"});
    PomlaStage7& st = *play.stage;
    // The points are taken once, before anybody is dressed, and reused for all the drops below.
    const rt::Point hero = Stage7Play::centre(st.sh_mc);
    const rt::Point kenta = Stage7Play::centre(st.kenta_itemArea);
    const rt::Point kenta2 = Stage7Play::centre(st.kenta_itemArea2);

    EXPECT_FALSE(play.dropAt("HIGE", kenta)) << "the beard never goes on Kenta";
    EXPECT_FALSE(play.dropAt("ILUMI", hero)) << "the lights never go on the hero";
    EXPECT_FALSE(play.dropAt("MIKANBOX", hero));
    EXPECT_TRUE(play.dropAt("SANTAFUKU", hero));
    EXPECT_FALSE(play.dropAt("SANTAFUKU", hero)) << "he already wears the suit";
    EXPECT_TRUE(play.dropAt("TONAKAI", hero));
    // The reindeer goes over the suit instead of replacing it, giving the combined type that
    // FullSantaAsReindeer expects as 3.
    EXPECT_EQ(st.shType, PomlaStage7::SH_TYPE_TONAKAI_SANTAFUKU);
    EXPECT_FALSE(play.dropAt("TONAKAI", hero)) << "nor a second reindeer costume";
    EXPECT_FALSE(play.dropAt("SANTABOU", hero)) << "no hat on a reindeer";

    // Kenta: the hat first, then the reindeer costume is refused until the hat comes back.
    EXPECT_TRUE(play.dropAt("SANTABOU", kenta));
    EXPECT_TRUE(st.kenta_sit_mc->part<rt::MovieClip>("santabou_mc")->visible());
    EXPECT_FALSE(play.dropAt("TONAKAI", kenta));
    EXPECT_EQ(st.kentaStat, PomlaStage7::KENTA_STAT_DEFAULT);

    // While he refuses, the lights are refused and the box is taken (the refusal restarts).
    st.setKentaStat(PomlaStage7::KENTA_STAT_KYOHI);
    play.run.ticks(5);
    EXPECT_FALSE(play.dropAt("ILUMI", kenta2));
    EXPECT_TRUE(play.dropAt("MIKANBOX", kenta2));
    EXPECT_TRUE(st.sori_mc->visible());
    EXPECT_EQ(st.kenta_kyohi_mc->currentFrame(), 2);
}

// One point lies on both Kenta and the hero. While Kenta refuses, the suit must not be lost on him
// but reach the hero underneath.
TEST(Stage7, SuitOnRefusingKentaGoesOnToTheHero) {
    Stage7Play play;
    play.give({"SANTAFUKU"});
    PomlaStage7& st = *play.stage;
    rt::Rectangle a = st.kenta_itemArea->getBounds(&st);
    rt::Rectangle h = st.sh_mc->getBounds(&st);
    // Intersects the two rectangles, both in stage coordinates. Spans of 100 to 180 and 150 to 250
    // give left 150 and right 180, so the drop lands at 165.
    const double left = std::max(a.x, h.x), right = std::min(a.x + a.width, h.x + h.width);
    const double top = std::max(a.y, h.y), bottom = std::min(a.y + a.height, h.y + h.height);
    // Without an overlap left would not be below right, and the midpoint would miss at least one
    // of the two, so the drop would prove nothing.
    ASSERT_LT(left, right) << "the library must let Kenta's area overlap the hero";
    ASSERT_LT(top, bottom);
    const rt::Point both{std::floor((left + right) / 2), std::floor((top + bottom) / 2)};

    st.setKentaStat(PomlaStage7::KENTA_STAT_KYOHI);
    EXPECT_TRUE(play.dropAt("SANTAFUKU", both));
    EXPECT_EQ(st.shType, PomlaStage7::SH_TYPE_SANTAFUKU);
    EXPECT_EQ(st.santafukuTarget, nullptr);
}

TEST(Stage7, AfterTheBootOnlyKentasBeardAnswers) {
    Stage7Play play;
    play.give({"SANTAFUKU"});
    play.run.run("tap @stage.boot_tap\nwait 2");
    PomlaStage7& st = *play.stage;
    // Once the boot is tapped even Kenta takes no more items, unlike in the sock sequence, where
    // he still accepts the suit.
    EXPECT_FALSE(play.dropAt("SANTAFUKU", Stage7Play::centre(st.kenta_itemArea)));
    play.run.run("tap @stage.kotatsu_mc\nwait 2");
    EXPECT_EQ(st.kotatsuStat, PomlaStage7::KOTATSU_STAT_CLOSED);
    // The beard: taken, then regrowing (its card), which must not hand the arrows back.
    play.pick("@stage.kenta_sit_mc.hige_tap");
    EXPECT_TRUE(st.higeGetFlg);
    // This second tap starts the regrowth, and 45 ticks are enough to finish it. In KentasBeard
    // the same finish unlocks the arrows; here the boot's lock has to outlast it.
    play.run.run("tap @stage.kenta_sit_mc.hige_tap\nwait 45");
    EXPECT_EQ(st.kentaHigePlayStat, PomlaStage7::KENTA_HIGE_PLAY_STAT_HAETA);
    EXPECT_TRUE(play.run.gameScene()->stageMoveLockFlg);
    play.untilGameover();
    // Card 2 is the beard's and card 0 the ending's. The regrowth finished first, yet 0 stands
    // first, so the list does not follow the order of winning.
    EXPECT_EQ(play.run.ownedCardsOfStage(STAGE7_CUSTOM_NO), (std::vector<int>{0, 2}));
}

TEST(Stage7, KentasBeard) {
    Stage7Play play;
    PomlaStage7& st = *play.stage;
    // Five items fill the panel, and the same item may be held several times.
    play.give({"TONAKAI", "TONAKAI", "TONAKAI", "TONAKAI", "TONAKAI"});
    play.run.run("tap @stage.kenta_sit_mc.hige_tap\nwait 5");
    EXPECT_FALSE(st.higeGetFlg) << "with a full panel the beard stays";
    EXPECT_EQ(st.kenta_sit_mc->currentFrame(), 1);
    // Dressing the hero frees one slot, which is all the next pick-up needs.
    play.run.run("drop TONAKAI @stage.sh_mc\nwait 5");

    play.pick("@stage.kenta_sit_mc.hige_tap");
    EXPECT_TRUE(st.higeGetFlg);
    EXPECT_EQ(st.kenta_sit_mc->currentFrame(), 2);

    // Tapping the beardless Kenta makes the beard grow back. Until that is over the arrows are
    // locked and the kotatsu and the boot do not react.
    play.run.run("tap @stage.kenta_sit_mc.hige_tap\nwait 2");
    EXPECT_EQ(st.kentaHigePlayStat, PomlaStage7::KENTA_HIGE_PLAY_STAT_HAE);
    EXPECT_TRUE(play.run.gameScene()->stageMoveLockFlg);
    play.run.run("tap @stage.kotatsu_mc\nwait 2");
    EXPECT_EQ(st.kotatsuStat, PomlaStage7::KOTATSU_STAT_CLOSED) << "every tap waits for the beard";
    play.run.run("tap @stage.boot_tap\nwait 2");
    EXPECT_EQ(st.shStat, PomlaStage7::SH_STAT_STD);
    // With the three waits of 2 above this makes 42 ticks since the regrowth began, besides any
    // the taps take themselves.
    play.run.ticks(36);
    EXPECT_EQ(st.kentaHigePlayStat, PomlaStage7::KENTA_HIGE_PLAY_STAT_HAETA);
    EXPECT_FALSE(play.run.gameScene()->stageMoveLockFlg);
    EXPECT_EQ(st.kenta_sit_mc->currentFrame(), 1) << "bearded again";

    // The beard can be taken only once: a tap on the regrown one makes Kenta refuse, and he
    // settles down again by himself within the ticks below.
    play.run.run("tap @stage.kenta_sit_mc.hige_tap\nwait 2");
    EXPECT_EQ(st.kentaStat, PomlaStage7::KENTA_STAT_KYOHI);
    play.run.shot("refusing");
    play.run.ticks(30);
    EXPECT_EQ(st.kentaStat, PomlaStage7::KENTA_STAT_DEFAULT);
    EXPECT_TRUE(st.kenta_sit_mc->visible());
}

TEST(Stage7, Wardrobe) {
    Stage7Play play;
    PomlaStage7& st = *play.stage;
    play.toLeftPage();
    play.run.shot("left-page");
    // The doors work as a pair: a tap on either one opens or closes both. The end of the test
    // relies on this, tapping the left door and finding the right one closed.
    play.run.run("tap @stage.tansu_mc.door_left\nwait 2");
    EXPECT_TRUE(st.tansu_doorOpenFlg);
    EXPECT_TRUE(st.santafuku_mc->visible());
    // Only one drawer stays open at a time. Opening the centre one shuts the top one, so a single
    // tap must play both the open and the close sound.
    play.run.run("tap @stage.tansu_mc.hikidashi_top\nwait 2\nmark\ntap @stage.tansu_mc.hikidashi_center\nwait 2\n"
                 "expect sound op=play asset=TodanaOpenSound\nexpect sound op=play asset=TodanaCloseSound");
    EXPECT_FALSE(st.tansu_hikidashiTopOpenFlg);
    EXPECT_TRUE(st.tansu_hikidashiCenterOpenFlg);
    play.run.run("mark\ntap @stage.tansu_mc.hikidashi_bottom\nwait 2");
    EXPECT_FALSE(st.tansu_hikidashiCenterOpenFlg);
    EXPECT_TRUE(st.tansu_hikidashiBottomOpenFlg);
    EXPECT_TRUE(st.santabou_mc->visible());
    play.run.shot("open");

    play.pick("@stage.santafuku_mc");
    EXPECT_TRUE(st.santafukuGetFlg);
    EXPECT_FALSE(st.santafuku_mc->visible());
    // Frame 2 shows the wardrobe without the suit; the full-panel test below expects frame 1, with
    // the suit still inside.
    EXPECT_EQ(st.tansu_mc->part<rt::MovieClip>("cloths_mc")->currentFrame(), 2);
    play.pick("@stage.santabou_mc");
    EXPECT_TRUE(st.santabouHaveFlg);
    // Closing and opening again does not bring the taken suit back.
    play.run.run("tap @stage.tansu_mc.door_right\nwait 2\ntap @stage.tansu_mc.door_right\nwait 2");
    EXPECT_TRUE(st.tansu_doorOpenFlg);
    EXPECT_FALSE(st.santafuku_mc->visible());
    play.run.run("tap @stage.tansu_mc.door_left\nwait 2");
    EXPECT_FALSE(st.tansu_doorOpenFlg);
    EXPECT_EQ(st.tansu_mc->part<rt::MovieClip>("door_right")->currentLabel(), "FRAME_CLOSED");
}

TEST(Stage7, AFullPanelLeavesTheSuitInTheWardrobe) {
    Stage7Play play;
    PomlaStage7& st = *play.stage;
    play.give({"TONAKAI", "TONAKAI", "TONAKAI", "TONAKAI", "TONAKAI"});
    play.toLeftPage();
    // Sent as a plain tap because no item popup is expected here that pick() could close.
    play.run.run("tap @stage.tansu_mc.door_right\nwait 2\ntap @stage.santafuku_mc\nwait 20");
    EXPECT_FALSE(st.santafukuGetFlg);
    EXPECT_TRUE(st.santafuku_mc->visible());
    EXPECT_EQ(st.tansu_mc->part<rt::MovieClip>("cloths_mc")->currentFrame(), 1);
}

TEST(Stage7, StinkySock) {
    Stage7Play play;
    PomlaStage7& st = *play.stage;
    play.run.run("tap @stage.kotatsu_mc\nwait 2");
    ASSERT_TRUE(st.kusasock_mc->visible());
    play.run.run("tap @stage.kotatsu_mc\nwait 2");
    EXPECT_FALSE(st.kusasock_mc->visible());
    // The sock can be reached only while the kotatsu is open, so it is opened again after the
    // check that closing hides it.
    play.run.run("tap @stage.kotatsu_mc\nwait 2\nmark\ntap @stage.kusasock_mc");
    EXPECT_EQ(st.shStat, PomlaStage7::SH_STAT_KIZUKI);
    EXPECT_TRUE(play.run.gameScene()->stageMoveLockFlg);
    // He notices for 24 stage loops and turns to the sock on the 25th.
    ASSERT_LT(st.shKizukiCnt, PomlaStage7::SH_KIZUKI_CNT_MAX);
    // The tap may have used up some loops, so the rest is worked out from the live counter. With a
    // limit of 24 and a count of 1 it runs 23 ticks and stops on the last one before the turn.
    play.run.ticks(PomlaStage7::SH_KIZUKI_CNT_MAX - st.shKizukiCnt);
    EXPECT_EQ(st.shStat, PomlaStage7::SH_STAT_KIZUKI);
    play.run.shot("noticing");
    play.run.ticks(1);
    EXPECT_EQ(st.shStat, PomlaStage7::SH_STAT_SOCK);
    play.run.run("tap @stage.kotatsu_mc");
    EXPECT_EQ(st.kotatsuStat, PomlaStage7::KOTATSU_STAT_OPENED) << "the kotatsu is done with";

    // No decision: Kenta still answers, the hero does not.
    play.give({"SANTAFUKU"});
    EXPECT_FALSE(play.dropAt("SANTAFUKU", Stage7Play::centre(st.sh_mc)));
    EXPECT_TRUE(play.dropAt("SANTAFUKU", Stage7Play::centre(st.kenta_itemArea)));
    play.run.run("wait 30");
    EXPECT_FALSE(st.kusasock_mc->visible()) << "he has picked it up";
    play.run.shot("sniffing");
    play.untilGameover();
    play.run.run("expect sound op=play asset=KusaiSound");
    EXPECT_EQ(play.run.endEvents(), 1);
    EXPECT_EQ(play.run.resultPopup(), "GameoverPop");
    EXPECT_EQ(play.run.ownedCardsOfStage(STAGE7_CUSTOM_NO), (std::vector<int>{4}));
}

TEST(Stage7, NothingIsPickedUpAfterTheEnd) {
    Stage7Play play;
    PomlaStage7& st = *play.stage;
    play.run.run("tap @stage.kotatsu_mc\nwait 2\ntap @stage.kusasock_mc");
    play.untilGameover();
    play.run.run("tap @stage.kenta_sit_mc.hige_tap\nwait 30");
    EXPECT_FALSE(st.higeGetFlg);
    // Still the result popup: the late tap on the beard must not put an item popup in its place.
    EXPECT_EQ(play.run.resultPopup(), "GameoverPop");
}

// The sock decides nothing, so Kenta's beard still answers during its sequence; its regrowth
// must not give back the arrows the sock locked, and after the end it does nothing at all.
TEST(Stage7, TheBeardDuringTheSockLeavesTheArrowsLocked) {
    Stage7Play play;
    PomlaStage7& st = *play.stage;
    play.run.run("tap @stage.kotatsu_mc\nwait 2\ntap @stage.kusasock_mc");
    play.pick("@stage.kenta_sit_mc.hige_tap");
    play.run.run("tap @stage.kenta_sit_mc.hige_tap\nwait 40");
    EXPECT_EQ(st.kentaHigePlayStat, PomlaStage7::KENTA_HIGE_PLAY_STAT_HAETA);
    EXPECT_TRUE(play.run.gameScene()->stageMoveLockFlg);
    play.untilGameover();
    // The beard has been taken and has regrown, so during play this tap would start a refusal, as
    // in KentasBeard.
    play.run.run("tap @stage.kenta_sit_mc.hige_tap\nwait 2");
    EXPECT_EQ(st.kentaStat, PomlaStage7::KENTA_STAT_DEFAULT) << "no refusal after the end";
    EXPECT_EQ(play.run.ownedCardsOfStage(STAGE7_CUSTOM_NO), (std::vector<int>{2, 4}));
}

TEST(Stage7, SledRideFromTheRoom) {
    Stage7Play play;
    PomlaStage7& st = *play.stage;
    play.toLeftPage();
    EXPECT_EQ(play.run.gameScene()->stageMoveNo(), -1);
    play.run.run("tap @stage.tansu_mc.door_right\nwait 2\ntap @stage.tansu_mc.hikidashi_bottom\nwait 2");
    // These five pick-ups fill the panel, the tree being the source of the lights. The beard
    // therefore has to wait until the hero has put on suit and hat and freed two slots.
    for (const char* path : {"@stage.santafuku_mc", "@stage.santabou_mc", "@stage.tree_mc", "@stage.tonakai_mc", "@stage.mikanbox_mc"})
        play.pick(path);
    play.toStartPage();
    play.dress({"SANTAFUKU", "SANTABOU"});
    play.pick("@stage.kenta_sit_mc.hige_tap");
    play.dress({"HIGE"});
    // The beard regrows while Kenta is dressed: the regrowth's end must leave the arrows to
    // the sled.
    play.run.run("tap @stage.kenta_sit_mc.hige_tap\nwait 1");
    ASSERT_EQ(st.kentaHigePlayStat, PomlaStage7::KENTA_HIGE_PLAY_STAT_HAE);
    // No waits between the drops, so that Kenta is dressed while the beard is still growing.
    play.run.run("drop TONAKAI @stage.kenta_itemArea\ndrop ILUMI @stage.kenta_itemArea2");
    EXPECT_EQ(st.kentaStat, PomlaStage7::KENTA_STAT_TONAKAI);
    EXPECT_TRUE(st.kenta_tonakai_mc->part<rt::MovieClip>("ilumi_mc")->visible());
    EXPECT_EQ(st.kenta_tonakai_mc->part<rt::MovieClip>("ilumi_mc")->currentLabel(), "FRAME_SIT");
    // Everything except the box is in place, which shows that the box drop below is what sets the
    // sled off.
    ASSERT_FALSE(st.startMoveSoriFlg);
    play.run.shot("ready");
    play.run.run("mark\ndrop MIKANBOX @stage.kenta_itemArea2");
    // The lights change to their boxed pose at the drop itself, while the sled needs one more tick
    // to start.
    EXPECT_EQ(st.kenta_tonakai_mc->part<rt::MovieClip>("ilumi_mc")->currentLabel(), "FRAME_SIT_BOX");
    play.run.ticks(1);
    EXPECT_TRUE(st.startMoveSoriFlg) << "no boot needed";
    // The sled turns the view to the left page by itself, and the later check for page 0 shows it
    // coming back to the brother.
    EXPECT_EQ(play.run.gameScene()->stageMoveNo(), -1);
    play.run.run("expect sound op=play asset=JinglebellSound\nwait 30");
    play.run.shot("flight");
    EXPECT_EQ(st.kentaHigePlayStat, PomlaStage7::KENTA_HIGE_PLAY_STAT_HAETA);
    // The regrowth has ended in flight, and the arrows are still locked because the sled holds
    // them now.
    EXPECT_TRUE(play.run.gameScene()->stageMoveLockFlg);
    play.run.run("wait 60");
    EXPECT_EQ(play.run.gameScene()->stageMoveNo(), 0);
    EXPECT_EQ(st.otoutoStat, PomlaStage7::OTOUTO_STAT_SORI);
    play.untilEnd();
    play.run.run("expect sound op=stop asset=JinglebellSound");
    play.run.shot("present");
    EXPECT_EQ(st.otoutoStat, PomlaStage7::OTOUTO_STAT_PRESENT);
    EXPECT_EQ(play.run.endEvents(), 1);
    EXPECT_EQ(play.run.resultPopup(), "ClearPop");
    // Card 2 comes from the regrown beard and card 5 from the sled ending.
    EXPECT_EQ(play.run.ownedCardsOfStage(STAGE7_CUSTOM_NO), (std::vector<int>{2, 5}));
}

// The counterpart of the sled ride: hero, reindeer and box are all ready and only the lights are
// left out. The sled must stay put, and the boot then gives the same clear and card 1 as the
// FullSanta row.
TEST(Stage7, NoSledWithoutTheLightsTheBootClears) {
    Stage7Play play;
    PomlaStage7& st = *play.stage;
    play.give({"SANTAFUKU", "SANTABOU", "HIGE", "TONAKAI", "MIKANBOX"});
    play.dress({"SANTAFUKU", "SANTABOU", "HIGE"});
    play.run.run("drop TONAKAI @stage.kenta_itemArea\nwait 2\ndrop MIKANBOX @stage.kenta_itemArea2\nwait 5");
    EXPECT_FALSE(st.startMoveSoriFlg);
    play.run.run("tap @stage.boot_tap");
    play.untilEnd();
    EXPECT_EQ(play.run.resultPopup(), "ClearPop");
    EXPECT_EQ(play.run.ownedCardsOfStage(STAGE7_CUSTOM_NO), (std::vector<int>{1}));
}

}  // namespace
