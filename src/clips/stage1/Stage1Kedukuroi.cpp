/*
 * Leaves frame 1 for a random later frame, so that several hens need not groom in step.
 */
#include "clips/stage1/Stage1Kedukuroi.h"

#include "common/MyUtil.h"
#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<Stage1Kedukuroi> registration("stage1.Kedukuroi");
}

Stage1Kedukuroi::Stage1Kedukuroi() : rt::MovieClip(std::string("stage1.Kedukuroi")) {
    addFrameScript(1, [this] { gotoAndPlay(MyUtil::xGetRandom(2, totalFrames())); });
}
