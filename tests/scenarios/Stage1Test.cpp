#include <gtest/gtest.h>

#include "ScenarioSupport.h"
#include "pomlastage/PomlaStage1.h"

TEST(Stage1, Smoke) {
    scenario::GameRun run;
    run.startStage(1);
    run.shot("start");
    run.run("tap @stage.kame_toujou_mc\nwait 40");
    run.shot("kame");
}
