/*
 * Starts hidden and reports on frame 80 that the flight home is over.
 */
#include "clips/stage7/Stage7SledHome.h"

#include "pomlastage/PomlaStage7.h"

namespace {
const RegisterStageClip<Stage7SledHome> reg("stage7.SledHome");
}  // namespace

Stage7SledHome::Stage7SledHome() : StageClip("stage7.SledHome") {
    startsHidden();
    callAt(80, &PomlaStage7::call_endSoriMove2);
}
