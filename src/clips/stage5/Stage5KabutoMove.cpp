/*
 * Playing on from frame 1 is enough to show the beetle, because frame 2 makes it visible; frame 50
 * stops and reports.
 */
#include "clips/stage5/Stage5KabutoMove.h"

#include "pomlastage/PomlaStage5.h"

Stage5KabutoMove::Stage5KabutoMove() : StageClip(CLASS_NAME) {
    scriptAt(1, [this] {
        stop();
        setVisible(false);
    });
    scriptAt(2, [this] { setVisible(true); });
    stopAt(50);
    callAt(50, &PomlaStage5::call_KabutoMoveEnd);
}

namespace {
const RegisterStageClip<Stage5KabutoMove> registration(Stage5KabutoMove::CLASS_NAME);
}
