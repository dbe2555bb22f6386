/*
 * Starts hidden, sounds `SE_Kusa` at frame 11 and stops two frames later, at 13.
 */
#include "clips/stage0/Stage0Katsura.h"

#include "lib/SoundMaster.h"

namespace {
const RegisterStageClip<Stage0Katsura> registration(Stage0Katsura::CLASS_NAME);
}

Stage0Katsura::Stage0Katsura() : StageClip(CLASS_NAME) {
    startsHidden();
    soundAt(11, SoundMaster::SE_Kusa);
    stopAt(13);
}
