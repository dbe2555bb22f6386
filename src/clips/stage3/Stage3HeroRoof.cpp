/*
 * Rests on frame 1; frame 96 calls startGameover0 while the clip itself runs on to 123.
 */
#include "clips/stage3/Stage3HeroRoof.h"

#include "pomlastage/PomlaStage3.h"

Stage3HeroRoof::Stage3HeroRoof() : Stage3Clip("stage3.HeroRoof", 2) {
    stopsAtFirst();
    callStageAt(96, &PomlaStage3::startGameover0);
    stopAt(123);
}

namespace {
const RegisterStageClip<Stage3HeroRoof> reg("stage3.HeroRoof");
}
