// The school assembly played through the whole game: each ending by taps and drops on its
// named instances, and the clock, wake and drop rules where a slip would change the outcome.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/GameScene.h"
#include "play/ItemCtrl.h"
#include "app/Main.h"
#include "ScenarioSupport.h"
#include "lib/Pro.h"
#include "pomlastage/PomlaStage0.h"

namespace {

using S = PomlaStage0;

// Runs stage frames until the sleep clock reads `cnt` (it moves one a stage frame).
void untilClock(scenario::GameRun& run, S& s, int cnt) {
    for (int i = 0; i < 2000 && s.shSleepCnt != cnt; ++i) run.ticks(1);
    ASSERT_EQ(s.shSleepCnt, cnt);
}

void pickUpSwitch(scenario::GameRun& run, const char* shotOfTheStudents = nullptr) {
    run.run("tap @stage.seito_mc\nwait 10");
    if (shotOfTheStudents) run.shot(shotOfTheStudents);
    run.run("tap @stage.switch_mc\n"
            "until @popup:ItemGetPop..close_btn max 100\n"
            "wait 20\n"
            "tap @popup:ItemGetPop..close_btn\n"
            "wait 20");
}

int switchNo() { return Main::getInstance()->pro->getItemNo(rt::Value(std::string("SWITCH"))); }

}  // namespace

TEST(Stage0, SnoringBringsTheVicePrincipal) {
    scenario::GameRun run;
    run.startStage(0);
    S& s = run.stage<S>();
    // The first stage frame compares 0, so each event comes one frame after its count.
    struct Step { int cnt; int before; int after; int kyoutoStat; };
    for (Step step : {Step{96, S::SHSTAT_SLEEP1, S::SHSTAT_SLEEP2, S::KYOUTO_STAT_NONE},
                      Step{192, S::SHSTAT_SLEEP2, S::SHSTAT_SLEEP3, S::KYOUTO_STAT_NONE},
                      Step{288, S::SHSTAT_SLEEP3, S::SHSTAT_SLEEP4, S::KYOUTO_STAT_NONE},
                      Step{336, S::SHSTAT_SLEEP4, S::SHSTAT_SLEEP4, S::KYOUTO_STAT_DASH}}) {
        untilClock(run, s, step.cnt);
        EXPECT_EQ(s.shStat, step.before) << step.cnt;
        EXPECT_EQ(s.kyoutoStat, S::KYOUTO_STAT_NONE) << step.cnt;
        if (step.cnt == 288) run.shot("dozing3");
        run.ticks(1);
        EXPECT_EQ(s.shStat, step.after) << step.cnt;
        EXPECT_EQ(s.kyoutoStat, step.kyoutoStat) << step.cnt;
    }
    run.shot("snoring_dash");
    // A snoring hero can no longer be woken.
    run.run("tap @stage.sh_mc");
    EXPECT_EQ(s.shTapCnt, 0);
    run.run("until @stage.tsuresari_mc max 100");
    run.shot("dragged_out");
    run.run("until-trace event type=EVENT_GAMEOVER max 200");
    EXPECT_EQ(run.endEvent(), "EVENT_GAMEOVER");
    EXPECT_EQ(run.resultPopup(), "GameoverPop");
    EXPECT_EQ(run.endEvents(), 1);
    EXPECT_EQ(run.ownedCardsOfStage(0), (std::vector<int>{0}));
}

TEST(Stage0, WakeTapsBuyLessTimeEachAndThenOnlyWobble) {
    scenario::GameRun run;
    run.startStage(0);
    S& s = run.stage<S>();
    struct Wake { int sleepCnt; int wakeCntMax; };
    const Wake wakes[] = {{0, 72}, {0, 36}, {48, 16}, {144, 0}};
    for (const Wake& w : wakes) {
        run.run("press @stage.sh_mc\nrelease");
        EXPECT_EQ(s.shStat, S::SHSTAT_WAKEUP1);
        EXPECT_EQ(s.shWakeCntMax, w.wakeCntMax);
        // Awake for wakeCntMax frames, asleep again on the next; the clock stands meanwhile.
        run.ticks(w.wakeCntMax);
        EXPECT_EQ(s.shStat, S::SHSTAT_WAKEUP1);
        run.ticks(1);
        EXPECT_EQ(s.shStat, S::SHSTAT_SLEEP1);
        EXPECT_EQ(s.shSleepCnt, w.sleepCnt);
    }
    // After the fourth wake the clock resumes at 144 and the next event is the third doze.
    untilClock(run, s, 192);
    run.ticks(1);
    EXPECT_EQ(s.shStat, S::SHSTAT_SLEEP3);
    run.run("mark\npress @stage.sh_mc\nrelease\nexpect sound op=play asset=BuyoSound");
    EXPECT_EQ(s.shStat, S::SHSTAT_SLEEP3);
    EXPECT_EQ(s.shTapCnt, 4);
}

