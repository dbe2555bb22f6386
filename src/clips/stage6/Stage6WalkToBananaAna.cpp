/*
 * Waits to be played, then halts on frame 35 and reports there through a callback of its own.
 */
#include "clips/stage6/Stage6WalkToBananaAna.h"

#include "pomlastage/PomlaStage6.h"

namespace {
const RegisterStageClip<Stage6WalkToBananaAna> registration(Stage6WalkToBananaAna::CLASS_NAME);
}

Stage6WalkToBananaAna::Stage6WalkToBananaAna() : StageClip(CLASS_NAME) {
    stopsAtFirst();
    stopAt(35);
    callAt(35, &PomlaStage6::call_endWalkToBananaAna);
}
