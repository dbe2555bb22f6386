/*
 * Turns off its own mouse input at frame 1 and leaves its children's as it is.
 */
#include "clips/stage3/Stage3Elevator.h"

Stage3Elevator::Stage3Elevator() : StageClip("stage3.Elevator") {
    scriptAt(1, [this] { setMouseEnabled(false); });
}

namespace {
const RegisterStageClip<Stage3Elevator> reg("stage3.Elevator");
}
