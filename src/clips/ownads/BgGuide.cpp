/*
 * Hides a guide clip on frame 1 and then detaches it; with no parent it is only hidden.
 */
#include "clips/ownads/BgGuide.h"

#include "display/ClassRegistry.h"
#include "display/DisplayObjectContainer.h"

namespace {
rt::RegisterClass<BgGuide> registration(BgGuide::CLASS_NAME);
}

BgGuide::BgGuide() : rt::MovieClip(std::string(CLASS_NAME)) {
    addFrameScript(1, [this] {
        setVisible(false);
        if (parent()) parent()->removeChild(this);
    });
}
