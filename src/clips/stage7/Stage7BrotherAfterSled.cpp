/*
 * Starts hidden and holds frame 175 once played, without reporting back to the stage.
 */
#include "clips/stage7/Stage7BrotherAfterSled.h"



namespace {
const RegisterStageClip<Stage7BrotherAfterSled> reg("stage7.BrotherAfterSled");
}  // namespace

Stage7BrotherAfterSled::Stage7BrotherAfterSled() : StageClip("stage7.BrotherAfterSled") {
    startsHidden();
    stopAt(175);
}
