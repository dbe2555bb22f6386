/*
 * Rests at frame 1 until played, and stops and reports to the stage at 67.
 */
#include "clips/stage5/Stage5KabutoGet.h"

#include "lib/SoundMaster.h"
#include "pomlastage/PomlaStage5.h"

Stage5KabutoGet::Stage5KabutoGet() : StageClip(CLASS_NAME) {
    stopsAtFirstNoTaps();
    soundAt(47, SoundMaster::SE_Shine);
    scriptAt(47, [this] {
        auto* stage = stageOf<PomlaStage5>();
        if (!stage) return;
        // The stage has two beetle clips, and hiding both leaves neither in the picture.
        stage->kabuto_mc->setVisible(false);
        stage->kabuto_move_mc->setVisible(false);
    });
    stopAt(67);
    callAt(67, &PomlaStage5::call_getKabuto);
}

namespace {
const RegisterStageClip<Stage5KabutoGet> registration(Stage5KabutoGet::CLASS_NAME);
}
