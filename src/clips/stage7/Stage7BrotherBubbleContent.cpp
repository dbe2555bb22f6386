/*
 * Waits on frame 1 until its holder plays it, then halts on frame 55 and reports to the stage.
 */
#include "clips/stage7/Stage7BrotherBubbleContent.h"

#include "pomlastage/PomlaStage7.h"

namespace {
const RegisterStageClip<Stage7BrotherBubbleContent> reg("stage7.BrotherBubbleContent");
}  // namespace

Stage7BrotherBubbleContent::Stage7BrotherBubbleContent() : Stage7InnerClip("stage7.BrotherBubbleContent") {
    stopsAtFirst();
    stopAt(55);
    callStageAt(55, &PomlaStage7::call_endOtoutoFkds);
}
