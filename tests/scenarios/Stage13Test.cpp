// The walk to school played through the whole game: the four game overs and the clear as the
// walk's checks find the way, the stop before the manhole and the second go button, drops that
// count while he walks, the paper and the lid on the manhole, the door, the bag's coin and the
// vending machine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScenarioSupport.h"
#include "app/Main.h"
#include "display/TextField.h"
#include "lib/Pro.h"
#include "play/GameScene.h"
#include "play/ItemCtrl.h"
#include "pomlastage/PomlaStage13.h"

namespace {

using S = PomlaStage13;

constexpr int STAGE = 13;

// Drops and the panel work with item numbers, so names go through the game's own lookup. It needs
// the game's Main instance, so call it after a run has been created.
int itemNo(const std::string& name) { return Main::getInstance()->pro->getItemNo(rt::Value(name)); }

// Each pick-up in these tests goes through this step, so that the item popup is gone before the
// next press or drop.
void closeItemPopup(scenario::GameRun& run) {
    run.run(scenario::CLOSE_ITEM_POPUP);
}

// Takes a name below the stage and expects the tap to give an item, because it goes on to close
// the popup. For a tap that should give nothing, tap directly, as the full panel case does with
// the bag.
void pickUp(scenario::GameRun& run, const std::string& source) {
    run.run("tap @stage." + source);
    closeItemPopup(run);
}

// A press and its release in the same frame: the stage acts on the press.
void pressOn(scenario::GameRun& run, const std::string& name) { run.run("press @stage." + name + "\nrelease"); }

// Moves straight to the page by the stage's own call instead of by a button, then lets 30 ticks
// pass so that later presses and drops meet the page at rest.
void toPage(scenario::GameRun& run, S& s, int page) {
    s.moveStage(page);
    run.ticks(30);
}

bool holds(scenario::GameRun& run, const std::string& item) {
    return run.gameScene()->itemCtrl->isExistItem(std::uint32_t(itemNo(item)));
}

// The cast result is used at once, so the machine's clip must have a text field child called
// coin_text. The text carries the unit, as in 0円 and 100円.
std::string coinText(S& s) { return dynamic_cast<rt::TextField*>(s.jihanki_mc->getChildByName("coin_text"))->text(); }

// The defaults are the preparation that leads to the clear, so a case names just what it changes.
// The tests fill this by position: {true, true, false, false, true} leaves the door open and takes
// the remaining two from the defaults. A new member belongs at the end, or those lists shift their
// meaning.
struct Prep {
    bool stone = true;
    bool paper = true;
    bool lidTaken = false;
    bool doorClosed = true;
    bool coinIntoMachine = true;  // and the can bought
    bool takeCoin = true;
    bool takePaper = false;  // taken from the holder, not laid
};

// Plays the preparation with real taps and drops from page 0 of a fresh stage, and ends on page 0
// again, where the callers press the go button. The order matters: the coin must be in the panel
// before the machine, and the lid is taken before the paper covers it.
void prepare(scenario::GameRun& run, S& s, const Prep& p) {
    if (p.stone) pickUp(run, "ishi_mc");
    // Three touches of the same bag: the first opens it, the second takes the coin and leaves it
    // open, the third closes it. With takeCoin false the bag is never opened and the coin stays
    // inside.
    if (p.takeCoin) {
        pressOn(run, "sh_mc");
        pickUp(run, "sh_mc");
        pressOn(run, "sh_mc");
    }
    toPage(run, s, 1);
    // This has to come before the paper is laid, since a tap on a papered manhole gives back the
    // paper and leaves the lid where it is.
    if (p.lidTaken) pickUp(run, "manhole_tap");
    // Either flag fetches the paper, but only paper lays it. With paper false and takePaper true
    // it stays in the panel, ready to be dropped during the walk.
    if (p.paper || p.takePaper) {
        pressOn(run, "toilet_mc");
        pickUp(run, "paper_tap");
    }
    if (p.paper) run.run("drop TOILETPAPER @stage.manhole_tap");
    if (p.doorClosed) pressOn(run, "door_mc");
    // Needs takeCoin as well, since the drop uses the coin from the bag. The button press then
    // spends it on the can, so the machine no longer holds a coin when the walk starts.
    if (p.coinIntoMachine) {
        toPage(run, s, 2);
        run.run("drop 100YEN @stage.jihanki_mc");
        pressOn(run, "jihankiBtn_tap");
    }
    toPage(run, s, 0);
}

rt::MovieClip* walker(S& s) { return s.sh_walk_mc; }

}  // namespace

