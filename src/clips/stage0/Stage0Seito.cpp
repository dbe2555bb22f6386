/*
 * Stops at frame 1 and adds no other frame rule.
 */
#include "clips/stage0/Stage0Seito.h"


namespace {
const RegisterStageClip<Stage0Seito> registration(Stage0Seito::CLASS_NAME);
}

Stage0Seito::Stage0Seito() : StageClip(CLASS_NAME) {
    stopsAtFirst();
}
