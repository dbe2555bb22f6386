/*
 * Waits to be played, then on frame 80 halts and tells the stage the present has been handed over.
 */
#include "clips/stage7/Stage7HeroHandOver.h"

#include "pomlastage/PomlaStage7.h"

namespace {
const RegisterStageClip<Stage7HeroHandOver> reg("stage7.HeroHandOver");
}  // namespace

Stage7HeroHandOver::Stage7HeroHandOver() : StageClip("stage7.HeroHandOver") {
    stopsAtFirst();
    callAt(80, &PomlaStage7::call_endShWatasu);
    stopAt(80);
}
