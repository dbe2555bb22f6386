#include "clips/stage3/Stage3LadiesRide.h"

#include "pomlastage/PomlaStage3.h"

Stage3LadiesRide::Stage3LadiesRide() : Stage3Clip("stage3.LadiesRide", 3) {
    scriptAt(1, [this] {
        stop();
        setVisible(false);
    });
    scriptAt(2, [this] { setVisible(true); });
    stopAt(30);
    callStageAt(30, &PomlaStage3::call_ObasanEndEnter);
    callStageAt(60, &PomlaStage3::call_ObasanEndExit);
    // Held rather than left to wrap to frame 1: a popup that opens on the wrapping frame would
    // pause the clip before frame 1 stops it, and its resume would play the boarding again.
    stopAt(60);
}

namespace {
const RegisterStageClip<Stage3LadiesRide> reg("stage3.LadiesRide");
}
