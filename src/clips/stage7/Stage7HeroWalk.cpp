/*
 * Starts hidden and reports to the stage on frame 50; it sets no stop there.
 */
#include "clips/stage7/Stage7HeroWalk.h"

#include "pomlastage/PomlaStage7.h"

namespace {
const RegisterStageClip<Stage7HeroWalk> reg("stage7.HeroWalk");
}  // namespace

Stage7HeroWalk::Stage7HeroWalk() : StageClip("stage7.HeroWalk") {
    startsHidden();
    callAt(50, &PomlaStage7::call_endShWalk);
}
