// The shrine played through the whole game: the hero walking to the page shown, the chain
// from the shrine's doors to the good-luck fortune, the fortune box's endings, and the rack of
// tied fortunes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScenarioSupport.h"
#include "StagePlay.h"
#include "app/Main.h"
#include "core/Value.h"
#include "lib/Pro.h"
#include "play/GameScene.h"
#include "play/ItemCtrl.h"
#include "pomlastage/PomlaStage16.h"
#include "system/MyClickManager.h"

namespace {

using S = PomlaStage16;
constexpr int STAGE = 16;
using scenario::CLOSE_ITEM_POPUP;

struct Stage16Play : scenario::StagePlay<S> {
    Stage16Play() : StagePlay(STAGE) {}
    template <class F>
    void until(F done, int max = 300) {
        ASSERT_TRUE(scenario::flow::until(run, done, max));
    }


    // The page arrow, then the hero's walk and the scroll until both have come to rest.
    void toPage(int page) {
        run.run(page < 0 ? "tap @scene.left_btn" : "tap @scene.right_btn");
        const int standing = page < 0 ? S::SH_STAT_STANDBY2 : S::SH_STAT_STANDBY1;
        until([&] { return stage->shStat == standing && arrowsShown(); });
    }

    // From the start, up to the key in the panel and the hero back on page 0.
    void ringForTheKey() {
        toPage(-1);
        press("door_right_mc");
        until([&] { return stage->doorStat == S::DOOR_STAT_OPENED; });
        drop(S::ITEM_100YEN, "saisenbako_mc");
        until([&] { return stage->himoStat == S::HIMO_STAT_OPENED; });
        press("himo_mc");
        until([&] { return stage->key_fall_mc->currentFrame() == 17; });
        take("key_fall_mc");
        toPage(0);
    }
    void openTheBox() {
        drop(S::ITEM_KEY, "mikujibako_itemArea");
        ASSERT_EQ(stage->mikujibakoDoorStat, S::MIKUJIBAKO_DOOR_STAT_OPEN);
    }
    void jumpForTheCoin() {
        press("sh_mc");
        until([&] { return stage->coin1_fall_mc->currentFrame() == 17; });
        take("coin1_fall_mc");
    }
};

}  // namespace

// ---- Every ending

