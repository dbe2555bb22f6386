/*
 * Reports to the stage on frame 25 without a stop, so the animation runs on past the report.
 */
#include "clips/stage7/Stage7BrotherSeesThrough.h"

#include "pomlastage/PomlaStage7.h"

namespace {
const RegisterStageClip<Stage7BrotherSeesThrough> reg("stage7.BrotherSeesThrough");
}  // namespace

Stage7BrotherSeesThrough::Stage7BrotherSeesThrough() : Stage7InnerClip("stage7.BrotherSeesThrough") {
    callStageAt(25, &PomlaStage7::call_endOtoutoMiyaburi);
}
