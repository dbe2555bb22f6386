/*
 * Starts hidden and reports to the stage on frame 105, where it sets no stop.
 */
#include "clips/stage7/Stage7SledHandOver.h"

#include "pomlastage/PomlaStage7.h"

namespace {
const RegisterStageClip<Stage7SledHandOver> reg("stage7.SledHandOver");
}  // namespace

Stage7SledHandOver::Stage7SledHandOver() : StageClip("stage7.SledHandOver") {
    startsHidden();
    callAt(105, &PomlaStage7::call_endSoriWatasu);
}
