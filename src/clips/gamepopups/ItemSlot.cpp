/*
 * Hides the slot's haikei child when frame 1 runs; a slot without one is left unchanged.
 */
#include "clips/gamepopups/ItemSlot.h"

#include <string>

#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<ItemSlot> registration(ItemSlot::CLASS_NAME);
}

ItemSlot::ItemSlot() : rt::MovieClip(std::string(CLASS_NAME)) {
    addFrameScript(1, [this] {
        if (auto* haikei = getChildByName("haikei")) haikei->setVisible(false);
    });
}
