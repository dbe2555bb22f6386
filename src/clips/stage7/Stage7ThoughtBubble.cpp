/*
 * Waits hidden and without taps on frame 1, shows itself on frame 15, and on frame 29 jumps to
 * FRAME_LOOP rather than stopping.
 */
#include "clips/stage7/Stage7ThoughtBubble.h"



namespace {
const RegisterStageClip<Stage7ThoughtBubble> reg("stage7.ThoughtBubble");
}  // namespace

Stage7ThoughtBubble::Stage7ThoughtBubble() : StageClip("stage7.ThoughtBubble") {
    scriptAt(1, [this] {
        stop();
        setMouseEnabled(false);
        setMouseChildren(false);
        setVisible(false);
    });
    scriptAt(15, [this] { setVisible(true); });
    scriptAt(29, [this] { gotoAndPlay("FRAME_LOOP"); });
}
