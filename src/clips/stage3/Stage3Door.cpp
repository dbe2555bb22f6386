/*
 * Holds on frames 1, 13 and 25, so each play runs one part.
 */
#include "clips/stage3/Stage3Door.h"

Stage3Door::Stage3Door() : StageClip("stage3.Door") {
    stopsAtFirst();
    stopAt(13);
    stopAt(25);
}

namespace {
const RegisterStageClip<Stage3Door> reg("stage3.Door");
}
