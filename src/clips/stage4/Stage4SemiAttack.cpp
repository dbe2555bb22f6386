/*
 * Rests at frame 1, plays the same water sound at five frames, and stops at 38.
 */
#include "clips/stage4/Stage4SemiAttack.h"

#include "lib/SoundMaster.h"

Stage4SemiAttack::Stage4SemiAttack() : StageClip(CLASS_NAME) {
    stopsAtFirst();
    for (int frame : {13, 17, 24, 30, 34}) soundAt(frame, SoundMaster::SE_Water4);
    stopAt(38);
}

namespace {
const RegisterStageClip<Stage4SemiAttack> registration(Stage4SemiAttack::CLASS_NAME);
}
