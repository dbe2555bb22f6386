/*
 * Rests at frame 1 until played; frame 47 plays a sound and hides the stage's own stag, and frame
 * 67 stops and calls gameover.
 */
#include "clips/stage5/Stage5KuwaFail.h"

#include "lib/SoundMaster.h"
#include "pomlastage/PomlaStage5.h"

Stage5KuwaFail::Stage5KuwaFail() : StageClip(CLASS_NAME) {
    stopsAtFirst();
    soundAt(47, SoundMaster::SE_Kuwagata);
    scriptAt(47, [this] {
        if (auto* stage = stageOf<PomlaStage5>()) stage->kuwa_mc->setVisible(false);
    });
    stopAt(67);
    callAt(67, &PomlaStage5::gameover);
}

namespace {
const RegisterStageClip<Stage5KuwaFail> registration(Stage5KuwaFail::CLASS_NAME);
}
