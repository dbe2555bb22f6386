/*
 * Shows itself again on frame 1, so going back there undoes the hiding done on frame 12.
 */
#include "clips/title/TitleLogo.h"

#include <string>

#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<TitleLogo> registration(TitleLogo::CLASS_NAME);
}

TitleLogo::TitleLogo() : rt::MovieClip(std::string(CLASS_NAME)) {
    addFrameScript(1, [this] {
        setVisible(true);
        stop();
    });
    addFrameScript(FRAME_GONE, [this] {
        setVisible(false);
        stop();
    });
}
