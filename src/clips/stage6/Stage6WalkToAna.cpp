/*
 * Waits to be played, then halts on frame 35 and reports the arrival to the stage there.
 */
#include "clips/stage6/Stage6WalkToAna.h"

#include "pomlastage/PomlaStage6.h"

namespace {
const RegisterStageClip<Stage6WalkToAna> registration(Stage6WalkToAna::CLASS_NAME);
}

Stage6WalkToAna::Stage6WalkToAna() : StageClip(CLASS_NAME) {
    stopsAtFirst();
    stopAt(35);
    callAt(35, &PomlaStage6::call_endWalkToAna);
}
