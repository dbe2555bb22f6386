// The centaur courtship played through the whole game: the six steps that bring Kenta nearer,
// the bird and the bouquet, the bush that opens on the way to the clear, and the carry-off.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Value.h"
#include "lib/Pro.h"
#include "play/GameScene.h"
#include "play/ItemCtrl.h"
#include "pomlastage/PomlaStage8.h"
#include "ScenarioSupport.h"
#include "StagePlay.h"

namespace {

using S = PomlaStage8;
constexpr int STAGE8_SELECT_NO = 8;
constexpr int STAGE8_CUSTOM_NO = 8;

// What the player does, one step of Kenta's (or none, where the Part says so) each.
enum class Act { Hana0, Hana1, Ichigo, Bird, Bush, GiveIchigo, GiveHanakan };

struct Stage8Play : scenario::StagePlay<S> {
    Stage8Play() : StagePlay(STAGE8_SELECT_NO) {}
    std::vector<int> panel() {
        std::vector<int> items;
        for (int slot = 0; slot < 5; ++slot)
            if (int n = run.gameScene()->itemCtrl->getItemNoFromIconNo(slot); n >= 0) items.push_back(n);
        return items;
    }
    // The popup closes in 6 frames; a wait of 20 leaves Kenta most of the step he starts then.
    void closeItemPopup(int waitAfter = 20) {
        run.run("until @popup:ItemGetPop..close_btn max 100\nwait 20\ntap @popup:ItemGetPop..close_btn\nwait " +
                std::to_string(waitAfter));
    }
    template <class F>
    int ticksUntil(F done, int max = 400) {
        int n = 0;
        while (!done() && n < max) {
            run.ticks(1);
            ++n;
        }
        EXPECT_TRUE(done()) << "not within " << max << " ticks";
        return n;
    }
    void untilStepEnds() {
        ticksUntil([this] { return !stage->kentaMoveFlg; });
        // After the third step the bird flies in and perches; nothing is taken meanwhile.
        if (stage->birdStat == S::BIRD_STAT_COME) ticksUntil([this] { return stage->birdStat == S::BIRD_STAT_STOP; });
    }
    void act(Act a) {
        switch (a) {
            case Act::Hana0: run.run("tap @stage.hana_mc0"); break;
            case Act::Hana1: run.run("tap @stage.hana_mc1"); break;
            case Act::Ichigo: run.run("tap @stage.ichigo_mc"); break;
            case Act::Bird: run.run("tap @stage.bird_mc0"); break;
            case Act::Bush: run.run("tap @stage.bush_mc"); break;
            case Act::GiveIchigo: run.run("drop ICHIGO @stage.kenta_mc"); break;
            case Act::GiveHanakan: run.run("drop HANAKAN @stage.kenta_mc"); break;
        }
        if (a == Act::Hana0 || a == Act::Hana1 || a == Act::Ichigo || a == Act::Bird) closeItemPopup();
    }
    void steps(const std::vector<Act>& acts) {
        for (Act a : acts) {
            const int before = stage->tapCnt;
            act(a);
            EXPECT_EQ(stage->tapCnt, before + 1);
            if (stage->tapCnt < 6) untilStepEnds();
        }
    }
};

const std::vector<Act> CLEAR_STEPS = {Act::Hana0, Act::Hana1, Act::Ichigo, Act::Bird, Act::GiveIchigo, Act::GiveHanakan};

TEST(Stage8, TheSixUsefulStepsAndTheBushLeadToThePair) {
    Stage8Play play;
    S& s = *play.stage;
    play.run.shot("start");
    play.steps({Act::Hana0, Act::Hana1, Act::Ichigo});
    EXPECT_EQ(s.birdStat, S::BIRD_STAT_STOP);
    play.run.shot("bird_perched");
    // The third flower makes the bouquet at once: the three flowers leave the panel.
    play.steps({Act::Bird});
    EXPECT_TRUE(s.hanakanGetFlg);
    EXPECT_EQ(play.panel(), (std::vector<int>{play.item("ICHIGO"), play.item("HANAKAN")}));
    EXPECT_EQ(s.birdStat, S::BIRD_STAT_GONE);
    play.steps({Act::GiveIchigo, Act::GiveHanakan});
    EXPECT_TRUE(play.panel().empty());
    EXPECT_EQ(s.kenta_mc->part<rt::MovieClip>("_in")->currentLabel(), "FRAME_HANA_ICHIGO");
    play.untilStepEnds();
    EXPECT_EQ(s.bushStat, S::BUSH_STAT_GASAGOSO);
    EXPECT_FALSE(s.toClearFlg[0] || s.toGameOverFlg[0]);
    play.run.shot("bush_rustling");

    play.act(Act::Bush);
    EXPECT_EQ(s.bushStat, S::BUSH_STAT_OPEN);
    play.ticksUntil([&] { return s.toClearFlg[0]; });
    EXPECT_EQ(s.kentaStat, S::KENTA_STAT_KIZUKI);
    play.run.shot("kizuki");
    // Kenta notices her for 36 frames; the next starts the white fade.
    EXPECT_EQ(play.ticksUntil([&] { return s.clearEnshutsuStat == S::CLEAR_ENSHUTSU_STAT_TSUGAI; }), 37);
    play.ticksUntil([&] { return s.clearEnshutsuStat == S::CLEAR_ENSHUTSU_STAT_SH_CLEAR; });
    EXPECT_EQ(s.kentaStat, S::KENTA_STAT_TSUGAI);
    EXPECT_TRUE(s.kentaAndMesu_mc->visible());
    EXPECT_FALSE(s.mesu_mc->visible());
    EXPECT_EQ(s.shStat, S::SH_STAT_CLEAR);
    play.run.shot("pair");
    // The hero's clear face for 24 frames, then the clear.
    EXPECT_EQ(play.ticksUntil([&] { return play.run.endEvents() > 0; }), 25);
    EXPECT_EQ(play.run.endEvent(), "EVENT_CLEAR");
    EXPECT_EQ(play.run.resultPopup(), "ClearPop");
    EXPECT_EQ(play.run.endEvents(), 1);
    EXPECT_EQ(play.run.ownedCardsOfStage(STAGE8_CUSTOM_NO), std::vector<int>{0});
}

TEST(Stage8, WithoutBothGiftsTheSixthStepEndsInTheCarryOff) {
    struct Case {
        const char* name;
        std::vector<Act> acts;
        bool bouquetShown, strawberryShown;
        int birdStat;
    };
    const Case cases[] = {
        {"six_bush_shakes", {Act::Bush, Act::Bush, Act::Bush, Act::Bush, Act::Bush, Act::Bush}, false, false, S::BIRD_STAT_GONE_HANA},
        // Step 4 is not the bird's flower: it flies off with it and no bouquet can be made.
        {"bird_flower_lost", {Act::Hana0, Act::Ichigo, Act::Hana1, Act::Bush, Act::GiveIchigo, Act::Bush}, false, true, S::BIRD_STAT_GONE_HANA},
        {"bouquet_only", {Act::Hana0, Act::Hana1, Act::Ichigo, Act::Bird, Act::GiveHanakan, Act::Bush}, true, false, S::BIRD_STAT_GONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage8Play play;
        S& s = *play.stage;
        play.steps(c.acts);
        EXPECT_EQ(s.birdStat, c.birdStat);
        play.ticksUntil([&] { return s.toGameOverFlg[0]; });
        EXPECT_EQ(s.kentaStat, S::KENTA_STAT_TSURESARI);
        EXPECT_FALSE(s.sh_mc->visible());
        rt::MovieClip* carried = s.kenta_tsuresari_mc->part<rt::MovieClip>("_in");
        EXPECT_EQ(carried->part<rt::MovieClip>("hana_mc")->visible(), c.bouquetShown);
        EXPECT_EQ(carried->part<rt::MovieClip>("ichigo_mc")->visible(), c.strawberryShown);
        play.run.ticks(18);
        play.run.shot(std::string(c.name) + "_carry_off");
        // The carry-off clip's frame 38 ends the stage.
        play.run.ticks(17);
        EXPECT_EQ(play.run.endEvents(), 0);
        play.run.ticks(1);
        EXPECT_EQ(play.run.endEvent(), "EVENT_GAMEOVER");
        EXPECT_EQ(play.run.resultPopup(), "GameoverPop");
        EXPECT_EQ(play.run.endEvents(), 1);
        EXPECT_EQ(play.run.ownedCardsOfStage(STAGE8_CUSTOM_NO), std::vector<int>{1});
    }
}

TEST(Stage8, TapsAndDropsWaitForKentasWalkAndTheBirdsFlight) {
    Stage8Play play;
    S& s = *play.stage;
    // The strawberry is no first step.
    play.run.run("tap @stage.ichigo_mc\nwait 2");
    EXPECT_EQ(s.tapCnt, 0);
    EXPECT_TRUE(s.ichigo_mc->visible());

    play.act(Act::Bush);
    ASSERT_TRUE(s.kentaMoveFlg);
    play.run.run("tap @stage.hana_mc0\nwait 2");
    EXPECT_EQ(s.tapCnt, 1);
    EXPECT_TRUE(s.hana_mc0->visible());
    play.untilStepEnds();
    play.steps({Act::Ichigo});

    play.run.run("tap @stage.hana_mc0");
    play.closeItemPopup(8);
    ASSERT_TRUE(s.kentaMoveFlg);
    play.run.run("drop ICHIGO @stage.kenta_mc");
    EXPECT_FALSE(s.ichigoUseFlg);
    play.ticksUntil([&] { return !s.kentaMoveFlg; });
    ASSERT_EQ(s.birdStat, S::BIRD_STAT_COME);
    play.run.run("tap @stage.hana_mc1\nwait 2");
    play.run.run("drop ICHIGO @stage.kenta_mc");
    EXPECT_EQ(s.tapCnt, 3);
    EXPECT_FALSE(s.ichigoUseFlg);
    EXPECT_TRUE(s.hana_mc1->visible());

    play.ticksUntil([&] { return s.birdStat == S::BIRD_STAT_STOP; });
    // A gift beside Kenta is not given, and a flower is no gift.
    play.run.run("drop ICHIGO @stage.bush_mc");
    play.run.run("drop HANA @stage.kenta_mc");
    EXPECT_EQ(play.panel(), (std::vector<int>{play.item("ICHIGO"), play.item("HANA")}));
    // The perched bird holds nothing back: the strawberry given is step 4, and the bird
    // leaves with the third flower.
    play.act(Act::GiveIchigo);
    EXPECT_EQ(s.tapCnt, 4);
    EXPECT_TRUE(s.ichigoUseFlg);
    EXPECT_EQ(s.birdStat, S::BIRD_STAT_GONE_HANA);
    play.run.ticks(8);
    EXPECT_TRUE(s.bird_mc1->visible());
    play.run.shot("bird_gone_with_flower");
}

TEST(Stage8, AfterTheCarryOffIsDecidedOneMoreTapIsTakenAndThenNone) {
    Stage8Play play;
    S& s = *play.stage;
    play.steps({Act::Bush, Act::Bush, Act::Bush, Act::Bush, Act::Bush, Act::Bush});
    play.ticksUntil([&] { return s.toGameOverFlg[0]; });
    play.act(Act::Hana1);
    EXPECT_EQ(s.tapCnt, 7);
    EXPECT_TRUE(s.kentaMoveFlg);
    EXPECT_EQ(play.panel(), std::vector<int>{play.item("HANA")});
    play.run.run("tap @stage.hana_mc0\nwait 2\ntap @stage.bush_mc\nwait 2");
    EXPECT_EQ(s.tapCnt, 7);
    EXPECT_TRUE(s.hana_mc0->visible());
    play.run.run("until-trace event type=EVENT_GAMEOVER max 200");
    EXPECT_EQ(play.run.resultPopup(), "GameoverPop");
    EXPECT_EQ(play.run.ownedCardsOfStage(STAGE8_CUSTOM_NO), std::vector<int>{1});
}

}  // namespace
