/*
 * Starts hidden and has the stage call `startShMabusii` at frame 30.
 */
#include "clips/stage0/Stage0Ray.h"

#include "pomlastage/PomlaStage0.h"

namespace {
const RegisterStageClip<Stage0Ray> registration(Stage0Ray::CLASS_NAME);
}

Stage0Ray::Stage0Ray() : StageClip(CLASS_NAME) {
    startsHidden();
    callAt(30, &PomlaStage0::startShMabusii);
}
