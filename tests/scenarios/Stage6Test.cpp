// The banana-peel prank played through the whole game: each of the four endings as the go
// press decides it from the peel's place and the pit's fill, and the handling before it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "play/GameScene.h"
#include "play/ItemCtrl.h"
#include "app/Main.h"
#include "ScenarioSupport.h"
#include "lib/Pro.h"
#include "pomlastage/PomlaStage6.h"

namespace {

using S = PomlaStage6;

// Looks the peel's item number up by name in the running game, so call it only after startStage
// has run, as both callers do.
int peelNo() { return Main::getInstance()->pro->getItemNo(rt::Value(std::string("BANANAKAWA"))); }

void closeItemPopup(scenario::GameRun& run) {
    run.run(scenario::CLOSE_ITEM_POPUP);
}

// Sends the taps one by one, each as its own press and release, because the pit counts single
// taps. Callers keep the number within what the pit takes.
void fillPit(scenario::GameRun& run, int taps) {
    for (int i = 0; i < taps; ++i) run.run("tap @stage.ana_mc");
}

// What the player does before the go press, as runner lines.
enum class Peel { Spot1, TakenAndLaidBack, Panel, Spot2 };

// The peel starts on spot 1, so Spot1 needs no action. Each other place begins with picking it up
// and closing the popup; Panel matches neither drop and so leaves the peel in the panel.
void placePeel(scenario::GameRun& run, Peel peel) {
    if (peel == Peel::Spot1) return;
    run.run("tap @stage.banana_mc");
    closeItemPopup(run);
    if (peel == Peel::TakenAndLaidBack) run.run("drop BANANAKAWA @stage.itemUse_area");
    if (peel == Peel::Spot2) run.run("drop BANANAKAWA @stage.itemUse_area2");
}

}  // namespace

// Every case plays a new game, so the saved cards can be compared with a list holding just that
// ending's card.
TEST(Stage6, TheGoPressDecidesFromThePeelAndThePit) {
    struct Case {
        const char* name;
        Peel peel;
        int pitTaps;
        const char* end;
        int card;
        int finalShStat;
        int friends;
        int framesToEnd;  // stage frames from the press to the end event
    };
    // A peel on spot 1 loses whatever the pit's fill, shown with 0 and with 3 taps. With the peel
    // elsewhere the fill decides: 2 taps leave the pit open and lose, 3 clear. The peel's place
    // then only picks between cards 1 and 2 while the pit is open.
    const Case cases[] = {
        {"nothing_done", Peel::Spot1, 0, "EVENT_GAMEOVER", 0, S::SH_STAT_KOROBU, S::AKIRA_STAT_SEIKOU, 22},
        {"pit_filled_peel_on_spot1", Peel::Spot1, 3, "EVENT_GAMEOVER", 0, S::SH_STAT_KOROBU, S::AKIRA_STAT_SEIKOU, 22},
        {"peel_laid_back", Peel::TakenAndLaidBack, 3, "EVENT_GAMEOVER", 0, S::SH_STAT_KOROBU, S::AKIRA_STAT_SEIKOU, 22},
        {"pit_open_peel_in_panel", Peel::Panel, 2, "EVENT_GAMEOVER", 1, S::SH_STAT_OCHI, S::AKIRA_STAT_SEIKOU, 33},
        {"pit_open_peel_on_spot2", Peel::Spot2, 2, "EVENT_GAMEOVER", 2, S::SH_STAT_OCHI_BANANA2, S::AKIRA_STAT_SEIKOU, 76},
        {"pit_filled_peel_in_panel", Peel::Panel, 3, "EVENT_CLEAR", 3, S::SH_STAT_CLEAR, S::AKIRA_STAT_SHIPPAI, 78},
        {"pit_filled_peel_on_spot2", Peel::Spot2, 4, "EVENT_CLEAR", 3, S::SH_STAT_CLEAR, S::AKIRA_STAT_SHIPPAI, 78},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::GameRun run;
        run.startStage(6);
        S& s = run.stage<S>();
        run.run("until @stage.susumu_btn max 60");
        placePeel(run, c.peel);
        // Taps beyond the maximum are held back here, so that the surplus one can be checked by
        // itself below.
        fillPit(run, std::min(c.pitTaps, S::ANA_TAP_CNT_MAX));
        if (c.pitTaps > S::ANA_TAP_CNT_MAX) {
            // A tap on the filled pit changes nothing and is silent.
            run.run("mark\ntap @stage.ana_mc\nexpect-not sound op=play asset=SandSound");
            // The pit's frame runs one ahead of its tap count: three taps show frame 4, and the
            // fourth leaves it there.
            EXPECT_EQ(s.ana_mc->currentFrame(), 4);
        }
        EXPECT_EQ(s.anaTapCnt, std::min(c.pitTaps, S::ANA_TAP_CNT_MAX));
        run.shot(std::string(c.name) + "_before");
        // A press without its release uses up no stage frame, so the count to the end starts
        // exactly here. The release waits until the end event has been checked.
        run.run("press @stage.susumu_btn");
        EXPECT_TRUE(s.susumuStartFlg);
        EXPECT_FALSE(s.susumu_btn->visible());
        // The end comes from the staging's clip, a fixed number of stage frames later.
        run.ticks(c.framesToEnd - 1);
        // The two checks pin the exact frame: with 22 frames to the end, nothing may have come
        // after 21 ticks and the event must come on the next.
        EXPECT_EQ(run.endEvents(), 0);
        run.ticks(1);
        EXPECT_EQ(run.endEvent(), c.end);
        run.run("release");
        run.ticks(4);
        run.shot(std::string(c.name) + "_end");
        EXPECT_EQ(s.shStat, c.finalShStat);
        EXPECT_EQ(s.akiraStat, c.friends);
        EXPECT_EQ(s.yutoStat, c.friends);
        EXPECT_EQ(run.resultPopup(), std::string(c.end) == "EVENT_CLEAR" ? "ClearPop" : "GameoverPop");
        // Still a single end event after the release and four more frames.
        EXPECT_EQ(run.endEvents(), 1);
        EXPECT_EQ(run.ownedCardsOfStage(6), (std::vector<int>{c.card}));
    }
}

