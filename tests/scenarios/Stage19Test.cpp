// The classroom at night played through the whole game: the hero walking to the page shown,
// the desks of his own page, the tack remover and the poster's tacks, the light, the curtain
// with the turtle behind it, the locker, and every ending.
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
#include "pomlastage/PomlaStage19.h"

namespace {

using S = PomlaStage19;
constexpr int STAGE = 19;
using scenario::CLOSE_ITEM_POPUP;

struct Stage19Play : scenario::StagePlay<S> {
    Stage19Play() : StagePlay(STAGE) {}
    template <class F>
    void until(F done, int max = 300) {
        ASSERT_TRUE(scenario::flow::until(run, done, max));
    }

    void drop(const std::string& path) { run.run(std::string("drop ") + S::ITEM_GABYOUNUKI + " @stage." + path + "\nwait 1"); }
    void mark() { run.run("mark"); }
    void expectSound(const std::string& asset) { run.run("expect sound op=play asset=" + asset); }
    void expectNoSound(const std::string& asset) { run.run("expect-not sound op=play asset=" + asset); }

    // The page arrow, then the hero's walk and the scroll until both have come to rest.
    void toPage(int page) {
        run.run(page == 0 ? "tap @scene.left_btn" : "tap @scene.right_btn");
        const int standing = page == 0 ? S::SH_STAT_STANDBY1 : S::SH_STAT_STANDBY2;
        until([&] { return stage->shStat == standing && arrowsShown() && run.gameScene()->stageMoveNo() == page; });
    }
    // A desk searched to its end, the hero standing again.
    void search(int desk) {
        press("desk_mc" + std::to_string(desk));
        ASSERT_EQ(stage->shStat, S::SH_STAT_DESKCHECK);
        until([&] { return stage->shStat != S::SH_STAT_DESKCHECK; });
    }
    // From the start: desk 4 searched, the remover taken, all four tacks pulled.
    void pullEveryTack() {
        toPage(1);
        search(4);
        until([&] { return stage->gabyounuki_mc->currentFrame() == 10; });
        run.run("press @stage.gabyounuki_mc\nrelease\n" + std::string(CLOSE_ITEM_POPUP));
        ASSERT_EQ(held(S::ITEM_GABYOUNUKI), 1);
        for (int area = 1; area <= 4; ++area) drop("itemUseArea" + std::to_string(area));
        ASSERT_EQ(stage->poster_mc->currentLabel(), "FRAME_FALL");
    }
    void lightOff() {
        press("switch_mc");
        ASSERT_EQ(stage->switchStat, S::SWITCH_STAT_OFF);
    }
    void openLocker() {
        press("soujiLocker_mc");
        ASSERT_EQ(stage->soujiLockerStat, S::SOUJI_LOCKER_STAT_OPENED);
    }
};

std::vector<int> sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

}  // namespace

// ---- Every ending

