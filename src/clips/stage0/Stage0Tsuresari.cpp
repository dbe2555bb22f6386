/*
 * Reports its end to the stage at frame 60, yet plays on to its stop at 73.
 */
#include "clips/stage0/Stage0Tsuresari.h"

#include "pomlastage/PomlaStage0.h"

namespace {
const RegisterStageClip<Stage0Tsuresari> registration(Stage0Tsuresari::CLASS_NAME);
}

Stage0Tsuresari::Stage0Tsuresari() : StageClip(CLASS_NAME) {
    stopsAtFirstNoTaps();
    callAt(60, &PomlaStage0::call_TsuresariEnd);
    stopAt(73);
}