// Each row spoils one part of the preparation and expects the ending that belongs to it, while the
// last row keeps the defaults and reaches the clear. A fresh run per row keeps the cards and flags
// of one ending out of the next.
TEST(Stage13, EachEndingAsTheWalkFindsTheWay) {
    struct Case {
        const char* name;
        Prep prep;
        const char* end;
        int card;
        // The frame of the walk clip at which the ending is settled, well before the end event.
        // Zero means it is not compared: the passer-by ending is settled by frame 43 of another
        // clip, which has its own test below.
        int decidedAtWalkFrame;
    };
    // The card is also the index into the game over flags for 0 to 3, and 4 stands for the clear.
    // In the second row the lid is gone but the paper is laid, so he does not stop and falls at
    // frame 220; in the third the open door lets the ball decide at 222.
    const Case cases[] = {
        {"stone", {false, true, false, true, true}, "EVENT_GAMEOVER", 0, 40},
        {"manhole_with_paper", {true, true, true, true, true}, "EVENT_GAMEOVER", 1, 220},
        {"ball", {true, true, false, false, true}, "EVENT_GAMEOVER", 2, 222},
        {"passer_by", {true, true, false, true, false}, "EVENT_GAMEOVER", 3, 0},
        {"school", {}, "EVENT_CLEAR", 4, 521},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::GameRun run;
        run.startStage(STAGE);
        S& s = run.stage<S>();
        prepare(run, s, c.prep);
        run.shot(std::string(c.name) + "_ready");
        pressOn(run, "susumu_btn");
        EXPECT_EQ(s.shStat, S::SH_STAT_WALK);
        EXPECT_EQ(s.randselStat, S::RANDSEL_STAT_CLOSED);
        // Stays at -1 until a flag is first seen, so a walk that never decides cannot match an
        // expected frame.
        int decidedAt = -1;
        ASSERT_TRUE(scenario::flow::until(run, [&] {
            // The test for a negative value keeps the first frame seen. The flags stay set while
            // the ending plays on, and without it the value would follow the clip to its last
            // frame.
            if (decidedAt < 0 && (std::count(s.toGameOverFlg.begin(), s.toGameOverFlg.end(), true) ||
                                  s.toClearFlg[0]))
                decidedAt = walker(s)->currentFrame();
            return run.endEvents() > 0;
        }, 900));
        EXPECT_EQ(run.endEvent(), c.end);
        // The clear has no game over flag, so card 4 must not be used as an index here.
        if (c.card < 4) {
            EXPECT_TRUE(s.toGameOverFlg[std::size_t(c.card)]);
            EXPECT_FALSE(s.toClearFlg[0]);
        }
        if (c.decidedAtWalkFrame > 0) {
            EXPECT_EQ(decidedAt, c.decidedAtWalkFrame);
        }
        // Nothing after the decision ran a later check of the walk.
        EXPECT_EQ(std::count(s.toGameOverFlg.begin(), s.toGameOverFlg.end(), true) + s.toClearFlg[0], 1);
        run.shot(std::string(c.name) + "_end");
        EXPECT_EQ(run.resultPopup(), c.card == 4 ? "ClearPop" : "GameoverPop");
        EXPECT_EQ(run.endEvents(), 1);
        EXPECT_EQ(run.ownedCardsOfStage(STAGE), (std::vector<int>{c.card}));
    }
}

