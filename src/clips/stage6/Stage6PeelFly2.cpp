/*
 * Reports to the stage on frame 45 but sets no stop there, so its later frames still run.
 */
#include "clips/stage6/Stage6PeelFly2.h"

#include "pomlastage/PomlaStage6.h"

namespace {
const RegisterStageClip<Stage6PeelFly2> registration(Stage6PeelFly2::CLASS_NAME);
}

Stage6PeelFly2::Stage6PeelFly2() : StageClip(CLASS_NAME) {
    startsHidden();
    callAt(45, &PomlaStage6::call_endBananaFly2);
}
