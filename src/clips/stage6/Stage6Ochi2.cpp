/*
 * Plays the fall sound on frame 12, then jumps from frame 19 to FRAME_LOOP instead of stopping.
 */
#include "clips/stage6/Stage6Ochi2.h"

#include "lib/SoundMaster.h"

namespace {
const RegisterStageClip<Stage6Ochi2> registration(Stage6Ochi2::CLASS_NAME);
}

Stage6Ochi2::Stage6Ochi2() : StageClip(CLASS_NAME) {
    stopsAtFirst();
    soundAt(12, SoundMaster::SE_Zukkoke);
    scriptAt(19, [this] { gotoAndPlay("FRAME_LOOP"); });
}
