// The sumo bout played through the whole game: the four endings as the foods and the start tap
// decide them, the bout's gauge and pushes, the ballooning that holds the start button, the
// topknot and the stamping's quakes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/GameScene.h"
#include "play/ItemCtrl.h"
#include "app/Main.h"
#include "ScenarioSupport.h"
#include "lib/Pro.h"
#include "pomlastage/PomlaStage11.h"

namespace {

using S = PomlaStage11;

int itemNo(const std::string& name) { return Main::getInstance()->pro->getItemNo(rt::Value(name)); }

// Two item popups cannot be worked through at once here, so each pick-up is followed by this
// before the next tap.
void closeItemPopup(scenario::GameRun& run) {
    run.run(scenario::CLOSE_ITEM_POPUP);
}

struct Food {
    const char* item;
    const char* tap;  // the instance that gives it
};
// The order matters: the feeding helpers hand foods out by index, so a food's place decides who
// gets it. FUTOMAKI comes from tapping the wrestler himself and stands last; taking it swaps his
// clip from rikishi_mc to rikishi2_mc.
const Food FOODS[] = {{"ONIGIRI", "onigiri_mc"}, {"TAKOYAKI", "takoyaki_mc"}, {"CHANKO", "chanko_mc"},
                      {"YAKITORI", "yakitori_mc"}, {"FUTOMAKI", "rikishi_mc"}};

void pickUpAll(scenario::GameRun& run) {
    for (const Food& f : FOODS) {
        run.run(std::string("tap @stage.") + f.tap);
        closeItemPopup(run);
    }
}

// Feeds the first `n` foods to the hero, waiting out each growth so the next one is taken.
void feedHero(scenario::GameRun& run, S& s, int n) {
    // The target's name is read afresh on each pass because s.sh moves to another clip as the hero
    // grows, from sh_mc to sh_mc2 at level 3. A name kept from before the loop would aim at a
    // hidden clip. Without the wait the next food would meet the growth still running and be
    // refused.
    for (int i = 0; i < n; ++i) {
        run.run(std::string("drop ") + FOODS[i].item + " @stage." + s.sh->name());
        run.ticks(24);
    }
}

// Takes the half-open range from..to of FOODS, so the caller can start after the foods the hero
// has eaten. With two each, the hero gets indexes 0 and 1 and the wrestler 2 and 3, CHANKO and
// YAKITORI.
void feedWrestler(scenario::GameRun& run, S& s, int from, int to) {
    for (int i = from; i < to; ++i) {
        run.run(std::string("drop ") + FOODS[i].item + " @stage." + s.rikishi->name());
        run.ticks(20);
    }
}

}  // namespace

