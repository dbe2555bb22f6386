/*
 * Halts on frame 58 and reports there to the stage, which it reaches through its holder.
 */
#include "clips/stage7/Stage7BrotherStirring.h"

#include "pomlastage/PomlaStage7.h"

namespace {
const RegisterStageClip<Stage7BrotherStirring> reg("stage7.BrotherStirring");
}  // namespace

Stage7BrotherStirring::Stage7BrotherStirring() : Stage7InnerClip("stage7.BrotherStirring") {
    stopAt(58);
    callStageAt(58, &PomlaStage7::call_endOtoutoOkisou);
}
