/*
 * Rests on frame 1; when played, frame 28 sets the hero's state on the stage, four parents up.
 */
#include "clips/stage3/Stage3HeroMuri.h"

#include "pomlastage/PomlaStage3.h"

Stage3HeroMuri::Stage3HeroMuri() : Stage3Clip("stage3.HeroMuri", 4) {
    stopsAtFirst();
    setShStatAt(28, PomlaStage3::SH_STAT_ELEVATOR);
}

namespace {
const RegisterStageClip<Stage3HeroMuri> reg("stage3.HeroMuri");
}