TEST(Stage19, EveryEndingPlaysItsClipAndReportsItsCard) {
    enum class Way { Turtle, Bin, LunchBag, MouldyBread, Locker };
    struct Case {
        const char* name;
        Way way;
        const char* end;
        int decidedState;  // the hero's state right after the deciding tap
        int finalState;    // and when the end event comes
        std::vector<int> cards;
        const char* popup;
    };
    const Case cases[] = {
        {"turtle", Way::Turtle, "EVENT_CLEAR", S::SH_STAT_KIZUKI, S::SH_STAT_CLEAR, {0}, "ClearPop"},
        // A sheet tapped on the way adds its card to the ending's.
        {"bin", Way::Bin, "EVENT_GAMEOVER", S::SH_STAT_GOMIBAD, S::SH_STAT_GOMIBAD, {1, 5}, "GameoverPop"},
        {"lunch_bag", Way::LunchBag, "EVENT_GAMEOVER", S::SH_STAT_FUKUROBAD, S::SH_STAT_FUKUROBAD, {2}, "GameoverPop"},
        {"mouldy_bread", Way::MouldyBread, "EVENT_GAMEOVER", S::SH_STAT_DESKCHECK, S::SH_STAT_KABIBAD, {3}, "GameoverPop"},
        {"locker", Way::Locker, "EVENT_GAMEOVER", S::SH_STAT_KAKURE, S::SH_STAT_BAKETSUBAD, {4}, "GameoverPop"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage19Play play;
        S& s = *play.stage;
        play.run.shot(std::string(c.name) + "_start");
        switch (c.way) {
            case Way::Turtle:
                play.pullEveryTack();
                play.lightOff();
                play.run.shot("turtle_dark");
                play.press("curtain_mc");
                break;
            case Way::Bin:
                play.press("shuji_mc3");
                play.toPage(1);
                play.press("gomibako_mc");
                break;
            case Way::LunchBag:
                play.press("kyushokuBukuro_tap");
                EXPECT_FALSE(s.kyushokuBukuro_mc->visible());
                break;
            case Way::MouldyBread:
                play.toPage(1);
                play.press("desk_mc5");
                EXPECT_FALSE(play.decided()) << "the search decides at its end";
                play.until([&] { return play.decided(); });
                break;
            case Way::Locker:
                play.toPage(1);
                play.openLocker();
                play.press("soujiLocker_tap");
                break;
        }
        EXPECT_TRUE(play.decided());
        EXPECT_FALSE(play.arrowsShown());
        if (c.way != Way::MouldyBread) {
            EXPECT_EQ(s.shStat, c.decidedState);
        }
        play.run.ticks(12);
        play.run.shot(std::string(c.name) + "_staging");
        if (c.way == Way::Locker) {
            play.mark();
            play.until([&] { return s.soujiLockerStat == S::SOUJI_LOCKER_STAT_YURE; });
            play.press("soujiLocker_mc");
            EXPECT_EQ(s.soujiLockerStat, S::SOUJI_LOCKER_STAT_YURE) << "nothing answers while it shakes";
            play.run.ticks(20);
            play.expectSound("TodanaCloseSound");
            play.expectSound("Metal2Sound");
            play.expectSound("CrashSound");
            play.run.shot("locker_shaking");
        }
        if (c.way == Way::Turtle) {
            play.until([&] { return s.shStat == S::SH_STAT_CURTAIN2; });
            EXPECT_FALSE(s.curtain_mc->visible());
            EXPECT_TRUE(s.kame_mc->isPlaying());
            play.run.ticks(20);
            play.run.shot("turtle_shaking");
        }
        play.mark();
        play.until([&] { return play.run.endEvents() > 0; }, 400);
        EXPECT_EQ(play.run.endEvent(), c.end);
        EXPECT_EQ(s.shStat, c.finalState);
        if (c.way == Way::Locker) {
            play.expectSound("TodanaOpenSound");
            EXPECT_FALSE(s.lockerBucket()->visible()) << "the bucket is on his head";
        }
        if (c.way == Way::Turtle) {
            play.expectSound("NunoSound");
            play.expectSound("PutSound");
            play.expectSound("CorrectSound");
        }
        play.run.ticks(2);
        if (c.way == Way::Locker) play.expectSound("BokeSound");
        play.run.shot(std::string(c.name) + "_end");
        EXPECT_EQ(play.run.resultPopup(), c.popup);
        EXPECT_EQ(play.run.endEvents(), 1);
        EXPECT_FALSE(play.arrowsShown()) << "the pages stay locked after the end";
        EXPECT_EQ(sorted(play.run.ownedCardsOfStage(STAGE)), c.cards);
    }
}

// ---- The walk to the page shown

TEST(Stage19, TheHeroWalksToThePageShownAndJumpsAheadWhenTurnedBack) {
    Stage19Play play;
    S& s = *play.stage;
    ASSERT_LT(s.shStdX1, s.shStdX2);
    EXPECT_EQ(s.sh_mc->x(), s.shStdX1);
    EXPECT_EQ(s.getChildByName("sh_mc_dummy"), nullptr) << "the marker leaves the display";
    play.run.run("tap @scene.right_btn");
    EXPECT_EQ(play.run.gameScene()->stageMoveNo(), 1);
    play.run.ticks(1);
    // He sets off on the frame that sees the new page, and steps from the next one on.
    EXPECT_EQ(s.shStat, S::SH_STAT_MOVE_RIGHT);
    EXPECT_EQ(s.sh_mc->x(), s.shStdX1);
    EXPECT_FALSE(s.fkds_mc->visible()) << "no thought bubble while walking";
    play.run.ticks(3);
    EXPECT_EQ(s.sh_mc->x(), s.shStdX1 + 3 * S::SH_MOVE_SPEED);
    play.run.shot("walking_right");

    // Turned back once the arrows are there again: he jumps to the place he was heading for.
    play.until([&] { return play.run.gameScene()->left_btn->visible(); });
    ASSERT_EQ(s.shStat, S::SH_STAT_MOVE_RIGHT);
    play.run.run("tap @scene.left_btn\nwait 1");
    EXPECT_EQ(s.shStat, S::SH_STAT_MOVE_LEFT);
    EXPECT_EQ(s.sh_mc->x(), s.shStdX2);
    play.run.ticks(1);
    EXPECT_EQ(s.sh_mc->x(), s.shStdX2 - S::SH_MOVE_SPEED);
    play.until([&] { return s.shStat == S::SH_STAT_STANDBY1; });
    EXPECT_EQ(s.sh_mc->x(), s.shStdX1);
    EXPECT_TRUE(s.fkds_mc->visible());

    // A step that lands on the standing place exactly does not end the walk; the next one does.
    s.setShStat(S::SH_STAT_MOVE_RIGHT);
    s.sh_mc->setX(s.shStdX2 - S::SH_MOVE_SPEED);
    play.run.ticks(1);
    EXPECT_EQ(s.sh_mc->x(), s.shStdX2);
    EXPECT_EQ(s.shStat, S::SH_STAT_MOVE_RIGHT);
    play.run.ticks(1);
    EXPECT_EQ(s.shStat, S::SH_STAT_STANDBY2);
    EXPECT_EQ(s.sh_mc->x(), s.shStdX2);
}

// ---- What the hero may search where he stands

// The things of the other page are off the screen while he stands, so he is put on the other
// page's standing state here to show that his state, not the screen, decides.
TEST(Stage19, OnlyTheThingsOfTheHerosOwnPageAnswerAndOnlyWhileHeStands) {
    Stage19Play play;
    S& s = *play.stage;
    // Desks 0 to 2 hold nothing.
    for (int desk : {0, 1, 2}) {
        play.search(desk);
        EXPECT_EQ(s.shStat, S::SH_STAT_STANDBY1);
        EXPECT_TRUE(play.arrowsShown());
    }
    s.setShStat(S::SH_STAT_STANDBY2);
    for (const char* path : {"desk_mc0", "desk_mc2", "kyushokuBukuro_tap"}) {
        SCOPED_TRACE(path);
        play.press(path);
        EXPECT_EQ(s.shStat, S::SH_STAT_STANDBY2);
    }
    EXPECT_TRUE(s.kyushokuBukuro_mc->visible());

    play.toPage(1);
    play.search(3);
    EXPECT_EQ(s.shStat, S::SH_STAT_STANDBY2);
    EXPECT_FALSE(s.gabyounuki_mc->visible());
    play.openLocker();
    s.setShStat(S::SH_STAT_STANDBY1);
    for (const char* path : {"desk_mc3", "desk_mc5", "gomibako_mc", "soujiLocker_tap", "curtain_mc"}) {
        SCOPED_TRACE(path);
        play.press(path);
        EXPECT_EQ(s.shStat, S::SH_STAT_STANDBY1);
    }

    // While he walks only the locker door, the switch and the remover answer.
    s.setShStat(S::SH_STAT_MOVE_RIGHT);
    s.sh_mc->setX(s.shStdX1 - 2000);  // a long way to go
    for (const char* path : {"desk_mc4", "gomibako_mc", "soujiLocker_tap", "curtain_mc"}) {
        SCOPED_TRACE(path);
        play.press(path);
        EXPECT_EQ(s.shStat, S::SH_STAT_MOVE_RIGHT);
    }
    play.mark();
    play.press("soujiLocker_mc.hitArea2_mc");
    EXPECT_EQ(s.soujiLockerStat, S::SOUJI_LOCKER_STAT_CLOSED);
    play.expectSound("TodanaCloseSound");
    EXPECT_FALSE(play.decided());
}

// ---- Desk 4 and the tack remover

TEST(Stage19, DeskFourDropsTheRemoverOnceAndItIsTakenOnlyOnceLanded) {
    Stage19Play play;
    S& s = *play.stage;
    play.toPage(1);
    play.press("desk_mc4");
    EXPECT_FALSE(play.arrowsShown()) << "a search locks the pages";
    play.run.ticks(10);
    play.run.shot("searching_desk4");
    play.until([&] { return s.shStat == S::SH_STAT_STANDBY2; });
    EXPECT_EQ(s.gabyounukiStat, S::GABYOUNUKI_STAT_FALL);
    EXPECT_TRUE(s.gabyounuki_mc->visible());
    EXPECT_TRUE(play.arrowsShown());
    // Falling (its frames 2 to 9) it takes no press.
    play.run.ticks(3);
    ASSERT_LT(s.gabyounuki_mc->currentFrame(), 10);
    play.press("gabyounuki_mc");
    EXPECT_FALSE(s.gabyounukiGetFlg);
    // A second search while it lies there drops nothing more.
    play.search(4);
    EXPECT_EQ(s.gabyounuki_mc->currentFrame(), 10);
    play.run.shot("remover_landed");
    play.run.run("press @stage.gabyounuki_mc\nrelease\n" + std::string(CLOSE_ITEM_POPUP));
    EXPECT_TRUE(s.gabyounukiGetFlg);
    EXPECT_EQ(s.gabyounukiStat, S::GABYOUNUKI_STAT_NONE);
    EXPECT_FALSE(s.gabyounuki_mc->visible());
    EXPECT_EQ(play.held(S::ITEM_GABYOUNUKI), 1);
    // Taken, it never falls again.
    play.search(4);
    EXPECT_FALSE(s.gabyounuki_mc->visible());
    EXPECT_EQ(play.held(S::ITEM_GABYOUNUKI), 1);
}

// ---- The poster's tacks and the switch

TEST(Stage19, EachPulledTackShowsItsPosterLabelAndTheSwitchWaitsForAllFour) {
    struct Case {
        std::vector<int> order;
        std::vector<const char*> labels;  // after each pull
    };
    const Case cases[] = {
        {{4, 3, 2, 1}, {"FRAME_RIGHT_DOWN", "FRAME_DOWN", "FRAME_RIGHT_UP_DOWN", "FRAME_FALL"}},
        {{1, 4, 2, 3}, {"FRAME_LEFT_UP", "FRAME_LEFT_UP_RIGHT_DOWN", "FRAME_UP_RIGHT_DOWN", "FRAME_FALL"}},
        {{3, 1, 4, 2}, {"FRAME_LEFT_DOWN", "FRAME_LEFT_UP_LEFT_DOWN", "FRAME_LEFT_UP_DOWN", "FRAME_FALL"}},
        {{2, 3, 1, 4}, {"FRAME_RIGHT_UP", "FRAME_RIGHT_UP_LEFT_DOWN", "FRAME_UP_LEFT_DOWN", "FRAME_FALL"}},
        {{2, 4, 1, 3}, {"FRAME_RIGHT_UP", "FRAME_RIGHT_UP_RIGHT_DOWN", "FRAME_UP_RIGHT_DOWN", "FRAME_FALL"}},
        {{1, 2, 3, 4}, {"FRAME_LEFT_UP", "FRAME_UP", "FRAME_UP_LEFT_DOWN", "FRAME_FALL"}},
    };
    Stage19Play play;
    S& s = *play.stage;
    EXPECT_EQ(s.poster_mc->currentLabel(), "FRAME_DEFAULT");
    play.toPage(1);
    bool* tacks[] = {&s.gabyou1Flg, &s.gabyou2Flg, &s.gabyou3Flg, &s.gabyou4Flg};
    for (const Case& c : cases) {
        for (bool* tack : tacks) *tack = true;
        s.reloadPosterStat();
        if (s.switchStat == S::SWITCH_STAT_OFF) s.setSwitchStat(S::SWITCH_STAT_ON);
        for (std::size_t i = 0; i < c.order.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "pull " << c.order[i] << " after " << i << " pulls");
            play.press("switch_mc");
            EXPECT_EQ(s.switchStat, S::SWITCH_STAT_ON) << "a tack is still in";
            const rt::Rectangle area = s.getChildByName("itemUseArea" + std::to_string(c.order[i]))->getBounds(s.parent());
            EXPECT_FALSE(s.useItem(play.item(S::ITEM_GABYOUNUKI), int(area.x + area.width / 2), int(area.y + area.height / 2)));
            EXPECT_EQ(s.poster_mc->currentLabel(), c.labels[i]);
        }
        play.press("switch_mc");
        EXPECT_EQ(s.switchStat, S::SWITCH_STAT_OFF);
    }
}

