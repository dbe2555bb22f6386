/*
 * Halts on frame 41 and reports there, so the next step is started by the stage.
 */
#include "clips/stage7/Stage7BrotherWaking.h"

#include "pomlastage/PomlaStage7.h"

namespace {
const RegisterStageClip<Stage7BrotherWaking> reg("stage7.BrotherWaking");
}  // namespace

Stage7BrotherWaking::Stage7BrotherWaking() : Stage7InnerClip("stage7.BrotherWaking") {
    stopAt(41);
    callStageAt(41, &PomlaStage7::call_endOtoutoMezame);
}