TEST(Stage11, EachEndingAsTheFoodsAndTheStartTapDecideIt) {
    struct Case {
        const char* name;
        int heroFoods;
        int wrestlerFoods;  // given after the hero's
        bool startTap;
        const char* end;
        int card;
    };
    // The two food counts of a row may add up to five at most, as each food is picked up once and
    // FOODS has five entries. The card number also selects the checks made after the ending.
    const Case cases[] = {
        {"hero_level_1_pushed_out", 0, 0, true, "EVENT_GAMEOVER", 0},
        {"hero_level_3_pushed_out", 2, 2, true, "EVENT_GAMEOVER", 1},
        {"hero_level_5_pushed_out", 4, 1, true, "EVENT_GAMEOVER", 1},
        {"hero_level_6_wins", 5, 0, true, "EVENT_CLEAR", 2},
        {"wrestler_level_6_stamps", 0, 5, false, "EVENT_GAMEOVER", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::GameRun run;
        run.startStage(11);
        S& s = run.stage<S>();
        pickUpAll(run);
        feedHero(run, s, c.heroFoods);
        feedWrestler(run, s, c.heroFoods, c.heroFoods + c.wrestlerFoods);
        // Both start at level 1 and gain one per food, so five foods give level 6.
        EXPECT_EQ(s.shLv, 1 + c.heroFoods);
        EXPECT_EQ(s.rikishiLv, 1 + c.wrestlerFoods);
        run.shot(std::string(c.name) + "_fed");
        if (c.startTap) {
            run.run("press @stage.start_btn");
            // Decided at the press, before anything has moved.
            EXPECT_EQ(std::string(c.end) == "EVENT_CLEAR", s.toClearFlg[0]);
            EXPECT_EQ(s.battleStat, S::BATTLE_STAT_BATTLE);
            EXPECT_EQ(s.gaugePoint, S::GAUGE_POINT_MAX / 2);
            run.run("release");
            run.ticks(1);
            if (c.card == 2) {
                // The next frame turns the bout into the victory; pushes do nothing from then on.
                EXPECT_EQ(s.battleStat, S::BATTLE_STAT_SH_WIN);
                EXPECT_FALSE(s.start_btn->visible());
            }
            run.ticks(10);
            run.shot(std::string(c.name) + "_bout");
        } else {
            // No start tap is needed here: the wrestler's fifth food has decided the loss by
            // itself.
            EXPECT_TRUE(s.toGameOverFlg[2]);
        }
        // After the decision drops are refused and the item stays.
        const auto heroAt = s.sh->getBounds(&s);
        // Calling useItem directly gives its return value. The drop point is the centre of the
        // hero's bounds in stage coordinates, so a refusal cannot come from missing him.
        EXPECT_FALSE(s.useItem(itemNo("ONIGIRI"), int(heroAt.x + heroAt.width / 2), int(heroAt.y + heroAt.height / 2)));
        ASSERT_TRUE(scenario::flow::until(run, [&] { return run.endEvents() > 0; }, 400));
        EXPECT_EQ(run.endEvent(), c.end);
        run.shot(std::string(c.name) + "_end");
        EXPECT_FALSE(s.start_btn->visible());
        if (c.card < 2) {
            // Pushed out: the bar full, the hero past the ring's right edge.
            EXPECT_EQ(s.gaugePoint, S::GAUGE_POINT_MAX);
            EXPECT_LE(s.battleAreaRightX, s.sh->x());
            EXPECT_EQ(s.shStat, S::SH_STAT_LOSE);
            EXPECT_EQ(s.rikishiStat, S::RIKISHI_STAT_WIN);
        }
        // An empty gauge belongs to the level 6 win; at lower levels a push past zero leaves 3
        // points.
        if (c.card == 2) {
            EXPECT_EQ(s.gaugePoint, 0);
        }
        if (c.card == 3) {
            EXPECT_EQ(s.rikishi_shiko_mc->currentFrame(), 120);
        }
        EXPECT_EQ(s.y(), 0);
        EXPECT_EQ(run.resultPopup(), std::string(c.end) == "EVENT_CLEAR" ? "ClearPop" : "GameoverPop");
        EXPECT_EQ(run.endEvents(), 1);
        EXPECT_EQ(run.ownedCardsOfStage(11), (std::vector<int>{c.card}));
    }
}

TEST(Stage11, PushesAndTheGaugeTruncateAndClampAsWritten) {
    struct Push {
        int r, shLv, push;
    };
    // The results hang on floating-point rounding before the truncation. At level 3, 15 times
    // 0.9333333333333332 falls just short of 14 and gives 13; at level 4, 30 gives 26, where a
    // factor of exactly 0.9 would give 27.
    for (const Push& p : {Push{6, 1, 6}, Push{15, 3, 13}, Push{30, 4, 26}, Push{10, 4, 9}, Push{84, 5, 72}})
        EXPECT_EQ(S::rikishiPush(p.r, p.shLv), p.push) << "r " << p.r << " level " << p.shLv;
    EXPECT_EQ(S::shFactor(1), 1.0);
    // Compared exactly on purpose: 14/15 computed directly rounds to 0.9333333333333333, and 15
    // times that is 14, not 13. A tidier formula would therefore change the pushes.
    EXPECT_EQ(S::shFactor(3), 0.9333333333333332);

    scenario::GameRun run;
    run.startStage(11);
    S& s = run.stage<S>();
    struct Add {
        int shLv;
        double from, add, to;
    };
    // Sums below zero become 3 under level 6 (100 - 120 and 10 - 11) but 0 at level 6. The 3 is no
    // general minimum, since 10 - 8 stays at 2. At the top, 150 + 60 is cut to 200, while 199 + 1
    // reaches it exactly.
    const Add adds[] = {{1, 100, -120, 3}, {5, 10, -11, 3}, {6, 10, -11, 0}, {1, 10, -8, 2}, {1, 150, 60, 200}, {1, 199, 1, 200}};
    for (const Add& a : adds) {
        s.shLv = a.shLv;
        s.gaugePoint = a.from;
        s.addGaugePoint(a.add);
        EXPECT_EQ(s.gaugePoint, a.to) << a.from << " + " << a.add << " at level " << a.shLv;
    }
    s.shLv = 1;
    s.gaugePoint = 50;
    s.reloadGauge();
    // 50 of 200 points fill a quarter of the bar's width.
    EXPECT_NEAR(s.gauge->getChildByName("_in")->width(), s.GAUGE_WIDTH / 4.0, 0.5);
}

TEST(Stage11, EveryHeroClipReachesFarEnoughLeftThatAFullGaugePutsHimOut) {
    scenario::GameRun run;
    run.startStage(11);
    S& s = run.stage<S>();
    for (rt::MovieClip* hero : {s.sh_mc, s.sh_mc2, s.sh_mc3})
        for (const char* label : {"FRAME_DEFAULT", "FRAME_ATTACK", "FRAME_LOSE"}) {
            hero->gotoAndStop(label);
            // The bounds are taken in the clip's own coordinates, so x is how far its left edge
            // lies from its origin. Any new pose or clip must reach at least CONTACT_REACH to the
            // left.
            EXPECT_LE(hero->getBounds(hero).x, -S::CONTACT_REACH) << hero->name() << " " << label;
        }
}

TEST(Stage11, TapsOnlyDelayTheLossAndTheCorrectionHoldsTheBar) {
    scenario::GameRun run;
    run.startStage(11);
    S& s = run.stage<S>();
    run.run("tap @stage.start_btn");
    // Pushing back hard drives the wrestler to the ring's left edge, which starts the correction.
    int taps = 0;
    // The cap of 60 taps ends the loop if the bout never leaves its battle state; the assertion
    // after it then fails instead of the test hanging.
    while (s.battleStat == S::BATTLE_STAT_BATTLE && taps < 60) {
        run.run("tap @stage.start_btn");
        ++taps;
        EXPECT_GE(s.gaugePoint, 0);
    }
    ASSERT_EQ(s.battleStat, S::BATTLE_STAT_HOSEI);
    // The time count is still short of its maximum, so it was not the clock that started the
    // correction.
    EXPECT_LT(s.battleTimeCnt, S::BATTLE_TIME_CNT_MAX);
    const double bar = s.gauge->getChildByName("_in")->width();
    const double before = s.gaugePoint;
    run.run("tap @stage.start_btn");
    run.ticks(3);
    EXPECT_GT(s.gaugePoint, before);
    // The points go on rising during the correction while the drawn bar keeps its width, so the
    // two must not be expected to agree here. The bar is full again by the end event.
    EXPECT_EQ(s.gauge->getChildByName("_in")->width(), bar);
    ASSERT_TRUE(scenario::flow::until(run, [&] { return run.endEvents() > 0; }, 300));
    EXPECT_EQ(s.gauge->getChildByName("_in")->width(), s.GAUGE_WIDTH);
}

TEST(Stage11, WhileTheHeroBalloonsFoodAndTheStartTapAreRefused) {
    scenario::GameRun run;
    run.startStage(11);
    S& s = run.stage<S>();
    pickUpAll(run);
    feedHero(run, s, 1);
    // The level counts at the drop, but s.sh changes clip only when the ballooning ends. This drop
    // has no wait after it, so the checks below see the growth while it runs.
    run.run("drop TAKOYAKI @stage.sh_mc");
    ASSERT_TRUE(s.shLvupFlg);
    EXPECT_EQ(s.shLv, 3);
    run.ticks(8);
    run.shot("ballooning");
    // A third food on him is refused and stays in the panel; the start tap does nothing.
    const auto heroAt = s.sh_mc->getBounds(&s);
    EXPECT_FALSE(s.useItem(itemNo("CHANKO"), int(heroAt.x + heroAt.width / 2), int(heroAt.y + heroAt.height / 2)));
    EXPECT_TRUE(run.gameScene()->itemCtrl->isExistItem(std::uint32_t(itemNo("CHANKO"))));
    run.run("tap @stage.start_btn");
    EXPECT_FALSE(s.startBtnTapFlg);
    // The ballooning ends with the bigger hero, and the start button works again.
    run.ticks(20);
    EXPECT_FALSE(s.shLvupFlg);
    EXPECT_EQ(s.sh, s.sh_mc2);
    EXPECT_TRUE(s.sh_mc2->visible());
    EXPECT_FALSE(s.sh_mc->visible());
    run.run("drop CHANKO @stage.sh_mc2");
    EXPECT_EQ(s.shLv, 4);
    run.run("tap @stage.start_btn");
    EXPECT_TRUE(s.startBtnTapFlg);
    // Level 4 loses with the same index 1 as levels 3 and 5 do in the endings test.
    EXPECT_TRUE(s.toGameOverFlg[1]);
}

TEST(Stage11, TheTopknotIsTakenOnlyFromTheIdleWrestlerAndKeepsHisLevel) {
    scenario::GameRun run;
    run.startStage(11);
    S& s = run.stage<S>();
    run.run("tap @stage.onigiri_mc");
    closeItemPopup(run);
    run.run("drop ONIGIRI @stage.rikishi_mc");
    run.ticks(20);
    EXPECT_EQ(s.rikishiLv, 2);
    run.run("tap @stage.rikishi_mc");
    closeItemPopup(run);
    EXPECT_TRUE(s.futomakiGetFlg);
    EXPECT_FALSE(s.rikishiMageFlg);
    // s.rikishi now points to the other clip, while the level reached by the earlier food is
    // carried over. Later drops have to name rikishi2_mc.
    EXPECT_EQ(s.rikishi, s.rikishi2_mc);
    EXPECT_TRUE(s.rikishi2_mc->visible());
    EXPECT_FALSE(s.rikishi_mc->visible());
    EXPECT_EQ(s.rikishiLv, 2);
    run.shot("topknot_taken");
    EXPECT_EQ(run.gameScene()->itemCtrl->getItemNum(itemNo("FUTOMAKI")), 1);
    // The wrestler without it eats too, and wobbles with his own sound.
    run.run("mark\ndrop FUTOMAKI @stage.rikishi2_mc\nwait 16\nexpect sound op=play asset=BuyoSound");
    EXPECT_EQ(s.rikishiLv, 3);
}

TEST(Stage11, TheStampingShakesTheStageTwiceStartingLower) {
    scenario::GameRun run;
    run.startStage(11);
    S& s = run.stage<S>();
    pickUpAll(run);
    feedWrestler(run, s, 0, 4);
    // The fifth food is dropped without the helper, whose 20 ticks of waiting would run past the
    // growth that is checked next.
    run.run(std::string("drop FUTOMAKI @stage.") + s.rikishi->name());
    EXPECT_TRUE(s.toGameOverFlg[2]);
    EXPECT_TRUE(s.rikishiLvupFlg);
    // Refused from here on: the start button until the stamping starts, then hidden.
    run.run("tap @stage.start_btn");
    EXPECT_FALSE(s.startBtnTapFlg);
    ASSERT_TRUE(scenario::flow::until(run, [&] { return s.rikishi_shiko_mc->visible(); }, 40));
    EXPECT_FALSE(s.start_btn->visible());
    std::vector<int> ys;
    ASSERT_TRUE(scenario::flow::until(run, [&] { return s.vibFlg; }, 60));
    run.shot("first_stamp");
    // The height is noted after each tick, so the last entry is the one from the tick that cleared
    // vibFlg: the stage back at 0.
    while (s.vibFlg) {
        run.ticks(1);
        ys.push_back(int(s.y()));
    }
    // Four entries are required before the first three and the last are read, which keeps the
    // resting 0 apart from the swings 1, -1, 1.
    ASSERT_GE(ys.size(), 4u);
    EXPECT_EQ(ys[0], 1);
    EXPECT_EQ(ys[1], -1);
    EXPECT_EQ(ys[2], 1);
    EXPECT_EQ(ys.back(), 0);
    // The flag was cleared by the first quake, so seeing it set again means a second one, which
    // also begins with y at 1.
    ASSERT_TRUE(scenario::flow::until(run, [&] { return s.vibFlg; }, 60));
    run.ticks(1);
    EXPECT_EQ(s.y(), 1);
    ASSERT_TRUE(scenario::flow::until(run, [&] { return run.endEvents() > 0; }, 60));
    EXPECT_EQ(s.y(), 0);
}
