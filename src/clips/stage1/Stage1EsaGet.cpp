/*
 * Starts hidden; frame 47 stops the clip and has the stage call `startEsaPut`.
 */
#include "clips/stage1/Stage1EsaGet.h"

#include "pomlastage/PomlaStage1.h"

namespace {
const RegisterStageClip<Stage1EsaGet> registration("stage1.EsaGet");
}

Stage1EsaGet::Stage1EsaGet() : StageClip("stage1.EsaGet") {
    startsHidden();
    stopAt(47);
    callAt(47, &PomlaStage1::startEsaPut);
}