// Everything is ready except that the paper is in the panel and not on the manhole, which makes
// the walk halt at frame 170. The lid stays in place throughout, so that once he goes on neither
// the manhole nor the door ends the walk.
TEST(Stage13, WithoutThePaperHeWaitsBeforeTheManholeForTheSecondGoButton) {
    scenario::GameRun run;
    run.startStage(STAGE);
    S& s = run.stage<S>();
    pickUp(run, "ishi_mc");
    toPage(run, s, 1);
    pressOn(run, "door_mc");
    pressOn(run, "toilet_mc");
    pickUp(run, "paper_tap");
    toPage(run, s, 0);
    pressOn(run, "susumu_btn");
    // Taps but the go buttons wait while he walks; the door stays closed.
    run.ticks(60);
    pressOn(run, "sh_mc");
    EXPECT_EQ(s.randselStat, S::RANDSEL_STAT_CLOSED);
    // The 60 ticks already run are not counted in this limit of 200.
    ASSERT_TRUE(scenario::flow::until(run, [&] { return s.shStat == S::SH_STAT_STOP; }, 200));
    EXPECT_EQ(walker(s)->currentFrame(), 170);
    EXPECT_FALSE(walker(s)->visible());
    EXPECT_TRUE(s.sh_stop_mc->visible());
    EXPECT_FALSE(s.susumu_btn2->visible());
    run.ticks(30);
    EXPECT_EQ(walker(s)->currentFrame(), 170) << "the stop has no time limit";
    run.shot("waiting");
    // Laid, the second go button shows; taken back, it goes again; laid again, it resumes.
    run.run("drop TOILETPAPER @stage.manhole_tap");
    EXPECT_TRUE(s.paperUseFlg);
    EXPECT_TRUE(s.susumu_btn2->visible());
    // Asks the stage directly to get its yes or no. The lid was never taken here, so there is none
    // in the panel to drop.
    EXPECT_FALSE(s.useItem(itemNo("MANHOLEFUTA"), 1000 - 640, 840));
    pickUp(run, "manhole_tap");
    EXPECT_FALSE(s.paperUseFlg);
    EXPECT_TRUE(s.manholeFutaUseFlg) << "a tap on the manhole gives back the paper, not the lid";
    EXPECT_FALSE(s.susumu_btn2->visible());
    run.run("drop TOILETPAPER @stage.manhole_tap");
    run.shot("paper_laid");
    pressOn(run, "susumu_btn2");
    EXPECT_EQ(s.shStat, S::SH_STAT_WALK);
    run.ticks(1);
    EXPECT_EQ(walker(s)->currentFrame(), 171);
    // Frame 240 lies beyond both the fall at 220 and the ball at 222, so still walking here means
    // both checks were passed.
    ASSERT_TRUE(scenario::flow::until(run, [&] { return walker(s)->currentFrame() >= 240; }, 100));
    EXPECT_EQ(s.shStat, S::SH_STAT_WALK) << "the lid was in place and the door closed";
    run.shot("past_the_door");
}

TEST(Stage13, DropsWhileHeWalksCountForTheChecksAhead) {
    scenario::GameRun run;
    run.startStage(STAGE);
    S& s = run.stage<S>();
    // The lid taken and the paper only in the panel.
    prepare(run, s, {true, false, true, true, true, true, true});
    // At this point the manhole is open and uncovered, and the paper is the one thing left to lay.
    pressOn(run, "susumu_btn");
    // Frame 150 is past the start of the walk but ahead of the stop at 170 and the fall at 220, so
    // the drop has to count for both.
    ASSERT_TRUE(scenario::flow::until(run, [&] { return walker(s)->currentFrame() >= 150; }, 200));
    run.run("drop TOILETPAPER @stage.manhole_tap");
    EXPECT_TRUE(s.paperUseFlg);
    // The lid cannot go back under the paper; the walk would fall.
    EXPECT_FALSE(s.useItem(itemNo("MANHOLEFUTA"), 1000 - 640, 840));
    // Waits for any state other than walking, so a wrong stop at 170 would also end the wait and
    // then fail the next line instead of running into the limit.
    ASSERT_TRUE(scenario::flow::until(run, [&] { return s.shStat != S::SH_STAT_WALK; }, 120));
    EXPECT_EQ(s.shStat, S::SH_STAT_FALL) << "no stop at 170 with the paper laid while walking";
    EXPECT_EQ(s.paperline_mc->currentLabel(), "FRAME_FALL");
    EXPECT_TRUE(s.toGameOverFlg[1]);
    run.ticks(30);
    run.shot("fall_with_paper");
}

