/*
 * Starts hidden, holds on frame 14 and there tells the stage through call_OtoutoToujouEnd that it
 * has finished.
 */
#include "clips/stage2/Stage2OtoutoToujou.h"

#include "pomlastage/PomlaStage2.h"

namespace {
const RegisterStageClip<Stage2OtoutoToujou> registration(Stage2OtoutoToujou::CLASS_NAME);
}

Stage2OtoutoToujou::Stage2OtoutoToujou() : StageClip(CLASS_NAME) {
    startsHidden();
    stopAt(14);
    callAt(14, &PomlaStage2::call_OtoutoToujouEnd);
}
