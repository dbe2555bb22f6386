/*
 * Starts hidden and stops at frame 2, the picture it then holds.
 */
#include "clips/stage1/Stage1ShBad3.h"

#include "pomlastage/PomlaStage1.h"

namespace {
const RegisterStageClip<Stage1ShBad3> registration("stage1.ShBad3");
}

Stage1ShBad3::Stage1ShBad3() : StageClip("stage1.ShBad3") {
    startsHidden();
    stopAt(2);
}
