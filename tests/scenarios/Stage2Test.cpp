// The goldfish stall played through the whole game: the three tries that go wrong, the
// brother's catch under the white fade, and the candy's round trips with the brother's
// mirrored coming and going.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/GameScene.h"
#include "app/Main.h"
#include "ScenarioSupport.h"
#include "lib/Pro.h"
#include "pomlastage/PomlaStage2.h"

namespace {

using S = PomlaStage2;

int itemNumber(const char* name) { return Main::getInstance()->pro->getItemNo(rt::Value(std::string(name))); }

rt::Point centreOf(const rt::MovieClip& clip) {
    rt::Rectangle b = clip.getBounds(clip.parent());
    return {b.x + b.width / 2, b.y + b.height / 2};
}

void closeItemPopup(scenario::GameRun& run) {
    run.run(scenario::CLOSE_ITEM_POPUP);
}

void pickUp(scenario::GameRun& run, const std::string& prop) {
    run.run("tap @stage." + prop);
    closeItemPopup(run);
}

void untilFrame(scenario::GameRun& run, const rt::MovieClip& clip, int frame) {
    for (int i = 0; i < 200 && clip.currentFrame() != frame; ++i) run.ticks(1);
    ASSERT_EQ(clip.currentFrame(), frame);
}

}  // namespace

TEST(Stage2, EachBoysTryWithTheScoopEndsBadly) {
    struct Case { const char* target; int card; const char* shot; };
    for (Case c : {Case{"sh_mc", 1, "hero_try"}, Case{"yuto_mc", 0, "yuto_try"}, Case{"akira_mc", 2, "akira_try"}}) {
        SCOPED_TRACE(c.target);
        scenario::GameRun run;
        run.startStage(2);
        S& s = run.stage<S>();
        pickUp(run, "poi_mc");
        EXPECT_FALSE(s.poi_mc->visible());
        run.run(std::string("drop POI @stage.") + c.target);
        EXPECT_TRUE(s.poiUseFlg);
        run.ticks(70);
        run.shot(c.shot);
        run.run("until-trace event type=EVENT_GAMEOVER max 200");
        EXPECT_EQ(run.resultPopup(), "GameoverPop");
        EXPECT_EQ(run.endEvents(), 1);
        EXPECT_EQ(run.ownedCardsOfStage(2), (std::vector<int>{c.card}));
    }
}

TEST(Stage2, TheLookersLaughButNotTheOneWithTheCandy) {
    scenario::GameRun run;
    run.startStage(2);
    S& s = run.stage<S>();
    pickUp(run, "wataame_mc");
    run.run("drop WATAAME @stage.yuto_mc");
    ASSERT_EQ(s.yutoStat, S::YUTO_STAT_WATAAME);
    pickUp(run, "poi_mc");
    run.run("drop POI @stage.sh_mc");
    EXPECT_EQ(s.yutoStat, S::YUTO_STAT_WATAAME);
    EXPECT_EQ(s.akiraStat, S::AKIRA_STAT_LOOK);
    run.run("until-trace event type=EVENT_GAMEOVER max 200");
    EXPECT_EQ(s.yutoStat, S::YUTO_STAT_WATAAME);
    EXPECT_EQ(s.akiraStat, S::AKIRA_STAT_LAUGH);
}

TEST(Stage2, AkirasSplashSoaksTheCandyHolderWithHisCandy) {
    scenario::GameRun run;
    run.startStage(2);
    S& s = run.stage<S>();
    pickUp(run, "wataame_mc");
    run.run("drop WATAAME @stage.sh_mc");
    pickUp(run, "poi_mc");
    run.run("drop POI @stage.akira_mc");
    run.run("until-trace event type=EVENT_GAMEOVER max 200");
    EXPECT_EQ(s.shStat, S::SH_STAT_HIGAI_WATAAME);
    EXPECT_EQ(s.yutoStat, S::YUTO_STAT_HIGAI);
    run.shot("splashed");
    EXPECT_EQ(run.ownedCardsOfStage(2), (std::vector<int>{2}));
}

TEST(Stage2, TheBrotherScoopsTheBigGoldfish) {
    scenario::GameRun run;
    run.startStage(2);
    S& s = run.stage<S>();
    pickUp(run, "wataame_mc");
    run.run("drop WATAAME @stage.sh_mc");
    EXPECT_EQ(s.otoutoStat, S::OTOUTO_STAT_TOUJOU);
    run.run("until @stage.otouto_taiki_mc max 40");
    EXPECT_EQ(s.otoutoStat, S::OTOUTO_STAT_TAIKI);
    run.shot("brother_waits");
    pickUp(run, "poi_mc");
    run.run("drop POI @stage.otouto_taiki_mc");
    EXPECT_EQ(s.shStat, S::SH_STAT_IDOU);
    EXPECT_EQ(s.otoutoStat, S::OTOUTO_STAT_ACTION);
    run.ticks(60);
    EXPECT_FALSE(s.bigKingyo_mc->visible());
    EXPECT_EQ(s.shStat, S::SH_STAT_ODOROKI);
    run.shot("caught");
    run.run("until-trace event type=EVENT_CLEAR max 300");
    EXPECT_EQ(s.currentFrame(), 2);
    run.shot("after_clear");
    EXPECT_EQ(run.resultPopup(), "ClearPop");
    EXPECT_EQ(s.currentFrame(), 2);
    EXPECT_EQ(run.endEvents(), 1);
    EXPECT_EQ(run.ownedCardsOfStage(2), (std::vector<int>{3}));
}