TEST(Stage6, TheGoButtonShowsOnceTheHeroHasStopped) {
    scenario::GameRun run;
    run.startStage(6);
    S& s = run.stage<S>();
    EXPECT_FALSE(s.susumu_btn->visible());
    // The peel and the pit can be handled before it.
    run.run("mark\ntap @stage.ana_mc\nexpect sound op=play asset=SandSound");
    EXPECT_EQ(s.anaTapCnt, 1);
    EXPECT_EQ(s.ana_mc->currentFrame(), 2);
    run.run("until @stage.susumu_btn max 60");
    // The wait stops when the button shows, so this ties its appearance to the hero's frame 41.
    EXPECT_EQ(s.sh_mc->currentFrame(), 41);
}

TEST(Stage6, OnlyTheGoButtonDarkensWhilePressed) {
    scenario::GameRun run;
    run.startStage(6);
    S& s = run.stage<S>();
    run.run("press @stage.ana_mc");
    // A multiplier of 1.0 leaves the colour as it is; below 1.0 it darkens. The pit reacts to taps
    // too, yet keeps its colour.
    EXPECT_DOUBLE_EQ(s.ana_mc->colorTransform().redMultiplier, 1.0);
    run.run("release\nuntil @stage.susumu_btn max 60\npress @stage.susumu_btn");
    EXPECT_LT(s.susumu_btn->colorTransform().redMultiplier, 1.0);
    run.run("release");
}

TEST(Stage6, PeelDropsAndTheOverlap) {
    scenario::GameRun run;
    run.startStage(6);
    S& s = run.stage<S>();
    const int peel = peelNo();
    run.run("tap @stage.banana_mc");
    closeItemPopup(run);
    EXPECT_TRUE(s.bananaHaveFlg);
    // While the peel is in the panel it lies on no spot, so the target is null.
    EXPECT_EQ(s.bananaTarget, nullptr);
    EXPECT_FALSE(s.banana_mc->visible());
    // Outside both areas: refused; in the overlap: spot 2; the wrong item: refused.
    EXPECT_FALSE(s.useItem(peel, 5, 5));
    rt::Rectangle a1 = s.itemUse_area->getBounds(&s), a2 = s.itemUse_area2->getBounds(&s);
    // The point computed next lies in both areas only if spot 2 begins left of spot 1's right
    // edge, so the test stops here otherwise.
    ASSERT_LT(a2.x, a1.x + a1.width);
    // Halfway between spot 2's left edge and spot 1's right edge: edges at 160 and 180 would give
    // 170.
    const int overlapX = int((a2.x + a1.x + a1.width) / 2), midY = int(a1.y + a1.height / 2);
    // Same point as the accepted drop below, so only the item number can cause the refusal. It
    // goes first because an accepted drop lays the peel down.
    EXPECT_FALSE(s.useItem(peel + 100, overlapX, midY));
    EXPECT_TRUE(s.useItem(peel, overlapX, midY));
    EXPECT_EQ(s.bananaTarget, s.itemUse_area2);
    EXPECT_TRUE(s.banana_mc2->visible());
    EXPECT_FALSE(s.bananaHaveFlg);
    // Picked up again from spot 2 and laid on spot 1 with a real drag.
    run.run("tap @stage.banana_mc2");
    closeItemPopup(run);
    EXPECT_FALSE(s.banana_mc2->visible());
    run.run("drop BANANAKAWA @stage.itemUse_area");
    EXPECT_EQ(s.bananaTarget, s.itemUse_area);
    EXPECT_TRUE(s.banana_mc->visible());
}

TEST(Stage6, NothingMovesAfterTheGoPress) {
    scenario::GameRun run;
    run.startStage(6);
    S& s = run.stage<S>();
    run.run("tap @stage.banana_mc");
    closeItemPopup(run);
    run.run("until @stage.susumu_btn max 60\n"
            "press @stage.susumu_btn\nrelease");
    // The checks below mean something only if the press really set the hero walking.
    ASSERT_EQ(s.shStat, S::SH_STAT_WALKTO_ANA);
    run.run("tap @stage.ana_mc");
    EXPECT_EQ(s.anaTapCnt, 0);
    rt::Rectangle a1 = s.itemUse_area->getBounds(&s);
    // The centre of spot 1, with the peel in hand, so the go press is what makes this drop fail.
    EXPECT_FALSE(s.useItem(peelNo(), int(a1.x + a1.width / 2), int(a1.y + a1.height / 2)));
    // The refused drop uses nothing up: the peel keeps its place in the panel and still counts as
    // held.
    EXPECT_EQ(run.gameScene()->itemCtrl->getItemNoFromIconNo(0), peelNo());
    EXPECT_TRUE(s.bananaHaveFlg);
}