TEST(Stage13, TheLidPutBackWhileWalkingAndTheClosedDoorLetHimPass) {
    scenario::GameRun run;
    run.startStage(STAGE);
    S& s = run.stage<S>();
    prepare(run, s, {true, true, false, true, true});
    toPage(run, s, 1);
    // The paper back in the panel and the lid taken: both to be laid while he walks.
    pickUp(run, "manhole_tap");
    // The same target is tapped twice on purpose: the first tap returns the paper laid by the
    // preparation, and the second takes the lid now uncovered.
    pickUp(run, "manhole_tap");
    EXPECT_TRUE(s.manholeFutaGetFlg);
    toPage(run, s, 0);
    pressOn(run, "susumu_btn");
    ASSERT_TRUE(scenario::flow::until(run, [&] { return walker(s)->currentFrame() >= 150; }, 200));
    // The lid must go first, because it is refused once the paper lies on the manhole.
    run.run("drop MANHOLEFUTA @stage.manhole_tap\ndrop TOILETPAPER @stage.manhole_tap");
    EXPECT_TRUE(s.manholeFutaUseFlg);
    EXPECT_TRUE(s.paperUseFlg);
    EXPECT_TRUE(s.susumu_btn2->visible()) << "laid after the first go, the paper shows the second button";
    run.run("mark");
    // The ball is decided at frame 222, so by 232 its sound has been played and a hit would
    // already have changed the walking state.
    ASSERT_TRUE(scenario::flow::until(run, [&] { return walker(s)->currentFrame() >= 232; }, 120));
    run.run("expect sound op=play asset=BoyonSound");
    EXPECT_EQ(s.shStat, S::SH_STAT_WALK);
    EXPECT_FALSE(s.ball_mc->visible());
    ASSERT_TRUE(scenario::flow::until(run, [&] { return run.endEvents() > 0; }, 400));
    EXPECT_EQ(run.endEvent(), "EVENT_CLEAR");
}

