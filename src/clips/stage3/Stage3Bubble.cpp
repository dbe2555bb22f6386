/*
 * Stops hidden on frame 1, shows itself from frame 2, and jumps back at 18, repeating until moved
 * elsewhere.
 */
#include "clips/stage3/Stage3Bubble.h"

Stage3Bubble::Stage3Bubble() : StageClip("stage3.Bubble") {
    scriptAt(1, [this] {
        stop();
        setVisible(false);
    });
    scriptAt(2, [this] { setVisible(true); });
    scriptAt(18, [this] { gotoAndPlay("FRAME_LOOP"); });
}

namespace {
const RegisterStageClip<Stage3Bubble> reg("stage3.Bubble");
}
