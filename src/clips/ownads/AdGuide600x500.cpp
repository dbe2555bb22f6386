/*
 * Makes a marker clip invisible from its frame-1 script, while leaving it a child of its parent.
 */
#include "clips/ownads/AdGuide600x500.h"

#include "display/ClassRegistry.h"

namespace {
rt::RegisterClass<AdGuide600x500> registration(AdGuide600x500::CLASS_NAME);
}

AdGuide600x500::AdGuide600x500() : rt::MovieClip(std::string(CLASS_NAME)) {
    addFrameScript(1, [this] { setVisible(false); });
}
