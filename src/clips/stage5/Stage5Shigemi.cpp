/*
 * Stops at frame 1 and, once played, again at 12.
 */
#include "clips/stage5/Stage5Shigemi.h"

Stage5Shigemi::Stage5Shigemi() : StageClip(CLASS_NAME) {
    stopsAtFirst();
    stopAt(12);
}

namespace {
const RegisterStageClip<Stage5Shigemi> registration(Stage5Shigemi::CLASS_NAME);
}
