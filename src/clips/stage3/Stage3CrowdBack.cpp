/*
 * Starts hidden, changes the hero's state on the stage at frames 30 and 53, then holds on 55.
 */
#include "clips/stage3/Stage3CrowdBack.h"

#include "pomlastage/PomlaStage3.h"

Stage3CrowdBack::Stage3CrowdBack() : Stage3Clip("stage3.CrowdBack", 2) {
    startsHidden();
    setShStatAt(30, PomlaStage3::SH_STAT_FLOOR0_OBIE);
    setShStatAt(53, PomlaStage3::SH_STAT_FLOOR0_HIGAI);
    stopAt(55);
}

namespace {
const RegisterStageClip<Stage3CrowdBack> reg("stage3.CrowdBack");
}