TEST(Stage19, TheRemoverStaysInThePanelAndADropOverSeveralAreasPullsTheLowestTackStillIn) {
    Stage19Play play;
    S& s = *play.stage;
    play.toPage(1);
    play.search(4);
    play.until([&] { return s.gabyounuki_mc->currentFrame() == 10; });
    play.run.run("press @stage.gabyounuki_mc\nrelease\n" + std::string(CLOSE_ITEM_POPUP));
    // Off all four areas: nothing.
    play.drop("desk_mc3");
    EXPECT_EQ(s.poster_mc->currentLabel(), "FRAME_DEFAULT");
    // The poster's middle lies in all four areas: the first tack still in is pulled each time.
    const char* pulls[] = {"FRAME_LEFT_UP", "FRAME_UP", "FRAME_UP_LEFT_DOWN", "FRAME_FALL", "FRAME_FALL"};
    for (const char* label : pulls) {
        play.drop("switch_mc");
        EXPECT_EQ(s.poster_mc->currentLabel(), label);
        EXPECT_EQ(play.held(S::ITEM_GABYOUNUKI), 1) << "the remover is never used up";
    }
    play.run.shot("poster_fallen");
    // Another item on a tack's area pulls nothing.
    s.gabyou2Flg = true;
    s.reloadPosterStat();
    const rt::Rectangle area = s.itemUseArea2->getBounds(s.parent());
    EXPECT_FALSE(s.useItem(play.item("100YEN"), int(area.x + area.width / 2), int(area.y + area.height / 2)));
    EXPECT_TRUE(s.gabyou2Flg);
}

