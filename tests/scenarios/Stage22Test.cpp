// The desert island played through the whole game: thirty dig taps to the helicopter and the
// rescue, the coconut on the hero's head, the letter sealed in the bottle and sent off before
// the white fade, the bag that opens before it gives its paper and pen, and the boat that can
// be tried once.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ScenarioSupport.h"
#include "StagePlay.h"
#include "app/Main.h"
#include "lib/Pro.h"
#include "play/GameScene.h"
#include "play/ItemCtrl.h"
#include "pomlastage/PomlaStage22.h"

namespace {

using S = PomlaStage22;
constexpr int STAGE = 22;

// The lookup goes through the Main singleton, so the tests build their play before they ask for a
// number.
int itemNo(const std::string& name) { return Main::getInstance()->pro->getItemNo(rt::Value(name)); }

// Index 0 is decided by the coconut and index 1 by the letter in the bottle. The index is not the
// card number: the endings below show flag 0 giving card 2 and flag 1 giving card 1.
bool anyBadDecided(const S& s) { return s.toGameOverFlg[0] || s.toGameOverFlg[1]; }

// Each test, and each case of a loop, builds its own play, so flags, panel and owned cards start
// afresh and one ending cannot add its card to the next one's list.
struct Stage22Play : scenario::StagePlay<S> {
    Stage22Play() : StagePlay(STAGE) {}
    void closeItemPopup() {
        run.run(scenario::CLOSE_ITEM_POPUP);
    }
    // Needs a free slot in the panel: with a full one the tap is refused and the bottle stays on
    // the beach.
    void takeBottle() {
        press("kobin_mc");
        closeItemPopup();
    }
    // One tap opens the bag, the next takes the paper and pen out of it.
    void takePaperAndPen() {
        // Expects a bag that is still closed and full, and room in the panel for the second tap.
        // Without room the bag stays open with the paper and pen inside.
        press("bag_mc");
        press("bag_mc");
        closeItemPopup();
    }
    // Three taps take a fresh patch to SUNA_STAT_DUG. Fewer leave it part dug, and a later call
    // carries on from there. Patch numbers start at 0, in the clip names as in sunaStatArray.
    void dig(int patch, int taps = 3) {
        for (int i = 0; i < taps; ++i) press("suna_mc" + std::to_string(patch));
    }
    // Every patch dug out but the last tap of the last patch.
    void digAllButOne() {
        for (int i = 0; i < S::SUNA_NUM - 1; ++i) dig(i);
        // Two taps leave this patch one short, so that a later dig(S::SUNA_NUM - 1, 1) is the tap
        // that decides the clear. Of the thirty taps, 29 are made here: nine patches of three and
        // two more.
        dig(S::SUNA_NUM - 1, 2);
    }
    // Tells whether at least one such item is in the panel, not how many there are.
    bool holds(const std::string& item) {
        return run.gameScene()->itemCtrl->isExistItem(std::uint32_t(itemNo(item)));
    }
    // Steps the game until done() holds or max runs out. The assertion is fatal for this helper
    // alone: after a failure it returns and the calling test goes on with its next line.
    template <class F>
    void until(F done, int max = 400) {
        ASSERT_TRUE(scenario::flow::until(run, done, max));
    }
    rt::MovieClip* kamitopen() const { return stage->bag_mc->part<rt::MovieClip>("kamitopen_mc"); }
    rt::MovieClip* letterClip() const { return stage->sh_mc->part<rt::MovieClip>("_in"); }
};

}  // namespace

// ---- Every ending

