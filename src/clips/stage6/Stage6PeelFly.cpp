/*
 * Starts out hidden and sets up no stage callback of its own.
 */
#include "clips/stage6/Stage6PeelFly.h"


namespace {
const RegisterStageClip<Stage6PeelFly> registration(Stage6PeelFly::CLASS_NAME);
}

Stage6PeelFly::Stage6PeelFly() : StageClip(CLASS_NAME) {
    startsHidden();
}
