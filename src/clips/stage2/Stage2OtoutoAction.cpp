/*
 * Hides its child fish at frame 1, shows it at 56 in place of the stage's big goldfish, and holds
 * on 80, where it starts the stage's clear movie.
 */
#include "clips/stage2/Stage2OtoutoAction.h"

#include "pomlastage/PomlaStage2.h"
#include "lib/SoundMaster.h"

namespace {
const RegisterStageClip<Stage2OtoutoAction> registration(Stage2OtoutoAction::CLASS_NAME);
}

Stage2OtoutoAction::Stage2OtoutoAction() : StageClip(CLASS_NAME) {
    stopsAtFirst();
    scriptAt(1, [this] {
        if (auto* fish = part<rt::MovieClip>("demeturare")) {
            fish->setVisible(false);
            fish->gotoAndStop(1);
        }
    });
    soundAt(53, SoundMaster::SE_Water2);
    scriptAt(56, [this] {
        if (auto* stage = stageOf<PomlaStage2>()) {
            stage->bigKingyo_mc->setVisible(false);
            stage->startOdoroki();
        }
        // Kept outside the stage test, so the child fish appears even when no stage is found.
        if (auto* fish = part<rt::MovieClip>("demeturare")) {
            fish->gotoAndPlay(1);
            fish->setVisible(true);
        }
    });
    stopAt(80);
    callAt(80, &PomlaStage2::startClearMovie);
}
