/*
 * Starts hidden, and on frame 87 both halts and tells the stage that the waking is done.
 */
#include "clips/stage7/Stage7BrotherSledWake.h"

#include "pomlastage/PomlaStage7.h"

namespace {
const RegisterStageClip<Stage7BrotherSledWake> reg("stage7.BrotherSledWake");
}  // namespace

Stage7BrotherSledWake::Stage7BrotherSledWake() : StageClip("stage7.BrotherSledWake") {
    startsHidden();
    callAt(87, &PomlaStage7::call_endOtoutoSori);
    stopAt(87);
}