// ---- The light, the curtain and the turtle's silhouette

TEST(Stage19, TheLightShowsTheSilhouetteAndTheCurtainClearsOnlyInTheDark) {
    Stage19Play play;
    S& s = *play.stage;
    play.pullEveryTack();
    // With the light on the hero looks behind the curtain and comes back, as often as tapped.
    for (int look = 0; look < 2; ++look) {
        play.press("curtain_mc");
        EXPECT_EQ(s.shStat, S::SH_STAT_CURTAIN);
        EXPECT_FALSE(s.curtain_mc->visible());
        EXPECT_FALSE(play.arrowsShown());
        if (look == 0) {
            play.run.ticks(10);
            play.run.shot("curtain_looking");
        }
        play.until([&] { return s.shStat == S::SH_STAT_STANDBY2; });
        EXPECT_TRUE(s.curtain_mc->visible());
        EXPECT_TRUE(play.arrowsShown());
    }
    struct Look {
        int stat;
        bool dark;
        const char* switchLabel;
        const char* curtainLabel;
    };
    const Look looks[] = {
        {S::SWITCH_STAT_OFF, true, "FRAME_OFF", "FRAME_YAMI"},
        {S::SWITCH_STAT_ON, false, "FRAME_ON", "FRAME_DEFAULT"},
        {S::SWITCH_STAT_OFF, true, "FRAME_OFF", "FRAME_YAMI"},
        {S::SWITCH_STAT_ON, false, "FRAME_ON", "FRAME_DEFAULT"},
    };
    for (const Look& l : looks) {
        play.mark();
        play.press("switch_mc");
        play.expectSound("KachiSound");
        EXPECT_EQ(s.switchStat, l.stat);
        EXPECT_EQ(s.kurai_filter->visible(), l.dark);
        EXPECT_EQ(s.kame_mc->visible(), l.dark);
        EXPECT_EQ(s.switch_mc->currentLabel(), l.switchLabel);
        EXPECT_EQ(s.curtain_mc->currentLabel(), l.curtainLabel);
        EXPECT_EQ(s.window_mc->currentLabel(), l.curtainLabel);
    }
    // Switched on again, the silhouette is gone and the curtain gives no clear.
    play.press("curtain_mc");
    EXPECT_EQ(s.shStat, S::SH_STAT_CURTAIN);
    EXPECT_FALSE(play.decided());
}

