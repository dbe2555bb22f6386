/*
 * Holds on frame 41 and tells the stage on that same frame that the entrance is over.
 */
#include "clips/stage6/Stage6Sh.h"

#include "pomlastage/PomlaStage6.h"

namespace {
const RegisterStageClip<Stage6Sh> registration(Stage6Sh::CLASS_NAME);
}

Stage6Sh::Stage6Sh() : StageClip(CLASS_NAME) {
    startsHidden();
    stopAt(41);
    callAt(41, &PomlaStage6::call_endShToujou);
}
