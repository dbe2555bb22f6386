/*
 * Stops hidden on frame 1 and shows itself from frame 2; on frame 12 it stops again and calls the
 * stage's call_endShHit.
 */
#include "clips/stage3/Stage3HeroKnocked.h"

#include "pomlastage/PomlaStage3.h"

Stage3HeroKnocked::Stage3HeroKnocked() : Stage3Clip("stage3.HeroKnocked", 2) {
    scriptAt(1, [this] {
        stop();
        setVisible(false);
    });
    scriptAt(2, [this] { setVisible(true); });
    stopAt(12);
    callStageAt(12, &PomlaStage3::call_endShHit);
}

namespace {
const RegisterStageClip<Stage3HeroKnocked> reg("stage3.HeroKnocked");
}