TEST(Stage2, TheClearCountRunsFromTheFrameAtFullWhite) {
    scenario::GameRun run;
    run.startStage(2);
    S& s = run.stage<S>();
    s.startClearMovie();
    EXPECT_EQ(s.frameCnt, 2);
    EXPECT_EQ(s.currentFrame(), 1);
    // Held through the fade's first half, then one frame at full white turns the picture.
    for (int i = 0; i < 100 && s.clearEnshutsuCnt == 0; ++i) run.ticks(1);
    EXPECT_EQ(s.clearEnshutsuCnt, 1);
    EXPECT_EQ(s.currentFrame(), 2);
    for (int i = 0; i < 200 && !s.clearFlg; ++i) run.ticks(1);
    EXPECT_TRUE(s.clearFlg);
    EXPECT_EQ(run.endEvent(), "EVENT_CLEAR");
}

TEST(Stage2, CandyRoundTripsAndTheMirroredBrother) {
    scenario::GameRun run;
    run.startStage(2);
    S& s = run.stage<S>();
    const int candy = itemNumber("WATAAME");
    pickUp(run, "wataame_mc");
    // With Yuto: nobody comes; a tap on Akira (not the holder) does nothing.
    run.run("drop WATAAME @stage.yuto_mc");
    EXPECT_EQ(s.otoutoStat, S::OTOUTO_STAT_NONE);
    run.run("tap @stage.akira_mc\ntap @stage.wataame_mc");
    EXPECT_EQ(s.yutoStat, S::YUTO_STAT_WATAAME);
    EXPECT_TRUE(s.wataameUseFlg);
    run.run("tap @stage.yuto_mc");
    closeItemPopup(run);
    EXPECT_EQ(s.yutoStat, S::YUTO_STAT_DEFAULT);
    EXPECT_FALSE(s.wataameUseFlg);
    EXPECT_EQ(s.wataameUsedInstance, s.yuto_mc);
    // With the hero: the brother comes; taken back at the coming clip's frame 10, he goes
    // from frame 4 of the going clip.
    run.run("drop WATAAME @stage.sh_mc");
    ASSERT_EQ(s.otoutoStat, S::OTOUTO_STAT_TOUJOU);
    untilFrame(run, *s.otouto_toujou_mc, 10);
    run.run("press @stage.sh_mc");
    EXPECT_EQ(s.otoutoStat, S::OTOUTO_STAT_TAIJOU);
    EXPECT_EQ(s.otouto_taijou_mc->currentFrame(), 4);
    EXPECT_FALSE(s.otouto_toujou_mc->visible());
    // Given again while the going clip stands at frame 4 (the item popup holds every clip):
    // he comes back from frame 10.
    rt::Point hero = centreOf(*s.sh_mc);
    EXPECT_TRUE(s.useItem(candy, int(hero.x), int(hero.y)));
    EXPECT_EQ(s.otoutoStat, S::OTOUTO_STAT_TOUJOU);
    EXPECT_EQ(s.otouto_toujou_mc->currentFrame(), 10);
    run.run("release");
    closeItemPopup(run);
    EXPECT_EQ(s.otoutoStat, S::OTOUTO_STAT_TAIKI);
    EXPECT_TRUE(s.otouto_taiki_mc->visible());
}

TEST(Stage2, AnInterruptedComingClipPlaysOnHiddenAndChangesNothing) {
    scenario::GameRun run;
    run.startStage(2);
    S& s = run.stage<S>();
    pickUp(run, "wataame_mc");
    run.run("drop WATAAME @stage.sh_mc");
    untilFrame(run, *s.otouto_toujou_mc, 10);
    run.run("press @stage.sh_mc\nrelease");
    closeItemPopup(run);
    EXPECT_EQ(s.otouto_toujou_mc->currentFrame(), 14);
    EXPECT_EQ(s.otoutoStat, S::OTOUTO_STAT_TAIJOU);
    EXPECT_FALSE(s.otouto_taiki_mc->visible());
}

TEST(Stage2, ScoopRefusedWhereTheFirstTargetHitRefuses) {
    scenario::GameRun run;
    run.startStage(2);
    S& s = run.stage<S>();
    const int poi = itemNumber("POI");
    pickUp(run, "wataame_mc");
    pickUp(run, "poi_mc");
    run.run("drop WATAAME @stage.sh_mc");
    // The brother still coming.
    rt::Point brother = centreOf(*s.otouto_taiki_mc);
    EXPECT_FALSE(s.useItem(poi, int(brother.x), int(brother.y)));
    run.run("until @stage.otouto_taiki_mc max 40");
    // The hero holding the candy: his test decides and refuses, the brother is not tried.
    rt::Point hero = centreOf(*s.sh_mc);
    EXPECT_FALSE(s.useItem(poi, int(hero.x), int(hero.y)));
    EXPECT_FALSE(s.useItem(poi, 2, 2));
    EXPECT_FALSE(s.poiUseFlg);
    EXPECT_EQ(s.otoutoStat, S::OTOUTO_STAT_TAIKI);
    // The candy cannot go to a second boy while one holds it.
    rt::Point akira = centreOf(*s.akira_mc);
    EXPECT_FALSE(s.useItem(itemNumber("WATAAME"), int(akira.x), int(akira.y)));
    // Decided: nothing more is taken, taps do nothing.
    EXPECT_TRUE(s.useItem(poi, int(brother.x), int(brother.y)));
    EXPECT_FALSE(s.useItem(poi, int(akira.x), int(akira.y)));
    run.run("press @stage.sh_mc\nrelease");
    EXPECT_TRUE(s.wataameUseFlg);
}
