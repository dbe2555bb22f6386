// Dumplings and hot tea played through the whole game: the hero eats, then drinks tea far too
// hot for him, unless the ice from the freezer has gone into his cup before he finished eating.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScenarioSupport.h"
#include "app/Main.h"
#include "lib/Pro.h"
#include "play/GameScene.h"
#include "play/ItemCtrl.h"
#include "pomlastage/PomlaStage28.h"

namespace {

using S = PomlaStage28;
using scenario::flow::until;

// The eating clip runs 306 frames; the other clips are shorter.
constexpr int MAX_WAIT = 400;

int itemNo(const char* name) { return Main::getInstance()->pro->getItemNo(rt::Value(std::string(name))); }

// The freezer door open, the ice taken and its popup closed, the panel open for a drag.
void takeIce(scenario::GameRun& run, S& s) {
    if (s.reizoukoDoor1Stat == S::REIZOUKO_DOOR1_CLOSED) run.run("tap @stage.reizouko_door1_mc");
    run.run("tap @stage.seihyouki_mc");
    ASSERT_TRUE(s.iceHaveFlg);
    // The popup closes over 6 frames, then the panel takes drags once it is open.
    run.run("until @popup:ItemGetPop..close_btn max 100\nwait 14\ntap @popup:ItemGetPop..close_btn\nwait 8");
    ItemCtrl* panel = run.gameScene()->itemCtrl.get();
    ASSERT_TRUE(until(run, [&] { return panel->stat == ItemCtrl::STAT_OPENED; }, 40));
}

void untilFrame(scenario::GameRun& run, rt::MovieClip* clip, int frame) {
    ASSERT_TRUE(until(run, [&] { return clip->visible() && clip->currentFrame() == frame; }, MAX_WAIT)) << clip->name();
}


}  // namespace

