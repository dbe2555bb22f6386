/*
 * Has the stage call `startShClear` at frame 55, then stops at 101 and reports the end there.
 */
#include "clips/stage0/Stage0KouchoTaijou.h"

#include "pomlastage/PomlaStage0.h"

namespace {
const RegisterStageClip<Stage0KouchoTaijou> registration(Stage0KouchoTaijou::CLASS_NAME);
}

Stage0KouchoTaijou::Stage0KouchoTaijou() : StageClip(CLASS_NAME) {
    stopsAtFirstNoTaps();
    callAt(55, &PomlaStage0::startShClear);
    stopAt(101);
    callAt(101, &PomlaStage0::call_endTaijou);
}