TEST(Stage22, EveryEndingByTapsAndDrops) {
    // The two Dig ways share one path and differ in what the hero holds. The two letter ways
    // differ in which item he gets first.
    enum class Way { Dig, DigHoldingBottle, Coconut, BottleThenPaper, PaperThenBottle };
    struct Case {
        const char* name;
        Way way;
        const char* end;
        const char* popup;
        // The exact list of cards owned for this stage at the end, so an extra card fails the case
        // just as a missing one does.
        std::vector<int> cards;
    };
    const Case cases[] = {
        {"dig", Way::Dig, "EVENT_CLEAR", "ClearPop", {0}},
        {"dig_holding_the_bottle", Way::DigHoldingBottle, "EVENT_CLEAR", "ClearPop", {0}},
        {"coconut", Way::Coconut, "EVENT_GAMEOVER", "GameoverPop", {2}},
        {"bottle_then_paper", Way::BottleThenPaper, "EVENT_GAMEOVER", "GameoverPop", {1}},
        {"paper_then_bottle", Way::PaperThenBottle, "EVENT_GAMEOVER", "GameoverPop", {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage22Play play;
        S& s = *play.stage;
        // Sound checks look at what was played since the last mark, which is why a new one is set
        // before each step whose sounds are to be told apart.
        play.run.run("mark");
        switch (c.way) {
            case Way::DigHoldingBottle:
                play.takeBottle();
                play.run.run("drop KOBIN @stage.sh_mc");
                ASSERT_EQ(s.shStat, S::SH_STAT_KOBIN);
                // With the bottle in his hands the digging must run just as with empty ones, so
                // this case goes on into the plain dig.
                [[fallthrough]];
            case Way::Dig: {
                play.digAllButOne();
                EXPECT_FALSE(s.toClearFlg[0]) << "the clear waits for the last tap";
                EXPECT_FALSE(s.heri_mc->visible());
                play.run.shot(std::string(c.name) + "_dug");
                play.run.run("mark");
                // This single tap must do everything at once: decide the clear, show the
                // helicopter, hide the coconut and start both palms, all checked before any
                // further waiting.
                play.dig(S::SUNA_NUM - 1, 1);
                EXPECT_TRUE(s.toClearFlg[0]);
                EXPECT_TRUE(s.heri_mc->visible());
                EXPECT_FALSE(s.yashinomi_mc->visible());
                EXPECT_TRUE(s.yashinoki1_mc->isPlaying());
                EXPECT_EQ(s.yashinoki2_mc->currentLabel(), "FRAME_LOOP");
                play.run.run("expect sound op=play asset=HeriSound");
                play.until([&] { return s.heri_mc->currentFrame() == 30; });
                play.run.shot(std::string(c.name) + "_helicopter");
                // The hero's state changes at the helicopter's frame 45, where the clip on the
                // beach is swapped for the rescue clip. The two must not be visible together.
                play.until([&] { return s.shStat == S::SH_STAT_CLEAR; });
                EXPECT_EQ(s.heri_mc->currentFrame(), 45);
                EXPECT_FALSE(s.sh_mc->visible());
                EXPECT_TRUE(s.sh_clear_mc->visible());
                play.run.ticks(12);
                play.run.shot(std::string(c.name) + "_rescue");
                // The stage ends at the rescue clip's frame 25. Twelve ticks of it are already
                // spent on the picture, so a limit of 40 leaves ample room.
                play.until([&] { return play.run.endEvents() > 0; }, 40);
                EXPECT_EQ(s.sh_clear_mc->currentFrame(), 25);
                // The helicopter's loop is left to the play scene to stop.
                play.run.run("expect-not sound op=stop asset=HeriSound");
                break;
            }
            case Way::Coconut:
                play.press("yashinomi_mc");
                EXPECT_TRUE(s.toGameOverFlg[0]);
                EXPECT_TRUE(s.yashinomiTapFlg);
                // The decision falls at the tap, but the hero's state follows at the coconut's
                // frame 17, when it hits him. The stage ends later, at frame 44.
                play.until([&] { return s.shStat == S::SH_STAT_YASHINOMI; }, 30);
                EXPECT_EQ(s.yashinomi_mc->currentFrame(), 17);
                play.run.run("expect sound op=play asset=KickSound");
                play.run.shot(std::string(c.name) + "_hit");
                play.until([&] { return play.run.endEvents() > 0; }, 40);
                EXPECT_EQ(s.yashinomi_mc->currentFrame(), 44);
                break;
            case Way::BottleThenPaper:
            case Way::PaperThenBottle: {
                const bool bottleFirst = c.way == Way::BottleThenPaper;
                play.takeBottle();
                play.takePaperAndPen();
                // The first item just puts the hero in a holding state. The second decides the bad
                // ending, and both orders must lead to the same state, SH_STAT_KOBIN_TSUMERU.
                play.run.run(bottleFirst ? "drop KOBIN @stage.sh_mc" : "drop KAMITOPEN @stage.sh_mc");
                EXPECT_EQ(s.shStat, bottleFirst ? S::SH_STAT_KOBIN : S::SH_STAT_KAMITOPEN);
                EXPECT_FALSE(anyBadDecided(s));
                play.run.shot(std::string(c.name) + "_first_item");
                play.run.run(bottleFirst ? "drop KAMITOPEN @stage.sh_mc" : "drop KOBIN @stage.sh_mc");
                EXPECT_TRUE(s.toGameOverFlg[1]);
                EXPECT_EQ(s.shStat, S::SH_STAT_KOBIN_TSUMERU);
                EXPECT_FALSE(play.holds("KOBIN"));
                EXPECT_FALSE(play.holds("KAMITOPEN"));
                // The writing has begun by the time the drop returns. From frame 2 to 56 are 54
                // frames; the 20 ticks below take some of them and leave about 34, within the
                // limit of 60.
                EXPECT_EQ(play.letterClip()->currentFrame(), 2);
                play.run.ticks(20);
                play.run.shot(std::string(c.name) + "_writing");
                play.until([&] { return s.kobin_nagashi_mc->visible(); }, 60);
                EXPECT_EQ(play.letterClip()->currentFrame(), 56);
                play.run.run("expect sound op=play asset=Water3Sound");
                play.run.ticks(30);
                play.run.shot(std::string(c.name) + "_drifting");
                // At the drifting bottle's frame 72 the flag is raised and the white fade takes
                // over. From here badEnshutsuCnt measures the ending instead of a clip's frame.
                play.until([&] { return s.badEnshutsuFlg; }, 60);
                EXPECT_EQ(s.kobin_nagashi_mc->currentFrame(), 72);
                // The fade lets one step through at full white: the boat gives way there.
                play.until([&] { return s.badEnshutsuCnt == 1; }, 60);
                EXPECT_FALSE(s.fune_mc->visible());
                EXPECT_TRUE(s.gameover_mc->visible());
                // The count stood at 1 while the fade held the stage. The picture has to wait
                // until the hold is released, or it would show the fade.
                play.until([&] { return !play.run.gameScene()->fade_pomlaStageStopFlg; }, 60);
                play.run.ticks(4);
                play.run.shot(std::string(c.name) + "_after_the_fade");
                // The step that finds the count at 48 ends the stage.
                play.until([&] { return s.badEnshutsuCnt == S::BAD_ENSHUTSU_CNT_MAX; }, 60);
                // Checks the boundary from both sides: with the count at its maximum there is no
                // end event yet, and a single further tick brings exactly one.
                EXPECT_EQ(play.run.endEvents(), 0);
                play.run.ticks(1);
                EXPECT_EQ(play.run.endEvents(), 1);
                break;
            }
        }
        EXPECT_TRUE(play.run.gameScene()->stageMoveLockFlg);
        EXPECT_EQ(play.run.endEvent(), c.end);
        play.run.ticks(4);
        play.run.shot(std::string(c.name) + "_end");
        EXPECT_EQ(play.run.resultPopup(), c.popup);
        // Asked again after the extra ticks and the popup, so an ending that reported itself twice
        // would fail here.
        EXPECT_EQ(play.run.endEvents(), 1);
        EXPECT_EQ(play.run.ownedCardsOfStage(STAGE), c.cards);
    }
}

// ---- Digging

TEST(Stage22, APatchTakesThreeTapsAndThenNoMore) {
    Stage22Play play;
    S& s = *play.stage;
    // The clip's frame is one ahead of the level, since frame 1 is the untouched sand: the first
    // tap gives level 1 and frame 2, the third gives level 3 and frame 4.
    for (int level = 1; level <= S::SUNA_STAT_DUG; ++level) {
        play.run.run("mark");
        play.press("suna_mc4");
        EXPECT_EQ(s.sunaStatArray[4], level);
        EXPECT_EQ(s.sunaMcArray[4]->currentFrame(), level + 1);
        EXPECT_TRUE(s.kemuri_eff->visible());
        EXPECT_EQ(s.kemuri_eff->currentFrame(), 2);
        play.run.run("expect sound op=play asset=SandSound");
        // Long enough for the puff to play out. A visible puff in the next round therefore belongs
        // to the new tap, and a hidden one after the fourth tap means that none was started.
        play.run.ticks(14);
        EXPECT_FALSE(s.kemuri_eff->visible()) << "the puff hides again after its last frame";
    }
    play.run.shot("patch_dug");
    play.run.run("mark");
    play.press("suna_mc4");
    EXPECT_EQ(s.sunaStatArray[4], S::SUNA_STAT_DUG);
    EXPECT_FALSE(s.kemuri_eff->visible());
    play.run.run("expect-not sound op=play asset=SandSound");
    // The neighbours must still be at level 0, so a tap counts for the pressed patch alone.
    for (int i = 0; i < S::SUNA_NUM; ++i)
        if (i != 4) {
            EXPECT_EQ(s.sunaStatArray[std::size_t(i)], 0);
        }
}

TEST(Stage22, ThePuffRisesWhereThePointerPressed) {
    Stage22Play play;
    S& s = *play.stage;
    // Off the patch's centre, still inside its tap area.
    const double x = s.sunaMcArray[7]->x() + 30;
    const double y = s.sunaMcArray[7]->y() - 10;
    play.run.run("press-at " + std::to_string(int(x)) + " " + std::to_string(int(y)) + "\nrelease");
    ASSERT_EQ(s.sunaStatArray[7], 1);
    // The script takes whole pixels, so the puff is compared with the truncated position: a press
    // meant for 150.5 is made at 150.
    EXPECT_DOUBLE_EQ(s.kemuri_eff->x(), int(x));
    EXPECT_DOUBLE_EQ(s.kemuri_eff->y(), int(y));
    play.run.ticks(3);
    play.run.shot("puff");
}

// ---- The bag and the bottle

TEST(Stage22, TheBagOpensBeforeItGivesThePaperAndPenAndAFullPanelKeepsThem) {
    Stage22Play play;
    S& s = *play.stage;
    // Five items fill the panel. Bottles serve here because a later KAMITOPEN in the panel can
    // then have come from the bag alone.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(play.run.gameScene()->registGetItem(itemNo("KOBIN"), true));

    play.run.run("mark");
    // Opening takes nothing, so it must work with a full panel too.
    play.press("bag_mc");
    EXPECT_EQ(s.bagStat, S::BAG_STAT_OPENED);
    EXPECT_EQ(s.bag_mc->currentLabel(), "FRAME_OPENED");
    EXPECT_TRUE(play.kamitopen()->visible());
    play.run.run("expect sound op=play asset=Bush2Sound");
    play.run.shot("bag_open");
    // Tried twice to show that a refused tap changes nothing: the bag neither closes nor counts as
    // emptied, and it makes no sound.
    for (int i = 0; i < 2; ++i) {
        play.run.run("mark");
        play.press("bag_mc");
        EXPECT_FALSE(s.kamitopenGetFlg);
        EXPECT_EQ(s.bagStat, S::BAG_STAT_OPENED);
        EXPECT_TRUE(play.kamitopen()->visible());
        play.run.run("expect-not sound op=play asset=Bush2Sound");
    }

    // Takes away one of the five bottles, which leaves exactly the one slot the paper and pen
    // need.
    ASSERT_TRUE(play.run.gameScene()->itemCtrl->_del(itemNo("KOBIN")));
    play.run.run("mark");
    play.press("bag_mc");
    EXPECT_TRUE(s.kamitopenGetFlg);
    EXPECT_TRUE(play.holds("KAMITOPEN"));
    EXPECT_EQ(s.bagStat, S::BAG_STAT_OPENED);
    EXPECT_FALSE(play.kamitopen()->visible());
    play.run.run("expect-not sound op=play asset=Bush2Sound");
    play.closeItemPopup();
    play.run.shot("bag_emptied");

    // Emptied, it closes and opens in turn.
    for (int bag : {S::BAG_STAT_CLOSED, S::BAG_STAT_OPENED}) {
        play.run.run("mark");
        play.press("bag_mc");
        EXPECT_EQ(s.bagStat, bag);
        play.run.run("expect sound op=play asset=Bush2Sound");
    }
    // Opening the bag once more must not bring the paper and pen back after they were taken.
    EXPECT_FALSE(play.kamitopen()->visible());
}

TEST(Stage22, TheBottleIsPickedUpOnceAndOnlyWhenThePanelTakesIt) {
    Stage22Play play;
    S& s = *play.stage;
    // The panel is filled with the other item this time, so that finding KOBIN at the end proves
    // the pick-up.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(play.run.gameScene()->registGetItem(itemNo("KAMITOPEN"), true));
    play.press("kobin_mc");
    EXPECT_FALSE(s.kobinGetFlg);
    EXPECT_TRUE(s.kobin_mc->visible());
    ASSERT_TRUE(play.run.gameScene()->itemCtrl->_del(itemNo("KAMITOPEN")));
    // The same tap again, now with a free slot: the refused one must not have used up the bottle.
    play.takeBottle();
    EXPECT_TRUE(s.kobinGetFlg);
    EXPECT_FALSE(s.kobin_mc->visible());
    EXPECT_TRUE(play.holds("KOBIN"));
}

// ---- The drops on the hero

TEST(Stage22, ADropThatFitsNoStateOrMissesTheHeroStaysInThePanel) {
    Stage22Play play;
    S& s = *play.stage;
    play.takeBottle();
    play.run.run("drop KOBIN @stage.bag_mc");
    EXPECT_EQ(s.shStat, S::SH_STAT_DEFAULT);
    EXPECT_TRUE(play.holds("KOBIN"));
    // A second bottle to a hero who already holds one is not taken.
    ASSERT_TRUE(play.run.gameScene()->registGetItem(itemNo("KOBIN"), true));
    play.run.run("drop KOBIN @stage.sh_mc");
    ASSERT_EQ(s.shStat, S::SH_STAT_KOBIN);
    play.run.shot("holding_the_bottle");
    // The first bottle has left the panel for his hands, so the one still held afterwards is the
    // second, refused here.
    play.run.run("drop KOBIN @stage.sh_mc");
    EXPECT_EQ(s.shStat, S::SH_STAT_KOBIN);
    EXPECT_TRUE(play.holds("KOBIN"));
    EXPECT_FALSE(anyBadDecided(s));
}

// ---- The boat and the coconut

TEST(Stage22, TheBoatIsTriedOnceAndChangesNothing) {
    Stage22Play play;
    S& s = *play.stage;
    play.press("fune_mc");
    EXPECT_TRUE(s.funeTapFlg);
    EXPECT_EQ(s.shStat, S::SH_STAT_FUNE);
    EXPECT_EQ(s.sh_mc->currentLabel(), "FRAME_FUNE");
    play.run.ticks(30);
    play.run.shot("boat_out");
    // The hero is himself again at the boat's frame 65, while the boat plays on to 93 and stops
    // there. The two waits are separate because the state changes 28 frames before the clip ends.
    play.until([&] { return s.shStat == S::SH_STAT_DEFAULT; }, 80);
    EXPECT_EQ(s.fune_mc->currentFrame(), 65);
    play.until([&] { return !s.fune_mc->isPlaying(); }, 40);
    EXPECT_EQ(s.fune_mc->currentFrame(), 93);
    play.run.shot("boat_back");
    play.press("fune_mc");
    EXPECT_EQ(s.shStat, S::SH_STAT_DEFAULT);
    EXPECT_EQ(s.fune_mc->currentFrame(), 93);
    EXPECT_FALSE(anyBadDecided(s));
    EXPECT_FALSE(s.toClearFlg[0]);
}

TEST(Stage22, TheCoconutAndTheBoatWaitForAHeroWithEmptyHands) {
    enum class Busy { Boat, Bottle, PaperAndPen };
    for (Busy busy : {Busy::Boat, Busy::Bottle, Busy::PaperAndPen}) {
        SCOPED_TRACE(int(busy));
        Stage22Play play;
        S& s = *play.stage;
        // The state the hero must keep through the taps below. The boat's is the starting value,
        // and the other two cases replace it.
        int state = S::SH_STAT_FUNE;
        if (busy == Busy::Boat) {
            play.press("fune_mc");
        } else if (busy == Busy::Bottle) {
            play.takeBottle();
            play.run.run("drop KOBIN @stage.sh_mc");
            state = S::SH_STAT_KOBIN;
        } else {
            play.takePaperAndPen();
            play.run.run("drop KAMITOPEN @stage.sh_mc");
            state = S::SH_STAT_KAMITOPEN;
            play.run.shot("holding_paper_and_pen");
        }
        ASSERT_EQ(s.shStat, state);
        play.press("yashinomi_mc");
        // Left out for the boat case, where the boat's one try is already running and its flag and
        // frame could not show a refusal.
        if (busy != Busy::Boat) play.press("fune_mc");
        EXPECT_EQ(s.shStat, state);
        EXPECT_FALSE(s.yashinomiTapFlg) << "the coconut's tap is not used up";
        EXPECT_EQ(s.yashinomi_mc->currentFrame(), 1);
        EXPECT_FALSE(anyBadDecided(s));
        // An item in his hands does not go away by itself, so these two cases are finished here.
        // The boat case goes on, since its state ends with the clip.
        if (busy != Busy::Boat) {
            EXPECT_FALSE(s.funeTapFlg);
            EXPECT_EQ(s.fune_mc->currentFrame(), 1);
            continue;
        }
        // Back from the boat with empty hands, the coconut answers.
        play.until([&] { return s.shStat == S::SH_STAT_DEFAULT; }, 80);
        play.press("yashinomi_mc");
        EXPECT_TRUE(s.toGameOverFlg[0]);
    }
}

// ---- After a decision

TEST(Stage22, AfterADecisionTapsAndDropsAreIgnored) {
    Stage22Play play;
    S& s = *play.stage;
    // Set up before the decision so that the later attempts have something to change: a bottle to
    // drop, and a patch at level 1 that another tap would raise to 2.
    play.takeBottle();
    play.dig(0, 1);
    play.press("yashinomi_mc");
    ASSERT_TRUE(s.toGameOverFlg[0]);
    EXPECT_TRUE(play.run.gameScene()->stageMoveLockFlg);
    play.run.run("mark");
    play.press("bag_mc");
    play.press("fune_mc");
    play.press("suna_mc0");
    EXPECT_EQ(s.bagStat, S::BAG_STAT_CLOSED);
    EXPECT_FALSE(s.funeTapFlg);
    EXPECT_EQ(s.sunaStatArray[0], 1);
    play.run.run("expect-not sound op=play asset=SandSound\nexpect-not sound op=play asset=Bush2Sound");
    // Called directly as well as through a scripted drop, so the stage's own refusal is checked
    // apart from the panel's handling. The point lies 20 above the hero's position.
    EXPECT_FALSE(s.useItem(itemNo("KOBIN"), int(s.sh_mc->x()), int(s.sh_mc->y()) - 20));
    play.run.run("drop KOBIN @stage.sh_mc");
    EXPECT_TRUE(play.holds("KOBIN"));
    // A second decision reports no card.
    s.toGameOver(1);
    s.toClear(0);
    EXPECT_FALSE(s.toGameOverFlg[1]);
    EXPECT_FALSE(s.toClearFlg[0]);
    play.until([&] { return play.run.endEvents() > 0; }, 60);
    // Card 2 alone belongs to the coconut. Had either late call counted, card 1 of the letter or
    // card 0 of the clear would be in the list.
    EXPECT_EQ(play.run.ownedCardsOfStage(STAGE), std::vector<int>{2});
}

// The boat's row ends while the helicopter's rescue already plays: the hero stays in the
// rescue instead of popping back onto the beach.
TEST(Stage22, TheRescueStaysInViewWhenTheBoatComesBackDuringIt) {
    Stage22Play play;
    S& s = *play.stage;
    play.digAllButOne();
    // The boat has to start before the last dig tap, since a decided stage ignores it. The 29 taps
    // come first so that both clips run side by side.
    play.press("fune_mc");
    play.dig(S::SUNA_NUM - 1, 1);
    ASSERT_TRUE(s.toClearFlg[0]);
    play.until([&] { return s.shStat == S::SH_STAT_CLEAR; }, 60);
    // Makes sure the case is the intended one: the helicopter brings the rescue at its frame 45,
    // while the boat still has some way to go to its frame 65.
    ASSERT_LT(s.fune_mc->currentFrame(), 65);
    play.until([&] { return s.fune_mc->currentFrame() >= 65; }, 40);
    // Frame 65 is where the boat normally puts the hero back to SH_STAT_DEFAULT. With the rescue
    // on show it must leave both his state and the visible clip alone.
    EXPECT_EQ(s.shStat, S::SH_STAT_CLEAR);
    EXPECT_TRUE(s.sh_clear_mc->visible());
    EXPECT_FALSE(s.sh_mc->visible());
    play.until([&] { return play.run.endEvents() > 0; }, 40);
    EXPECT_EQ(play.run.endEvent(), "EVENT_CLEAR");
}
