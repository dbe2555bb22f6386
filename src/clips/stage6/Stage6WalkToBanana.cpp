/*
 * Waits to be played, then halts on frame 24 and lets the stage decide what follows the walk.
 */
#include "clips/stage6/Stage6WalkToBanana.h"

#include "pomlastage/PomlaStage6.h"

namespace {
const RegisterStageClip<Stage6WalkToBanana> registration(Stage6WalkToBanana::CLASS_NAME);
}

Stage6WalkToBanana::Stage6WalkToBanana() : StageClip(CLASS_NAME) {
    stopsAtFirst();
    stopAt(24);
    callAt(24, &PomlaStage6::call_endWalkToBanana);
}
