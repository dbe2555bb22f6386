/*
 * Starts hidden and, once played, holds on frame 13.
 */
#include "clips/stage2/Stage2ShIdou.h"


namespace {
const RegisterStageClip<Stage2ShIdou> registration(Stage2ShIdou::CLASS_NAME);
}

Stage2ShIdou::Stage2ShIdou() : StageClip(CLASS_NAME) {
    startsHidden();
    stopAt(13);
}
