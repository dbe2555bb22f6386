/*
 * At frame 1 stops and shuts its children off from the mouse, leaving itself as the target.
 */
#include "clips/stage3/Stage3FloorButton.h"

Stage3FloorButton::Stage3FloorButton() : StageClip("stage3.FloorButton") {
    scriptAt(1, [this] {
        stop();
        setMouseChildren(false);
    });
}

namespace {
const RegisterStageClip<Stage3FloorButton> reg("stage3.FloorButton");
}
