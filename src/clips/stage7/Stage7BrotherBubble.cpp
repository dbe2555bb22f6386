/*
 * Waits hidden on frame 1, appears on frame 13 and halts on frame 21, where its content starts.
 */
#include "clips/stage7/Stage7BrotherBubble.h"



namespace {
const RegisterStageClip<Stage7BrotherBubble> reg("stage7.BrotherBubble");
}  // namespace

Stage7BrotherBubble::Stage7BrotherBubble() : StageClip("stage7.BrotherBubble") {
    scriptAt(1, [this] {
        stop();
        setMouseEnabled(false);
        setMouseChildren(false);
        setVisible(false);
    });
    scriptAt(13, [this] { setVisible(true); });
    scriptAt(21, [this] {
        stop();
        // Starting at frame 2 skips the content's first frame; without `_in` the bubble simply
        // stays open.
        if (auto* content = part<rt::MovieClip>("_in")) content->gotoAndPlay(2);
    });
}