TEST(Stage16, TheFortuneFromTheBoxEndsTheStage) {
    enum class Way { StartingCoin, SwitchAfterTheCoin, SwitchBeforeTheCoin };
    struct Case {
        const char* name;
        Way way;
        const char* end;
        std::vector<int> cards;
        int mood;
        const char* moodLabel;
    };
    const Case cases[] = {
        {"starting_coin_in_the_box", Way::StartingCoin, "EVENT_GAMEOVER", {0}, S::SH_MOOD_STAT_BAD1, "FRAME_BAD1"},
        // The box decides the fortune as the coin goes in.
        {"switch_turned_after_the_coin", Way::SwitchAfterTheCoin, "EVENT_GAMEOVER", {0}, S::SH_MOOD_STAT_BAD1, "FRAME_BAD1"},
        {"switch_turned_before_the_coin", Way::SwitchBeforeTheCoin, "EVENT_CLEAR", {1}, S::SH_MOOD_STAT_CLEAR, "FRAME_CLEAR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage16Play play;
        S& s = *play.stage;
        // The hero's own coin is there from the start, without popup or sound.
        EXPECT_EQ(play.held(S::ITEM_100YEN), 1);
        play.run.run("expect-not sound op=play asset=ItemSound");
        if (c.way != Way::StartingCoin) {
            play.ringForTheKey();
            play.openTheBox();
            play.run.shot(std::string(c.name) + "_box_open");
            if (c.way == Way::SwitchBeforeTheCoin) play.press("mikujibako_mc.ctrl_mc");
            play.jumpForTheCoin();
        }
        play.drop(S::ITEM_100YEN, "mikujibako_itemArea");
        ASSERT_EQ(s.mikujibakoStat, S::MIKUJIBAKO_STAT_MIKUJI);
        if (c.way == Way::SwitchAfterTheCoin) play.press("mikujibako_mc.ctrl_mc");
        EXPECT_EQ(s.omikuji_mc->currentLabel(), c.way == Way::SwitchBeforeTheCoin ? "FRAME_DAIKICHI" : "FRAME_DAIKYOU");
        play.run.shot(std::string(c.name) + "_fortune");

        play.run.run("press @stage.mikuji_tap\nrelease\nuntil @popup:ItemGetPop..close_btn max 100\nwait 20");
        EXPECT_TRUE(play.decided());
        EXPECT_EQ(s.shMoodStat, c.mood);
        EXPECT_EQ(s.mikujibakoStat, S::MIKUJIBAKO_STAT_STANDBY);
        EXPECT_EQ(play.run.endEvents(), 0) << "the stage waits under the item popup";
        play.run.run("tap @popup:ItemGetPop..close_btn");
        play.until([&] { return play.run.endEvents() > 0; }, 60);
        EXPECT_EQ(play.run.endEvent(), c.end);
        EXPECT_EQ(s.shIn()->currentLabel(), c.moodLabel);

        // After the end the taps keep their own conditions: the switch still turns, the
        // hero no longer jumps, and the box holds no fortune.
        const int mode = s.mikujibakoMode;
        if (c.way != Way::StartingCoin) {
            play.press("mikujibako_mc.ctrl_mc");
            EXPECT_NE(s.mikujibakoMode, mode);
        }
        play.press("sh_mc");
        EXPECT_FALSE(s.shJumpFlg);
        play.run.ticks(4);
        play.run.shot(std::string(c.name) + "_end");
        EXPECT_EQ(play.run.resultPopup(), std::string(c.end) == "EVENT_CLEAR" ? "ClearPop" : "GameoverPop");
        EXPECT_EQ(play.run.endEvents(), 1);
        EXPECT_EQ(play.run.ownedCardsOfStage(STAGE), c.cards);
    }
}

// ---- The walk to the page shown

TEST(Stage16, TheHeroWalksToThePageShownAndTurnsBackFromTheFarPlace) {
    Stage16Play play;
    S& s = *play.stage;
    ASSERT_LT(s.shStdX2, s.shStdX1);
    play.run.run("tap @scene.left_btn");
    EXPECT_EQ(play.run.gameScene()->stageMoveNo(), -1);
    play.run.ticks(1);
    EXPECT_EQ(s.shStat, S::SH_STAT_MOVE_LEFT);
    EXPECT_EQ(s.sh_mc->x(), s.shStdX1);
    EXPECT_EQ(s.shIn()->currentLabel(), "FRAME_WALK");
    EXPECT_EQ(s.shFigure()->scaleX(), 1);
    play.run.ticks(3);
    EXPECT_EQ(s.sh_mc->x(), s.shStdX1 - 3 * S::SH_MOVE_SPEED);
    play.run.shot("walking_left");
    const int steps = (s.shStdX1 - s.shStdX2) / S::SH_MOVE_SPEED + 1;  // the first step past the place
    play.run.ticks(steps - 4);
    EXPECT_EQ(s.shStat, S::SH_STAT_MOVE_LEFT);
    play.run.ticks(1);
    EXPECT_EQ(s.shStat, S::SH_STAT_STANDBY2);
    EXPECT_EQ(s.sh_mc->x(), s.shStdX2);
    EXPECT_EQ(s.shIn()->currentLabel(), "FRAME_DEFAULT");
    play.until([&] { return play.arrowsShown(); });
    play.run.shot("page_minus_1");

    // Turned back halfway, the walk to the right starts again from the far place.
    play.run.run("tap @scene.right_btn\nwait 6");
    ASSERT_EQ(s.shStat, S::SH_STAT_MOVE_RIGHT);
    EXPECT_EQ(s.shFigure()->scaleX(), -1);
    EXPECT_EQ(s.sh_mc->x(), s.shStdX2 + 5 * S::SH_MOVE_SPEED);
    play.until([&] { return play.run.gameScene()->left_btn->visible(); });
    ASSERT_EQ(s.shStat, S::SH_STAT_MOVE_RIGHT);
    play.run.run("tap @scene.left_btn\nwait 1");
    EXPECT_EQ(s.shStat, S::SH_STAT_MOVE_LEFT);
    EXPECT_EQ(s.sh_mc->x(), s.shStdX1);
    EXPECT_EQ(s.shFigure()->scaleX(), 1);
    play.until([&] { return s.shStat == S::SH_STAT_STANDBY2; });

    // A step that lands on the standing place exactly does not end the walk; the next one does.
    s.setShStat(S::SH_STAT_MOVE_RIGHT);
    s.sh_mc->setX(s.shStdX1 - S::SH_MOVE_SPEED);
    s.prevStageMoveNo = play.run.gameScene()->stageMoveNo();
    play.run.ticks(1);
    EXPECT_EQ(s.sh_mc->x(), s.shStdX1);
    EXPECT_EQ(s.shStat, S::SH_STAT_MOVE_RIGHT);
    play.run.ticks(1);
    EXPECT_EQ(s.shStat, S::SH_STAT_STANDBY1);
}

// ---- The jump and the second coin

TEST(Stage16, OnlyTheFirstJumpDropsTheCoinWhereTheHeroStands) {
    Stage16Play play;
    S& s = *play.stage;
    play.toPage(-1);
    EXPECT_EQ(s.coin1_fall_mc->x(), s.shStdX2 + s.coinSoutaiShPosX);
    play.run.run("mark");
    play.press("sh_mc");
    EXPECT_TRUE(s.shJumpFlg);
    EXPECT_FALSE(play.arrowsShown());
    EXPECT_TRUE(s.coin1_fall_mc->visible());
    play.run.run("expect sound op=play asset=CoinSound");
    // The arrows come back at the jump's frame 7, and a press before it does nothing.
    play.run.ticks(4);
    EXPECT_EQ(s.sh_mc->currentFrame(), 6);
    EXPECT_FALSE(play.arrowsShown());
    play.press("sh_mc");
    EXPECT_EQ(s.shJumpCnt, 1);
    play.run.shot("jump");
    play.run.ticks(1);
    EXPECT_FALSE(s.shJumpFlg);
    EXPECT_TRUE(play.arrowsShown());
    // Before it lands the coin takes no press.
    play.press("coin1_fall_mc");
    EXPECT_FALSE(s.coin1HaveFlg);
    play.until([&] { return s.coin1_fall_mc->currentFrame() == 17 && !s.sh_mc->isPlaying(); });
    play.run.shot("coin_landed");

    play.run.run("mark");
    play.press("sh_mc");
    EXPECT_EQ(s.shJumpCnt, 2);
    play.run.ticks(12);
    play.run.run("expect-not sound op=play asset=CoinSound");
    EXPECT_EQ(s.coin1_fall_mc->currentFrame(), 17);
    play.take("coin1_fall_mc");
    EXPECT_TRUE(s.coin1HaveFlg);
    EXPECT_FALSE(s.coin1_fall_mc->visible());
    EXPECT_EQ(play.held(S::ITEM_100YEN), 2);
    // Fallen, the coin no longer follows the hero's standing place.
    play.toPage(0);
    EXPECT_EQ(s.coin1_fall_mc->x(), s.shStdX2 + s.coinSoutaiShPosX);
}

// ---- The shrine: doors, offering, rope and bell

TEST(Stage16, TheOfferingWaitsForOpenDoorsAndTheBellRingsOnce) {
    Stage16Play play;
    S& s = *play.stage;
    play.jumpForTheCoin();  // a second coin, to try a second offering
    play.toPage(-1);
    play.drop(S::ITEM_100YEN, "saisenbako_mc");
    EXPECT_EQ(play.held(S::ITEM_100YEN), 2) << "doors closed";
    play.run.run("mark");
    play.press("door_left_mc");
    EXPECT_EQ(s.doorStat, S::DOOR_STAT_OPENING);
    play.run.run("expect sound op=play asset=FusumaOpenSound");
    play.press("door_right_mc");
    EXPECT_EQ(s.doorStat, S::DOOR_STAT_OPENING) << "the doors do not answer while they slide";
    play.drop(S::ITEM_100YEN, "saisenbako_mc");
    EXPECT_EQ(play.held(S::ITEM_100YEN), 2) << "doors still opening";
    play.until([&] { return s.doorStat == S::DOOR_STAT_OPENED; });
    EXPECT_EQ(s.door_right_mc->currentFrame(), 13);
    EXPECT_EQ(s.door_left_mc->currentFrame(), 13);
    play.run.shot("doors_open");

    play.run.run("mark");
    play.drop(S::ITEM_100YEN, "saisenbako_mc");
    EXPECT_EQ(play.held(S::ITEM_100YEN), 1);
    EXPECT_TRUE(s.saisenEnterFlg);
    EXPECT_EQ(s.himoStat, S::HIMO_STAT_OPENING);
    play.run.run("expect sound op=play asset=Coin2Sound");
    play.drop(S::ITEM_100YEN, "saisenbako_mc");
    EXPECT_EQ(play.held(S::ITEM_100YEN), 1) << "one offering only";
    play.press("door_right_mc");
    EXPECT_EQ(s.doorStat, S::DOOR_STAT_OPENED) << "after the offering the doors no longer answer";
    // The rope answers only once it hangs fully down.
    play.press("himo_mc");
    EXPECT_EQ(s.shStat, S::SH_STAT_STANDBY2);
    play.until([&] { return s.himoStat == S::HIMO_STAT_OPENED; });
    EXPECT_EQ(s.himo_mc->currentLabel(), "FRAME_OPENED");
    play.run.shot("rope_down");

    // ... and only to the hero standing on page -1: not while he walks back to it.
    play.toPage(0);
    play.run.run("tap @scene.left_btn\nwait 8");
    ASSERT_EQ(s.shStat, S::SH_STAT_MOVE_LEFT);
    play.press("himo_mc");
    EXPECT_EQ(s.shStat, S::SH_STAT_MOVE_LEFT);
    play.until([&] { return s.shStat == S::SH_STAT_STANDBY2 && play.arrowsShown(); });

    play.run.run("mark");
    play.press("himo_mc");
    EXPECT_EQ(s.shStat, S::SH_STAT_HIMO);
    EXPECT_EQ(s.suzuStat, S::SUZU_STAT_SHAKE);
    EXPECT_FALSE(s.himo_mc->visible());
    EXPECT_TRUE(s.sh_himo_mc->visible());
    EXPECT_FALSE(play.arrowsShown());
    play.run.run("expect sound op=play asset=Bell2Sound");
    play.run.ticks(10);
    play.run.shot("ringing");
    play.run.run("mark");
    play.until([&] { return s.shStat == S::SH_STAT_STANDBY2; });
    EXPECT_EQ(s.sh_himo_mc->currentFrame(), 30);
    EXPECT_EQ(s.himoStat, S::HIMO_STAT_CLOSING);
    EXPECT_EQ(s.suzuStat, S::SUZU_STAT_STOP);
    EXPECT_EQ(s.doorStat, S::DOOR_STAT_CLOSING);
    EXPECT_TRUE(play.arrowsShown());
    EXPECT_TRUE(s.key_fall_mc->visible());
    play.press("key_fall_mc");
    EXPECT_EQ(play.held(S::ITEM_KEY), 0) << "a falling key takes no press";
    play.until([&] { return s.key_fall_mc->currentFrame() == 17; });
    play.run.run("expect sound op=play asset=MetalSound\nexpect sound op=play asset=FusumaCloseSound");
    play.until([&] { return s.doorStat == S::DOOR_STAT_CLOSED && s.himoStat == S::HIMO_STAT_CLOSED; });
    EXPECT_FALSE(s.himo_mc->visible());
    play.run.shot("key_landed");

    // The doors stay closed and the rope up: the bell rings once.
    play.press("door_left_mc");
    EXPECT_EQ(s.doorStat, S::DOOR_STAT_CLOSED);
    play.take("key_fall_mc");
    EXPECT_EQ(play.held(S::ITEM_KEY), 1);
    EXPECT_FALSE(s.key_fall_mc->visible());
    EXPECT_FALSE(s.himo_mc->visible());
}

// ---- The fortune box and the rack

TEST(Stage16, TheRackTiesBackTheLowestTakenFortuneAndAFullPanelLeavesTheBoxFortune) {
    Stage16Play play;
    S& s = *play.stage;
    const rt::Rectangle rack = s.musubisaku_mc->getBounds(s.parent());
    const int rackX = int(rack.x + rack.width / 2), rackY = int(rack.y + rack.height / 2);
    EXPECT_FALSE(s.useItem(play.item(S::ITEM_MIKUJI_DAIKYO), rackX, rackY)) << "none taken: nothing to tie back";

    play.jumpForTheCoin();
    play.drop(S::ITEM_100YEN, "mikujibako_itemArea");
    ASSERT_EQ(s.mikujibakoStat, S::MIKUJIBAKO_STAT_MIKUJI);
    play.drop(S::ITEM_100YEN, "mikujibako_itemArea");
    EXPECT_EQ(play.held(S::ITEM_100YEN), 1) << "a waiting fortune refuses the coin";

    for (int i : {3, 0, 7, 12}) play.take("musubi" + std::to_string(i));
    EXPECT_EQ(play.heldCount(), 5);
    EXPECT_FALSE(s.musubiArray[12]->visible());
    play.run.shot("rack_taken");
    play.press("musubi5");
    EXPECT_FALSE(s.musubiHaveFlg[5]) << "a full panel takes nothing";
    EXPECT_TRUE(s.musubiArray[5]->visible());
    play.press("mikuji_tap");
    EXPECT_FALSE(play.decided());
    EXPECT_EQ(s.mikujibakoStat, S::MIKUJIBAKO_STAT_MIKUJI) << "the fortune keeps waiting";
    EXPECT_TRUE(play.run.gameScene()->itemMax_mc->visible());

    // Tied back, lowest number first, whichever was taken last.
    play.drop(S::ITEM_MIKUJI_DAIKYO, "musubisaku_mc");
    EXPECT_TRUE(s.musubiArray[0]->visible());
    EXPECT_FALSE(s.musubiHaveFlg[0]);
    EXPECT_TRUE(s.musubiHaveFlg[3]);
    play.drop(S::ITEM_MIKUJI_DAIKYO, "musubisaku_mc");
    EXPECT_TRUE(s.musubiArray[3]->visible());
    EXPECT_EQ(play.heldCount(), 3);
    // Taking rack fortunes decides nothing; the box's bad-luck fortune does.
    play.take("mikuji_tap");
    EXPECT_TRUE(s.toGameOverFlg[0]);
    play.until([&] { return play.run.endEvents() > 0; }, 10);
    EXPECT_EQ(play.run.endEvent(), "EVENT_GAMEOVER");
}

// A press on the rack reaches its handler with the tag of the object pressed: a member's own
// child (no tag, read as 0) or a stray tag takes no fortune.
TEST(Stage16, ARackPressOnAnythingButATaggedFortuneTakesNothing) {
    Stage16Play play;
    S& s = *play.stage;
    MyClickManager& clicks = *s.main->myClickManager;
    s.musubiArray[0]->setMouseChildren(true);
    play.press("musubi0._in");
    EXPECT_FALSE(s.musubiHaveFlg[0]);
    EXPECT_TRUE(s.musubiArray[0]->visible());
    clicks.setKey(*s.musubiArray[4], S::MUSUBI_NUM);
    play.press("musubi4");
    EXPECT_EQ(std::count(s.musubiHaveFlg.begin(), s.musubiHaveFlg.end(), true), 0);
    EXPECT_EQ(play.heldCount(), 1);
    play.take("musubi6");
    EXPECT_TRUE(s.musubiHaveFlg[6]);
    EXPECT_EQ(play.held(S::ITEM_MIKUJI_DAIKYO), 1);
}
