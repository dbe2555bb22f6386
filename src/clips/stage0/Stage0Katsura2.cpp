/*
 * Starts hidden and, once played, runs to its stop at frame 40.
 */
#include "clips/stage0/Stage0Katsura2.h"


namespace {
const RegisterStageClip<Stage0Katsura2> registration(Stage0Katsura2::CLASS_NAME);
}

Stage0Katsura2::Stage0Katsura2() : StageClip(CLASS_NAME) {
    startsHidden();
    stopAt(40);
}