// ---- The locker door

TEST(Stage19, TheLockerDoorOpensAndClosesAnyNumberOfTimesWithItsSounds) {
    Stage19Play play;
    S& s = *play.stage;
    play.toPage(1);
    EXPECT_FALSE(s.soujiLocker_tap->visible());
    for (int i = 0; i < 2; ++i) {
        play.mark();
        play.press("soujiLocker_mc");
        EXPECT_EQ(s.soujiLockerStat, S::SOUJI_LOCKER_STAT_OPENED);
        EXPECT_EQ(s.soujiLocker_mc->currentLabel(), "FRAME_OPENED");
        EXPECT_TRUE(s.soujiLocker_tap->visible());
        play.expectSound("TodanaOpenSound");
        if (i == 0) play.run.shot("locker_open");
        // The open door is pressed where it has swung to.
        play.mark();
        play.press("soujiLocker_mc.hitArea2_mc");
        EXPECT_EQ(s.soujiLockerStat, S::SOUJI_LOCKER_STAT_CLOSED);
        EXPECT_EQ(s.soujiLocker_mc->currentLabel(), "FRAME_CLOSED");
        EXPECT_FALSE(s.soujiLocker_tap->visible());
        play.expectSound("TodanaCloseSound");
        play.expectNoSound("TodanaOpenSound");
    }
    EXPECT_FALSE(play.decided());
}

