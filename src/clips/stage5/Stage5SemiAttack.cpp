/*
 * Rests at frame 1 and, once played, stops at 38.
 */
#include "clips/stage5/Stage5SemiAttack.h"

Stage5SemiAttack::Stage5SemiAttack() : StageClip(CLASS_NAME) {
    stopsAtFirst();
    stopAt(38);
}

namespace {
const RegisterStageClip<Stage5SemiAttack> registration(Stage5SemiAttack::CLASS_NAME);
}
