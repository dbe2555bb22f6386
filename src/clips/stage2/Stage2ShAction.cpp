/*
 * Times the hero's turn: four eating sounds, a last sound at 69, the laughter at 77, and the
 * stage's gameover on frame 90, where the clip holds.
 */
#include "clips/stage2/Stage2ShAction.h"

#include "pomlastage/PomlaStage2.h"
#include "lib/SoundMaster.h"

namespace {
const RegisterStageClip<Stage2ShAction> registration(Stage2ShAction::CLASS_NAME);
}

Stage2ShAction::Stage2ShAction() : StageClip(CLASS_NAME) {
    stopsAtFirst();
    for (int frame : {4, 15, 35, 45}) soundAt(frame, SoundMaster::SE_Eat);
    soundAt(69, SoundMaster::SE_Boke);
    callAt(77, &PomlaStage2::startLaughToSh);
    stopAt(90);
    callAt<PomlaStage2>(90, &PomlaStage2::gameover);
}
