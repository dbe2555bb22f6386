/*
 * Starts hidden and calls the stage's `call_EndEsaPut` at frame 16, without stopping there.
 */
#include "clips/stage1/Stage1EsaCasePut2.h"

#include "pomlastage/PomlaStage1.h"

namespace {
const RegisterStageClip<Stage1EsaCasePut2> registration("stage1.EsaCasePut2");
}

Stage1EsaCasePut2::Stage1EsaCasePut2() : Stage1Clip("stage1.EsaCasePut2") {
    hiddenUntilShown();
    callAt(16, &PomlaStage1::call_EndEsaPut);
}
