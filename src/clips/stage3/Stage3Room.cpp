/*
 * Turns off its own mouse input at frame 1; the children keep theirs.
 */
#include "clips/stage3/Stage3Room.h"

Stage3Room::Stage3Room() : StageClip("stage3.Room") {
    scriptAt(1, [this] { setMouseEnabled(false); });
}

namespace {
const RegisterStageClip<Stage3Room> reg("stage3.Room");
}