// ---- The calligraphy sheets

TEST(Stage19, EachSheetReactsToOneTapAndItsCardIsKeptOnce) {
    Stage19Play play;
    S& s = *play.stage;
    play.press("shuji_mc0");
    EXPECT_EQ(s.shuji_array[0]->currentFrame(), 2);
    play.run.ticks(4);
    play.run.shot("sheet_swinging");
    play.press("shuji_mc0");
    EXPECT_EQ(s.shuji_array[0]->currentFrame(), 6) << "a sheet that reacted takes no more presses";
    play.until([&] { return s.shuji_array[0]->currentFrame() == 27 && !s.shuji_array[0]->isPlaying(); });
    play.press("shuji_mc0");
    EXPECT_EQ(s.shuji_array[0]->currentFrame(), 27);
    for (int i = 1; i < S::SHUJI_NUM; ++i) play.press("shuji_mc" + std::to_string(i));
    for (int i = 1; i < S::SHUJI_NUM; ++i) EXPECT_TRUE(s.shuji_array[std::size_t(i)]->isPlaying()) << i;
    // The lunch bag ends the stage; the sheets' card is saved with its own, once.
    play.press("kyushokuBukuro_tap");
    play.until([&] { return play.run.endEvents() > 0; }, 200);
    EXPECT_EQ(play.run.resultPopup(), "GameoverPop");
    EXPECT_EQ(sorted(play.run.ownedCardsOfStage(STAGE)), (std::vector<int>{2, 5}));
}

// ---- After a decision

TEST(Stage19, AfterADecisionTapsAndDropsDoNothing) {
    Stage19Play play;
    S& s = *play.stage;
    play.pullEveryTack();
    play.press("gomibako_mc");
    ASSERT_TRUE(s.toGameOverFlg[0]);
    EXPECT_FALSE(play.arrowsShown());
    play.press("switch_mc");
    EXPECT_EQ(s.switchStat, S::SWITCH_STAT_ON);
    play.press("soujiLocker_mc");
    EXPECT_EQ(s.soujiLockerStat, S::SOUJI_LOCKER_STAT_CLOSED);
    for (const char* path : {"desk_mc4", "curtain_mc"}) {
        play.press(path);
        EXPECT_EQ(s.shStat, S::SH_STAT_GOMIBAD) << path;
    }
    s.gabyou1Flg = true;
    const rt::Rectangle area = s.itemUseArea1->getBounds(s.parent());
    EXPECT_FALSE(s.useItem(play.item(S::ITEM_GABYOUNUKI), int(area.x + area.width / 2), int(area.y + area.height / 2)));
    EXPECT_TRUE(s.gabyou1Flg);
    play.until([&] { return play.run.endEvents() > 0; }, 200);
    EXPECT_EQ(play.run.endEvent(), "EVENT_GAMEOVER");
    EXPECT_EQ(play.run.ownedCardsOfStage(STAGE), (std::vector<int>{1}));
}
