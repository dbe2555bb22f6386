/*
 * Drives two child clips from the logo's own timeline and reports through `onDispEnd` at frame 60.
 */
#include "clips/p3popups/ClearLogo.h"

#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<ClearLogo> registration(ClearLogo::CLASS_NAME);
}  // namespace

ClearLogo::ClearLogo() : rt::MovieClip(std::string(CLASS_NAME)) {
    // Either child may be null, so each script tests before use.
    haikei = part<rt::MovieClip>("haikei");
    taitoru2 = part<rt::MovieClip>("taitoru2");
    addFrameScript(1, [this] {
        stop();
        if (haikei) {
            // The background has its own timeline, held here until frame 2 starts it.
            haikei->stop();
            haikei->setVisible(false);
        }
        if (taitoru2) taitoru2->setVisible(false);
    });
    addFrameScript(2, [this] {
        if (!haikei) return;
        haikei->setVisible(true);
        haikei->play();
    });
    addFrameScript(38, [this] {
        if (taitoru2) taitoru2->setVisible(true);
    });
    addFrameScript(DISP_END_FRAME, [this] {
        stop();
        // Called after the stop, so a callback that plays the logo on is not undone.
        if (onDispEnd) onDispEnd();
    });
    addFrameScript(LAST_FRAME, [this] { stop(); });
}
