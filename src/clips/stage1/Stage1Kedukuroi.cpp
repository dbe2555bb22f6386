#include "clips/stage1/Stage1Kedukuroi.h"

#include "common/MyUtil.h"

namespace {
const RegisterStageClip<Stage1Kedukuroi> registration("stage1.Kedukuroi");
}

Stage1Kedukuroi::Stage1Kedukuroi() : StageClip("stage1.Kedukuroi") {
    scriptAt(1, [this] { gotoAndPlay(MyUtil::xGetRandom(2, totalFrames())); });
    loopAt(LOOP_END);
}
