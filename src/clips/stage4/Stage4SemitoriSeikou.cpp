/*
 * Ties the successful swing to the stage: frame 38 puts the stage's cicada in its moving state,
 * six sounds follow, and frame 85 stops and calls the stage.
 */
#include "clips/stage4/Stage4SemitoriSeikou.h"

#include "lib/SoundMaster.h"
#include "pomlastage/PomlaStage4.h"

Stage4SemitoriSeikou::Stage4SemitoriSeikou() : StageClip(CLASS_NAME) {
    stopsAtFirst();
    scriptAt(38, [this] {
        if (auto* stage = stageOf<PomlaStage4>()) stage->setSemiStat(PomlaStage4::SEMI_STAT_MOVE);
    });
    for (int frame : {46, 50, 56, 62, 69, 71}) soundAt(frame, SoundMaster::SE_Semi3);
    stopAt(85);
    callAt(85, &PomlaStage4::call_semigetEnd);
}

namespace {
const RegisterStageClip<Stage4SemitoriSeikou> registration(Stage4SemitoriSeikou::CLASS_NAME);
}
