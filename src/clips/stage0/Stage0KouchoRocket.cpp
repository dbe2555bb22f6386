/*
 * Times the rocket ending: frames 80, 95 and 147 each start another step on the stage, and 148
 * stops the clip.
 */
#include "clips/stage0/Stage0KouchoRocket.h"

#include "pomlastage/PomlaStage0.h"

namespace {
const RegisterStageClip<Stage0KouchoRocket> registration(Stage0KouchoRocket::CLASS_NAME);
}

Stage0KouchoRocket::Stage0KouchoRocket() : StageClip(CLASS_NAME) {
    startsHidden();
    callAt(80, &PomlaStage0::startKyoutoDash);
    callAt(95, &PomlaStage0::startShObie);
    callAt(147, &PomlaStage0::startFallKatsura);
    stopAt(148);
}
