/*
 * Hides a layout line on frame 1 and closes both it and its children to taps.
 */
#include "clips/title/StageButtonLine.h"

#include <string>

#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<StageButtonLine> registration(StageButtonLine::CLASS_NAME);
}

StageButtonLine::StageButtonLine() : rt::MovieClip(std::string(CLASS_NAME)) {
    addFrameScript(1, [this] {
        setVisible(false);
        setMouseEnabled(false);
        setMouseChildren(false);
    });
}
