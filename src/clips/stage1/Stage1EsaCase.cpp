/*
 * Stops at frame 1, leaving later frame changes to others.
 */
#include "clips/stage1/Stage1EsaCase.h"

namespace {
const RegisterStageClip<Stage1EsaCase> registration("stage1.EsaCase");
}

Stage1EsaCase::Stage1EsaCase() : StageClip("stage1.EsaCase") {
    stopsAtFirst();
}
