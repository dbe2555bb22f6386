/*
 * Starts hidden; frame 14 both calls the stage's `call_EndEsaPut` and stops the clip.
 */
#include "clips/stage1/Stage1EsaCasePut.h"

#include "pomlastage/PomlaStage1.h"

namespace {
const RegisterStageClip<Stage1EsaCasePut> registration("stage1.EsaCasePut");
}

Stage1EsaCasePut::Stage1EsaCasePut() : Stage1Clip("stage1.EsaCasePut") {
    hiddenUntilShown();
    callAt(14, &PomlaStage1::call_EndEsaPut);
    stopAt(14);
}
