/*
 * Halts on frame 24 and reports to the stage two levels up; without that stage it just halts.
 */
#include "clips/stage7/Stage7BrotherAstonished.h"

#include "pomlastage/PomlaStage7.h"

namespace {
const RegisterStageClip<Stage7BrotherAstonished> reg("stage7.BrotherAstonished");
}  // namespace

Stage7BrotherAstonished::Stage7BrotherAstonished() : Stage7InnerClip("stage7.BrotherAstonished") {
    stopAt(24);
    callStageAt(24, &PomlaStage7::call_endOtoutoOdoroki);
}
