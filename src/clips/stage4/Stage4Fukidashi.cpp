/*
 * Frame 1 parks the bubble hidden and closed to the mouse, and frame 24 jumps back to the label to
 * close the loop.
 */
#include "clips/stage4/Stage4Fukidashi.h"


Stage4Fukidashi::Stage4Fukidashi() : StageClip(CLASS_NAME) {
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
const RegisterStageClip<Stage4Fukidashi> registration(Stage4Fukidashi::CLASS_NAME);
}
