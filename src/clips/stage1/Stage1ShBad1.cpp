/*
 * Stops at frame 1; each play calls the stage's `call_tamagotoriEnd` at frame 24.
 */
#include "clips/stage1/Stage1ShBad1.h"

#include "pomlastage/PomlaStage1.h"

namespace {
const RegisterStageClip<Stage1ShBad1> registration("stage1.ShBad1");
}

Stage1ShBad1::Stage1ShBad1() : StageClip("stage1.ShBad1") {
    stopsAtFirst();
    callAt(24, &PomlaStage1::call_tamagotoriEnd);
}
