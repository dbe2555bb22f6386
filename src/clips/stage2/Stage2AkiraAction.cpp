/*
 * Ties the clip's frames to its splash child, to sounds and to the stage: the splash runs from
 * frame 21, the stage reacts at 25, and the clip holds on 98, where it calls gameover.
 */
#include "clips/stage2/Stage2AkiraAction.h"

#include "pomlastage/PomlaStage2.h"
#include "lib/SoundMaster.h"

namespace {
const RegisterStageClip<Stage2AkiraAction> registration(Stage2AkiraAction::CLASS_NAME);
}

Stage2AkiraAction::Stage2AkiraAction() : StageClip(CLASS_NAME) {
    stopsAtFirst();
    scriptAt(1, [this] {
        if (auto* splash = part<rt::MovieClip>("sibuki1")) {
            splash->setVisible(false);
            // Rewound as well as hidden, so passing frame 1 again undoes an earlier splash.
            splash->gotoAndStop(1);
        }
    });
    scriptAt(21, [this] {
        if (auto* splash = part<rt::MovieClip>("sibuki1")) {
            splash->gotoAndPlay(1);
            splash->setVisible(true);
        }
    });
    soundAt(25, SoundMaster::SE_Water);
    scriptAt(25, [this] {
        if (auto* stage = stageOf<PomlaStage2>()) {
            // Started at 2 because that clip stops itself on frame 1.
            stage->kingyo_akira_mc->gotoAndPlay(2);
            stage->startHigai();
        }
    });
    soundAt(75, SoundMaster::SE_Boke);
    stopAt(98);
    callAt<PomlaStage2>(98, &PomlaStage2::gameover);
}