TEST(Stage0, FourWigTapsAndTheGlareClear) {
    scenario::GameRun run;
    run.startStage(0);
    S& s = run.stage<S>();
    for (int i = 1; i <= 4; ++i) {
        run.run("tap @stage.zura_mc");
        EXPECT_EQ(s.kouchoStat, S::KOUCHO_STAT_SPEECH1 + i);
    }
    run.run("tap @stage.zura_mc");
    EXPECT_EQ(s.zuraTapCnt, 4);
    run.ticks(14);
    run.shot("wig_off");
    run.run("until @stage.koucho_ojigi max 100\n"
            "until @stage.ray_eff max 40");
    run.shot("glare");
    run.run("until @stage.koucho_clear_mc max 200");
    EXPECT_EQ(s.shStat, S::SHSTAT_MABUSHII);
    run.run("until-trace event type=EVENT_CLEAR max 200");
    EXPECT_EQ(s.shStat, S::SHSTAT_CLEAR);
    run.shot("cleared");
    EXPECT_EQ(run.resultPopup(), "ClearPop");
    EXPECT_EQ(run.endEvents(), 1);
    EXPECT_EQ(run.ownedCardsOfStage(0), (std::vector<int>{1, 2}));
}

TEST(Stage0, WigOffBeforeTheDashKeepsTheSnorerSafeUntilTheGlare) {
    scenario::GameRun run;
    run.startStage(0);
    S& s = run.stage<S>();
    untilClock(run, s, 300);
    ASSERT_EQ(s.shStat, S::SHSTAT_SLEEP4);
    for (int i = 0; i < 4; ++i) run.run("tap @stage.zura_mc");
    run.run("until-trace event type=EVENT_CLEAR max 400");
    EXPECT_EQ(s.kyoutoStat, S::KYOUTO_STAT_NONE);
    EXPECT_EQ(s.shSleepCnt, S::SH_SLEEP_CNT_MAX + 1);
    EXPECT_EQ(run.resultPopup(), "ClearPop");
    EXPECT_EQ(run.ownedCardsOfStage(0), (std::vector<int>{0, 1, 2}));
}

TEST(Stage0, SwitchOnTheDozingHeroLaunchesThePrincipal) {
    scenario::GameRun run;
    run.startStage(0);
    S& s = run.stage<S>();
    // Not before the students were tapped.
    run.run("tap @stage.switch_mc");
    EXPECT_FALSE(s.switchGetFlg);
    pickUpSwitch(run, "students_point");
    ASSERT_TRUE(s.switchGetFlg);
    EXPECT_FALSE(s.switch_mc->visible());
    run.run("drop SWITCH @stage.sh_mc");
    EXPECT_TRUE(s.switchUseFlg);
    EXPECT_EQ(s.shStat, S::SHSTAT_SWITCH);
    EXPECT_EQ(s.kouchoStat, S::KOUCHO_STAT_ROCKET);
    run.ticks(30);
    run.shot("rocket");
    run.run("until @stage.switch_mc2 max 200");
    EXPECT_EQ(s.shStat, S::SHSTAT_BAD);
    run.run("until @stage.katsura_mc2 max 200");
    EXPECT_EQ(s.shStat, S::SHSTAT_TSURESARI);
    run.run("until-trace event type=EVENT_GAMEOVER max 300");
    EXPECT_EQ(run.resultPopup(), "GameoverPop");
    EXPECT_EQ(run.endEvents(), 1);
    EXPECT_EQ(run.ownedCardsOfStage(0), (std::vector<int>{1, 3}));
}

TEST(Stage0, SwitchRefusedUnlessTheHeroDozesDuringTheSpeech) {
    scenario::GameRun run;
    run.startStage(0);
    S& s = run.stage<S>();
    pickUpSwitch(run);
    const int item = switchNo();
    rt::Rectangle hero = s.sh_mc->getBounds(s.sh_mc->parent());
    const int hx = int(hero.x + hero.width / 2), hy = int(hero.y + hero.height / 2);
    // Awake after a wake tap: refused, the switch stays in the panel.
    run.run("tap @stage.sh_mc");
    EXPECT_FALSE(s.useItem(item, hx, hy));
    // Dozing but the point misses him.
    run.ticks(80);
    ASSERT_EQ(s.shStat, S::SHSTAT_SLEEP1);
    EXPECT_FALSE(s.useItem(item, 5, 5));
    // The wrong item on him.
    EXPECT_FALSE(s.useItem(item + 100, hx, hy));
    // A drop on the hidden-at-that-moment hero still counts by his bounds.
    s.sh_mc->setVisible(false);
    EXPECT_TRUE(s.useItem(item, hx, hy));
    s.sh_mc->setVisible(true);
    // Decided: a second drop is refused and a wig tap does nothing.
    EXPECT_FALSE(s.useItem(item, hx, hy));
    run.run("tap @stage.zura_mc");
    EXPECT_EQ(s.zuraTapCnt, 0);
}

TEST(Stage0, SwitchRefusedOnceThePrincipalBows) {
    scenario::GameRun run;
    run.startStage(0);
    S& s = run.stage<S>();
    pickUpSwitch(run);
    for (int i = 0; i < 4; ++i) run.run("tap @stage.zura_mc");
    run.run("until @stage.koucho_ojigi max 100");
    ASSERT_EQ(s.kouchoStat, S::KOUCHO_STAT_OJIGI);
    ASSERT_TRUE(s.shStat == S::SHSTAT_SLEEP1 || s.shStat == S::SHSTAT_SLEEP2);
    run.run("drop SWITCH @stage.sh_mc");
    EXPECT_FALSE(s.switchUseFlg);
    EXPECT_EQ(run.gameScene()->itemCtrl->getItemNoFromIconNo(0), switchNo());
}
