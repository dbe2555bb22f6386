/*
 * Stops at frame 1 and again at its last frame.
 */
#include "clips/stage1/Stage1Fkds.h"

namespace {
const RegisterStageClip<Stage1Fkds> registration("stage1.Fkds");
}

Stage1Fkds::Stage1Fkds() : StageClip("stage1.Fkds") {
    stopsAtFirst();
    stopAt(totalFrames());
}
