/*
 * Stops the title on its first and last frames, so one play runs through once.
 */
#include "clips/gamepopups/StageTitleMotion.h"

#include <string>

#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<StageTitleMotion> registration(StageTitleMotion::CLASS_NAME);
}

StageTitleMotion::StageTitleMotion() : rt::MovieClip(std::string(CLASS_NAME)) {
    addFrameScript(1, [this] { stop(); });
    // On a one-frame clip, frame 1 is also the last and already stops.
    if (totalFrames() > 1) addFrameScript(totalFrames(), [this] { stop(); });
}