TEST(Stage13, TheBagTheCoinAndTheVendingMachine) {
    scenario::GameRun run;
    run.startStage(STAGE);
    S& s = run.stage<S>();
    toPage(run, s, 2);
    EXPECT_EQ(coinText(s), "0円");
    pressOn(run, "jihankiBtn_tap");
    EXPECT_EQ(s.jihankiStat, S::JIHANKI_STAT_STANDBY) << "no coin, no can";
    toPage(run, s, 0);
    pressOn(run, "sh_mc");
    EXPECT_EQ(s.randselStat, S::RANDSEL_STAT_OPENED);
    EXPECT_EQ(s.sh_mc->currentLabel(), "FRAME_OPENED");
    // A full panel leaves the coin in the bag to be taken later.
    for (int i = 0; i < 5; ++i) run.gameScene()->registGetItem(itemNo("ISHI"), true);
    // Five stones fill the panel, so no item arrives and there is no popup to close. This is why
    // the tap is sent directly and followed by a plain wait.
    run.run("tap @stage.sh_mc\nwait 30");
    EXPECT_FALSE(s.coinGetFlg);
    EXPECT_EQ(s.randselStat, S::RANDSEL_STAT_OPENED);
    // The stones were registered five times under one number, so the removal is repeated as often
    // to make room for the coin.
    for (int i = 0; i < 5; ++i) run.gameScene()->itemCtrl->_del(std::uint32_t(itemNo("ISHI")));
    run.ticks(10);
    pickUp(run, "sh_mc");
    EXPECT_TRUE(s.coinGetFlg);
    EXPECT_TRUE(holds(run, "100YEN"));
    EXPECT_EQ(s.randselStat, S::RANDSEL_STAT_OPENED);
    pressOn(run, "sh_mc");
    EXPECT_EQ(s.randselStat, S::RANDSEL_STAT_CLOSED);
    toPage(run, s, 2);
    run.run("drop 100YEN @stage.jihanki_mc");
    EXPECT_FALSE(holds(run, "100YEN"));
    EXPECT_EQ(s.jihankiStat, S::JIHANKI_STAT_BUYABLE);
    EXPECT_EQ(coinText(s), "100円");
    run.shot("coin_in");
    pressOn(run, "jihankiBtn_tap");
    EXPECT_EQ(s.jihankiStat, S::JIHANKI_STAT_URIKIRE);
    EXPECT_EQ(coinText(s), "0円");
    EXPECT_TRUE(s.canJuiceBuyFlg);
    // A second press after the sale must change nothing: the machine stays sold out and does not
    // fall back to standby, although its coin text reads 0円 again.
    pressOn(run, "jihankiBtn_tap");
    EXPECT_EQ(s.jihankiStat, S::JIHANKI_STAT_URIKIRE);
    run.ticks(10);
    run.shot("sold_out");
    // Buying and taking are separate steps with separate flags. The button drops the can, and the
    // tap on the machine's door moves it to the panel and hides it in the clip.
    pickUp(run, "jihankiDoor_tap");
    EXPECT_TRUE(s.canJuiceGetFlg);
    EXPECT_FALSE(s.jihanki_mc->getChildByName("canjuice_mc")->visible());
    // The can and the stone have no use here.
    EXPECT_FALSE(s.useItem(itemNo("CANJUICE"), 1500 - 1280, 500));
}

// Both rounds leave the coin out of the machine, which brings on the passer-by. They differ in
// where the coin is, in the bag or in the panel, and this changes the pictures in the clip but not
// the ending.
TEST(Stage13, ThePasserBySequenceDecidesOnlyAtTheKindClipsFrame43) {
    for (bool coinTaken : {false, true}) {
        SCOPED_TRACE(coinTaken ? "coin taken" : "coin in the bag");
        scenario::GameRun run;
        run.startStage(STAGE);
        S& s = run.stage<S>();
        prepare(run, s, {true, true, false, true, false, coinTaken});
        EXPECT_EQ(s.coinGetFlg, coinTaken);
        pressOn(run, "susumu_btn");
        ASSERT_TRUE(scenario::flow::until(run, [&] { return s.shStat == S::SH_STAT_KIND; }, 500));
        // Reaching this state does not yet settle the ending; the flag must still be clear here
        // for the check at frame 43 to prove anything.
        EXPECT_FALSE(std::count(s.toGameOverFlg.begin(), s.toGameOverFlg.end(), true));
        ASSERT_TRUE(scenario::flow::until(run, [&] { return s.sh_kind_mc->currentFrame() == 43; }, 60));
        EXPECT_TRUE(s.toGameOverFlg[3]);
        EXPECT_FALSE(s.hito2_mc->visible());
        ASSERT_TRUE(scenario::flow::until(run, [&] { return s.sh_kind_mc->currentFrame() == 90; }, 60));
        // The coin and its effect are shown at frame 90 only if the coin was left in the bag, so
        // both must be the opposite of coinTaken.
        EXPECT_EQ(s.sh_kind_mc->getChildByName("coin_mc")->visible(), !coinTaken);
        EXPECT_EQ(s.sh_kind_mc->getChildByName("eff_mc")->visible(), !coinTaken);
        run.shot(coinTaken ? "kind_without_coin" : "kind_with_coin");
        ASSERT_TRUE(scenario::flow::until(run, [&] { return run.endEvents() > 0; }, 60));
        EXPECT_EQ(s.sh_kind_mc->currentFrame(), 106);
    }
}
