/*
 * Reveals the title at frame 38 and reports through `onDispEnd` at 60, where the logo waits.
 */
#include "clips/p3popups/GameoverLogo.h"

#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<GameoverLogo> registration(GameoverLogo::CLASS_NAME);
}  // namespace

GameoverLogo::GameoverLogo() : rt::MovieClip(std::string(CLASS_NAME)) {
    taitoru1 = part<rt::MovieClip>("taitoru1");
    addFrameScript(1, [this] {
        stop();
        if (taitoru1) taitoru1->setVisible(false);
    });
    addFrameScript(38, [this] {
        if (taitoru1) taitoru1->setVisible(true);
    });
    addFrameScript(DISP_END_FRAME, [this] {
        // Stopping before the callback lets the callback play the logo on towards frame 90.
        stop();
        if (onDispEnd) onDispEnd();
    });
    addFrameScript(LAST_FRAME, [this] { stop(); });
}
