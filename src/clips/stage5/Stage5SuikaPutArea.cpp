/*
 * Frame 1 makes the area fully transparent rather than invisible, and closes it and its children
 * to the mouse.
 */
#include "clips/stage5/Stage5SuikaPutArea.h"

Stage5SuikaPutArea::Stage5SuikaPutArea() : StageClip(CLASS_NAME) {
    scriptAt(1, [this] {
        stop();
        setAlpha(0);
        setMouseEnabled(false);
        setMouseChildren(false);
    });
}

namespace {
const RegisterStageClip<Stage5SuikaPutArea> registration(Stage5SuikaPutArea::CLASS_NAME);
}
