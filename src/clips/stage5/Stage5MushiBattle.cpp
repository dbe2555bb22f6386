/*
 * Starts hidden, plays six sounds, and stops at 150.
 */
#include "clips/stage5/Stage5MushiBattle.h"

#include "lib/SoundMaster.h"

Stage5MushiBattle::Stage5MushiBattle() : StageClip(CLASS_NAME) {
    startsHidden();
    for (int frame : {92, 100, 104, 112, 117}) soundAt(frame, SoundMaster::SE_Kick);
    soundAt(150, SoundMaster::SE_Koke);
    stopAt(150);
    // With its children closed to the mouse, a tap on either insect lands on this clip itself.
    scriptAt(150, [this] {
        setMouseEnabled(true);
        setMouseChildren(false);
    });
}

namespace {
const RegisterStageClip<Stage5MushiBattle> registration(Stage5MushiBattle::CLASS_NAME);
}
