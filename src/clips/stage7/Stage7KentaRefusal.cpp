/*
 * Starts hidden and reports on frame 25, leaving it to the stage to bring back the seated figure.
 */
#include "clips/stage7/Stage7KentaRefusal.h"

#include "pomlastage/PomlaStage7.h"

namespace {
const RegisterStageClip<Stage7KentaRefusal> reg("stage7.KentaRefusal");
}  // namespace

Stage7KentaRefusal::Stage7KentaRefusal() : StageClip("stage7.KentaRefusal") {
    startsHidden();
    callAt(25, &PomlaStage7::call_endKentaKyohi);
}
