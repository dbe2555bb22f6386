/*
 * Once played from its rest at frame 1, it stops at 20.
 */
#include "clips/stage6/Stage6Korobi.h"


namespace {
const RegisterStageClip<Stage6Korobi> registration(Stage6Korobi::CLASS_NAME);
}

Stage6Korobi::Stage6Korobi() : StageClip(CLASS_NAME) {
    stopsAtFirst();
    stopAt(20);
}
