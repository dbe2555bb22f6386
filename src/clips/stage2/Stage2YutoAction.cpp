/*
 * Plays sounds and swaps goldfish on the stage: kingyo_yuto_mc vanishes at 27 and kingyo_yuto_mc2
 * appears at 67. The laughter starts at 80, and the clip holds on 92, where it calls gameover.
 */
#include "clips/stage2/Stage2YutoAction.h"

#include "pomlastage/PomlaStage2.h"
#include "lib/SoundMaster.h"

namespace {
const RegisterStageClip<Stage2YutoAction> registration(Stage2YutoAction::CLASS_NAME);
}

Stage2YutoAction::Stage2YutoAction() : StageClip(CLASS_NAME) {
    stopsAtFirst();
    soundAt(27, SoundMaster::SE_Water2);
    scriptAt(27, [this] {
        if (auto* stage = stageOf<PomlaStage2>()) stage->kingyo_yuto_mc->setVisible(false);
    });
    soundAt(63, SoundMaster::SE_Water3);
    scriptAt(67, [this] {
        if (auto* stage = stageOf<PomlaStage2>()) stage->kingyo_yuto_mc2->setVisible(true);
    });
    soundAt(80, SoundMaster::SE_Boke);
    callAt(80, &PomlaStage2::startLaughToYuto);
    stopAt(92);
    callAt<PomlaStage2>(92, &PomlaStage2::gameover);
}
