/*
 * Starts hidden and holds on frame 14, without reporting back to the stage.
 */
#include "clips/stage2/Stage2OtoutoTaijou.h"


namespace {
const RegisterStageClip<Stage2OtoutoTaijou> registration(Stage2OtoutoTaijou::CLASS_NAME);
}

Stage2OtoutoTaijou::Stage2OtoutoTaijou() : StageClip(CLASS_NAME) {
    startsHidden();
    stopAt(14);
}