// Every ending: the tea drunk hot, or cooled by ice dropped while he eats or while he waits.
TEST(Stage28, EveryEnding) {
    enum class Ice { None, WhileEating, WhileWaiting };
    struct Case {
        const char* name;
        Ice ice;
        const char* end;
        int card;
    };
    const Case cases[] = {
        {"no_ice", Ice::None, "EVENT_GAMEOVER", 0},
        {"ice_while_eating", Ice::WhileEating, "EVENT_CLEAR", 1},
        {"ice_while_waiting", Ice::WhileWaiting, "EVENT_CLEAR", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::GameRun run;
        run.startStage(28);
        S& s = run.stage<S>();
        EXPECT_TRUE(s.yuge_mc->visible());
        if (c.ice == Ice::WhileWaiting) {
            takeIce(run, s);
            ASSERT_EQ(s.shStat, S::SH_STAT_DEFAULT);
            run.run("drop ICE @stage.yunomi_mc\nwait 1");
            EXPECT_TRUE(s.startTaikiFlg);
        }
        if (c.ice == Ice::WhileEating) {
            takeIce(run, s);
            ASSERT_TRUE(until(run, [&] { return s.shStat == S::SH_STAT_DANGO; }, MAX_WAIT));
            run.shot("eating");
            run.run("drop ICE @stage.yunomi_mc\nwait 1");
        }
        if (c.ice != Ice::None) {
            EXPECT_TRUE(s.iceUseFlg);
            EXPECT_TRUE(s.toClearFlg[0]);
            EXPECT_EQ(run.gameScene()->collectionGetNoVector.size(), 1u);
            EXPECT_EQ(run.gameScene()->itemCtrl->getItemNoFromIconNo(0), -1);
            ASSERT_TRUE(until(run, [&] { return !s.yunomiIceAnimePlayingFlg; }, MAX_WAIT));
            EXPECT_FALSE(s.yuge_mc->visible());
            run.shot(std::string(c.name) + "_iced");
        }
        untilFrame(run, s.sh_dango_mc, 307);
        EXPECT_TRUE(s.dangoEndFlg);
        EXPECT_FALSE(s.dango_mc->visible());
        EXPECT_EQ(s.shStat, S::SH_STAT_DANGO);
        run.ticks(1);
        EXPECT_EQ(s.shStat, S::SH_STAT_TEA);
        EXPECT_TRUE(s.kushi_mc->visible());
        EXPECT_FALSE(s.yunomi_mc->visible());
        // The drinking's last frame decides, and its clip gives way at once.
        ASSERT_TRUE(until(run, [&] { return s.shStat != S::SH_STAT_TEA; }, MAX_WAIT));
        EXPECT_EQ(s.sh_tea_mc->currentFrame(), 33);
        EXPECT_EQ(s.shStat, c.ice == Ice::None ? S::SH_STAT_BAD : S::SH_STAT_CLEAR);
        EXPECT_EQ(s.toGameOverFlg[0], c.ice == Ice::None);
        if (c.ice == Ice::None) {
            untilFrame(run, s.sh_bad_mc, 20);
            EXPECT_TRUE(s.yunomi_bad_mc->visible());
            EXPECT_TRUE(s.yuge_mc->visible());
            EXPECT_TRUE(s.yuge_mc->isPlaying());
        }
        run.ticks(10);
        run.shot(std::string(c.name) + "_drinking");
        EXPECT_EQ(run.endEvents(), 0);
        EXPECT_EQ(run.resultPopup(), std::string(c.end) == "EVENT_CLEAR" ? "ClearPop" : "GameoverPop");
        EXPECT_EQ(run.endEvent(), c.end);
        EXPECT_EQ(run.endEvents(), 1);
        EXPECT_EQ(run.ownedCardsOfStage(28), (std::vector<int>{c.card}));
        run.shot(std::string(c.name) + "_result");
    }
}

// The wait counts every stage frame from the first, the intro's closing fade included: the
// eating starts on the 49th.
TEST(Stage28, TheEatingStartsOnThe49thStageFrame) {
    scenario::GameRun run;
    run.startStage(28);
    S& s = run.stage<S>();
    // Two frames have run since the intro finished closing; the fade gave more.
    const int counted = s.startTaikiCnt;
    EXPECT_GT(counted, 2);
    run.ticks(S::START_TAIKI_CNT_MAX - counted);
    EXPECT_EQ(s.shStat, S::SH_STAT_DEFAULT);
    EXPECT_TRUE(s.dango_mc->visible());
    run.run("mark");
    run.ticks(1);
    EXPECT_FALSE(s.startTaikiFlg);
    EXPECT_EQ(s.shStat, S::SH_STAT_DANGO);
    EXPECT_FALSE(s.dango_mc->visible());
    EXPECT_FALSE(s.sh_mc->visible());
    untilFrame(run, s.sh_dango_mc, 20);
    run.run("expect sound op=play asset=EatSound");
}

// The ice maker: only behind the open freezer door, one ice per run, and a full panel leaves
// it for another tap.
TEST(Stage28, TheIceMakerBehindTheFreezerDoor) {
    scenario::GameRun run;
    run.startStage(28);
    S& s = run.stage<S>();
    GameScene* scene = run.gameScene();
    EXPECT_FALSE(s.seihyouki_mc->visible());
    run.run("mark\ntap @stage.reizouko_door1_mc\nexpect sound op=play asset=ReizoukoOpenSound");
    EXPECT_TRUE(s.seihyouki_mc->visible());
    run.run("mark\ntap @stage.reizouko_door1_mc\nexpect sound op=play asset=ReizoukoCloseSound");
    EXPECT_FALSE(s.seihyouki_mc->visible());
    EXPECT_EQ(s.reizouko_door1_mc->currentFrameLabel(), "FRAME_CLOSED");

    const int other = itemNo("SWITCH");
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(scene->registGetItem(other, true));
    run.run("tap @stage.reizouko_door1_mc");
    EXPECT_EQ(s.reizouko_door1_mc->currentFrameLabel(), "FRAME_OPENED");
    run.run("tap @stage.seihyouki_mc");
    EXPECT_FALSE(s.iceHaveFlg);
    EXPECT_EQ(s.seihyouki_mc->currentFrame(), 1);
    EXPECT_EQ(s.reizoukoDoor1Stat, S::REIZOUKO_DOOR1_OPENED);

    scene->itemCtrl->_del(unsigned(other));
    run.ticks(10);
    takeIce(run, s);
    EXPECT_EQ(s.seihyouki_mc->currentFrame(), 2);
    EXPECT_EQ(s.reizoukoDoor1Stat, S::REIZOUKO_DOOR1_OPENED);
    EXPECT_EQ(scene->itemCtrl->getItemNoFromIconNo(4), itemNo("ICE"));
    run.shot("ice_taken");
    run.run("mark\ntap @stage.seihyouki_mc\nwait 2\nexpect-not sound op=play asset=ItemSound");
    run.run("drop ICE @stage.yunomi_mc\nwait 1");
    ASSERT_TRUE(s.iceUseFlg);
    run.run("mark\ntap @stage.seihyouki_mc\nwait 2\nexpect-not sound op=play asset=ItemSound");
    EXPECT_EQ(scene->itemCtrl->getItemNoFromIconNo(4), -1);
}

// Drops that do not cool the tea stay in the panel: beside the cup, and on the cup once he drinks.
TEST(Stage28, DropsThatLeaveTheIceInThePanel) {
    struct Case {
        const char* name;
        int heroState;
        const char* target;
    };
    const Case cases[] = {
        {"beside_the_cup_while_waiting", S::SH_STAT_DEFAULT, "dango_mc"},
        {"on_the_cup_while_drinking", S::SH_STAT_TEA, "yunomi_mc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::GameRun run;
        run.startStage(28);
        S& s = run.stage<S>();
        takeIce(run, s);
        ASSERT_TRUE(until(run, [&] { return s.shStat == c.heroState; }, MAX_WAIT * 2));
        run.run(std::string("drop ICE @stage.") + c.target + "\nwait 1");
        EXPECT_FALSE(s.iceUseFlg);
        EXPECT_FALSE(s.yunomiIceAnimePlayingFlg);
        EXPECT_EQ(run.gameScene()->itemCtrl->getItemNoFromIconNo(0), itemNo("ICE"));
        if (c.heroState == S::SH_STAT_TEA) {
            EXPECT_EQ(run.resultPopup(), "GameoverPop");
            EXPECT_EQ(run.ownedCardsOfStage(28), (std::vector<int>{0}));
        }
    }
}

// Ice dropped late: the eating ends while it still settles, and he drinks on the frame after the
// cup's frame 25.
TEST(Stage28, TheDrinkingWaitsForTheIceToSettle) {
    scenario::GameRun run;
    run.startStage(28);
    S& s = run.stage<S>();
    takeIce(run, s);
    untilFrame(run, s.sh_dango_mc, 295);
    run.run("drop ICE @stage.yunomi_mc");
    ASSERT_TRUE(s.yunomiIceAnimePlayingFlg);
    untilFrame(run, s.sh_dango_mc, 307);
    EXPECT_LT(s.yunomi_mc->currentFrame(), 25);
    run.ticks(1);
    EXPECT_EQ(s.shStat, S::SH_STAT_DANGO);
    untilFrame(run, s.yunomi_mc, 25);
    EXPECT_EQ(s.shStat, S::SH_STAT_DANGO);
    run.ticks(1);
    EXPECT_EQ(s.shStat, S::SH_STAT_TEA);
    EXPECT_EQ(run.resultPopup(), "ClearPop");
}

// Both doors open and close with their sounds; the lower one changes nothing else.
TEST(Stage28, TheRefrigeratorDoorsOpenAndClose) {
    scenario::GameRun run;
    run.startStage(28);
    S& s = run.stage<S>();
    for (int round = 0; round < 2; ++round) {
        run.run("mark\ntap @stage.reizouko_door2_mc\nexpect sound op=play asset=ReizoukoOpenSound");
        EXPECT_EQ(s.reizoukoDoor2Stat, S::REIZOUKO_DOOR2_OPENED);
        EXPECT_EQ(s.reizouko_door2_mc->currentFrameLabel(), "FRAME_OPENED");
        if (round == 0) run.shot("lower_door_open");
        run.run("mark\ntap @stage.reizouko_door2_mc\nexpect sound op=play asset=ReizoukoCloseSound");
        EXPECT_EQ(s.reizouko_door2_mc->currentFrameLabel(), "FRAME_CLOSED");
    }
    EXPECT_EQ(s.reizoukoDoor1Stat, S::REIZOUKO_DOOR1_CLOSED);
    EXPECT_FALSE(s.seihyouki_mc->visible());
    EXPECT_FALSE(s.iceHaveFlg);
    EXPECT_EQ(s.shStat, S::SH_STAT_DEFAULT);
}
