/*
 * Hides the clip from a frame script, so it happens when frame 1 runs.
 */
#include "clips/gamepopups/ItemIconBack.h"

#include <string>

#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<ItemIconBack> registration(ItemIconBack::CLASS_NAME);
}

ItemIconBack::ItemIconBack() : rt::MovieClip(std::string(CLASS_NAME)) {
    addFrameScript(1, [this] { setVisible(false); });
}
