/*
 * Rests at frame 1 until played; frame 30 hides the stage's fighting pair, so it is not seen
 * twice, and frame 50 stops and reports.
 */
#include "clips/stage5/Stage5Clear2.h"

#include "lib/SoundMaster.h"
#include "pomlastage/PomlaStage5.h"

Stage5Clear2::Stage5Clear2() : StageClip(CLASS_NAME) {
    stopsAtFirstNoTaps();
    soundAt(30, SoundMaster::SE_Shine);
    scriptAt(30, [this] {
        if (auto* stage = stageOf<PomlaStage5>()) stage->mushi_battle_mc->setVisible(false);
    });
    stopAt(50);
    callAt(50, &PomlaStage5::call_getKabutoAndKuwa);
}

namespace {
const RegisterStageClip<Stage5Clear2> registration(Stage5Clear2::CLASS_NAME);
}
