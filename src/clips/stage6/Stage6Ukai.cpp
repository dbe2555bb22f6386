/*
 * Reports to the stage twice: on frame 57 while still moving, and on frame 80, where it halts.
 */
#include "clips/stage6/Stage6Ukai.h"

#include "pomlastage/PomlaStage6.h"

namespace {
const RegisterStageClip<Stage6Ukai> registration(Stage6Ukai::CLASS_NAME);
}

Stage6Ukai::Stage6Ukai() : StageClip(CLASS_NAME) {
    stopsAtFirst();
    callAt(57, &PomlaStage6::akiraYutoFail);
    stopAt(80);
    callAt(80, &PomlaStage6::call_endUkai);
}
