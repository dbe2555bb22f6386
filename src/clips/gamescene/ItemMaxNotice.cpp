#include "clips/gamescene/ItemMaxNotice.h"

#include <string>

#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<ItemMaxNotice> registration(ItemMaxNotice::CLASS_NAME);
}

ItemMaxNotice::ItemMaxNotice() : rt::MovieClip(std::string(CLASS_NAME)) {
    // The notice lies over the stage; presses go through it.
    setMouseEnabled(false);
    setMouseChildren(false);
    addFrameScript(1, [this] {
        stop();
        setVisible(false);
    });
    addFrameScript(FRAME_SHOW, [this] { setVisible(true); });
}
