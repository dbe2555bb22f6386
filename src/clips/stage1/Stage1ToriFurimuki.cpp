/*
 * Stops at the first and last frames, so each play is a single turn.
 */
#include "clips/stage1/Stage1ToriFurimuki.h"

namespace {
const RegisterStageClip<Stage1ToriFurimuki> registration("stage1.ToriFurimuki");
}

Stage1ToriFurimuki::Stage1ToriFurimuki() : StageClip("stage1.ToriFurimuki") {
    stopsAtFirst();
    stopAt(totalFrames());
}
