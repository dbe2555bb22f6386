/*
 * Rests at frame 1 until played; frame 36 puts the stage's cicada in its attack state, and frame
 * 86 stops and calls the stage.
 */
#include "clips/stage5/Stage5SemiClear.h"

#include "pomlastage/PomlaStage5.h"

Stage5SemiClear::Stage5SemiClear() : StageClip(CLASS_NAME) {
    stopsAtFirst();
    scriptAt(36, [this] {
        if (auto* stage = stageOf<PomlaStage5>()) stage->setSemiStat(PomlaStage5::SEMI_STAT_ATTACK);
    });
    stopAt(86);
    callAt(86, &PomlaStage5::call_semiClearEnd);
}

namespace {
const RegisterStageClip<Stage5SemiClear> registration(Stage5SemiClear::CLASS_NAME);
}
