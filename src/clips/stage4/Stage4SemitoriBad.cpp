/*
 * Ties the failed swing to the stage: frame 46 plays a sound and puts the stage's cicada in its
 * moving state, and frame 112 both stops the clip and calls gameover.
 */
#include "clips/stage4/Stage4SemitoriBad.h"

#include "lib/SoundMaster.h"
#include "pomlastage/PomlaStage4.h"

Stage4SemitoriBad::Stage4SemitoriBad() : StageClip(CLASS_NAME) {
    stopsAtFirst();
    soundAt(46, SoundMaster::SE_Semi2);
    scriptAt(46, [this] {
        if (auto* stage = stageOf<PomlaStage4>()) stage->setSemiStat(PomlaStage4::SEMI_STAT_MOVE);
    });
    for (int frame : {84, 89, 96, 102, 107}) soundAt(frame, SoundMaster::SE_Water4);
    stopAt(112);
    callAt(112, &PomlaStage4::gameover);
}

namespace {
const RegisterStageClip<Stage4SemitoriBad> registration(Stage4SemitoriBad::CLASS_NAME);
}
