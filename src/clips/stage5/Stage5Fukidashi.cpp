/*
 * Frame 1 parks the balloon hidden and closed to the mouse, and frame 24 jumps back to the label
 * to close the loop.
 */
#include "clips/stage5/Stage5Fukidashi.h"

Stage5Fukidashi::Stage5Fukidashi() : StageClip(CLASS_NAME) {
    scriptAt(1, [this] {
        stop();
        setMouseEnabled(false);
        setMouseChildren(false);
        setVisible(false);
    });
    scriptAt(11, [this] { setVisible(true); });
    scriptAt(24, [this] { gotoAndPlay("FRAME_LOOP"); });
}

namespace {
const RegisterStageClip<Stage5Fukidashi> registration(Stage5Fukidashi::CLASS_NAME);
}
