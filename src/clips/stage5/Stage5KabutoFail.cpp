/*
 * Starts the inner balloon at 47 if the clip has that part, then stops at 67 and tells the stage
 * the miss is over.
 */
#include "clips/stage5/Stage5KabutoFail.h"

#include "pomlastage/PomlaStage5.h"

Stage5KabutoFail::Stage5KabutoFail() : StageClip(CLASS_NAME) {
    stopsAtFirstNoTaps();
    scriptAt(47, [this] {
        if (auto* balloon = part<rt::MovieClip>("fkds_mc")) balloon->gotoAndPlay(2);
    });
    stopAt(67);
    callAt(67, &PomlaStage5::call_endShKabutoFail);
}

namespace {
const RegisterStageClip<Stage5KabutoFail> registration(Stage5KabutoFail::CLASS_NAME);
}
