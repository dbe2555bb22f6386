/*
 * Stops at frame 1; once started, loops at its last frame.
 */
#include "clips/stage1/Stage1Tsuibami.h"

namespace {
const RegisterStageClip<Stage1Tsuibami> registration("stage1.Tsuibami");
}

Stage1Tsuibami::Stage1Tsuibami() : StageClip("stage1.Tsuibami") {
    stopsAtFirst();
    loopAt(totalFrames());
}
