/*
 * Starts hidden, sounds `SE_Sleep` at frame 2 and loops at frame 60.
 */
#include "clips/stage0/Stage0Ibiki.h"

#include "lib/SoundMaster.h"

namespace {
const RegisterStageClip<Stage0Ibiki> registration(Stage0Ibiki::CLASS_NAME);
}

Stage0Ibiki::Stage0Ibiki() : StageClip(CLASS_NAME) {
    startsHidden();
    soundAt(2, SoundMaster::SE_Sleep);
    loopAt(60);
}
