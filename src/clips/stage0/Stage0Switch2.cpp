/*
 * Starts hidden and, once played, stops at frame 9.
 */
#include "clips/stage0/Stage0Switch2.h"


namespace {
const RegisterStageClip<Stage0Switch2> registration(Stage0Switch2::CLASS_NAME);
}

Stage0Switch2::Stage0Switch2() : StageClip(CLASS_NAME) {
    startsHidden();
    stopAt(9);
}
