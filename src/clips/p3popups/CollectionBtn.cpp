/*
 * Rests hidden on frame 1; played on, it shows itself at frame 2 and stops at 32, so it appears
 * once.
 */
#include "clips/p3popups/CollectionBtn.h"

#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<CollectionBtn> registration(CollectionBtn::CLASS_NAME);
}  // namespace

CollectionBtn::CollectionBtn() : rt::MovieClip(std::string(CLASS_NAME)) {
    addFrameScript(1, [this] {
        stop();
        setVisible(false);
    });
    addFrameScript(2, [this] { setVisible(true); });
    addFrameScript(LAST_FRAME, [this] { stop(); });
}
