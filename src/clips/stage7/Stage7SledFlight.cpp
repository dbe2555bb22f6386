/*
 * Has the stage start its move on frame 55 while the sled flies on to frame 116.
 */
#include "clips/stage7/Stage7SledFlight.h"

#include "pomlastage/PomlaStage7.h"

namespace {
const RegisterStageClip<Stage7SledFlight> reg("stage7.SledFlight");
}  // namespace

Stage7SledFlight::Stage7SledFlight() : StageClip("stage7.SledFlight") {
    startsHidden();
    callAt(55, &PomlaStage7::stageMoveToCenter);
    stopAt(116);
}
