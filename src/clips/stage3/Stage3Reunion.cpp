/*
 * Starts hidden, sets the happy state at frame 25, then holds on 45 and calls the stage's saikai.
 */
#include "clips/stage3/Stage3Reunion.h"

#include "pomlastage/PomlaStage3.h"

Stage3Reunion::Stage3Reunion() : Stage3Clip("stage3.Reunion", 2) {
    startsHidden();
    setShStatAt(25, PomlaStage3::SH_STAT_FLOOR0_HAPPY);
    stopAt(45);
    callStageAt(45, &PomlaStage3::saikai);
}

namespace {
const RegisterStageClip<Stage3Reunion> reg("stage3.Reunion");
}
