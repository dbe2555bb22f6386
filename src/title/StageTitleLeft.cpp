#include "title/StageTitleLeft.h"

#include <string>

#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<StageTitleLeft> registration(StageTitleLeft::CLASS_NAME);
}

StageTitleLeft::StageTitleLeft() : rt::MovieClip(std::string(CLASS_NAME)) {
    // The button's hidden part `_in` takes its taps; the label must not catch them.
    addFrameScript(1, [this] {
        setVisible(false);
        setMouseEnabled(false);
        setMouseChildren(false);
    });
}
