/*
 * Halts on frame 34 and there asks the stage two levels up for the game over.
 */
#include "clips/stage7/Stage7BrotherFrightened.h"

#include "pomlastage/PomlaStage7.h"

namespace {
const RegisterStageClip<Stage7BrotherFrightened> reg("stage7.BrotherFrightened");
}  // namespace

Stage7BrotherFrightened::Stage7BrotherFrightened() : Stage7InnerClip("stage7.BrotherFrightened") {
    stopAt(34);
    callStageAt(34, &PomlaStage7::gameover);
}
