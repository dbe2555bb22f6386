#include <gtest/gtest.h>

#include "ScenarioSupport.h"
#include "pomlastage/PomlaStage7.h"

namespace {

constexpr int STAGE7_SELECT_NO = 7;
constexpr int STAGE7_CUSTOM_NO = 7;

TEST(Stage7, NothingOnAtTheBootWakesTheBrother) {
    scenario::GameRun run;
    run.startStage(STAGE7_SELECT_NO);
    run.shot("start");
    run.run("tap @stage.boot_tap\nwait 60");
    run.shot("rummaging");
    run.run("wait 60");
    run.shot("caught");
    run.run("until-trace event type=EVENT_GAMEOVER max 600");
    EXPECT_EQ(run.endEvent(), "EVENT_GAMEOVER");
    EXPECT_EQ(run.resultPopup(), "GameoverPop");
    EXPECT_EQ(run.ownedCardsOfStage(STAGE7_CUSTOM_NO), (std::vector<int>{0}));
}

}  // namespace
