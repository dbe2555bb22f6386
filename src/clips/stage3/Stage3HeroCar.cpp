/*
 * Stops on frame 1; any other frame is picked from outside.
 */
#include "clips/stage3/Stage3HeroCar.h"

Stage3HeroCar::Stage3HeroCar() : StageClip("stage3.HeroCar") {
    stopsAtFirst();
}

namespace {
const RegisterStageClip<Stage3HeroCar> reg("stage3.HeroCar");
}
