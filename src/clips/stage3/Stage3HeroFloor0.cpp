/*
 * Stops on frame 1 and leaves the choice of later frames to others.
 */
#include "clips/stage3/Stage3HeroFloor0.h"

Stage3HeroFloor0::Stage3HeroFloor0() : StageClip("stage3.HeroFloor0") {
    stopsAtFirst();
}

namespace {
const RegisterStageClip<Stage3HeroFloor0> reg("stage3.HeroFloor0");
}
