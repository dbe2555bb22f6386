/*
 * Runs a reusable sparkle whose `stat` tells whether it is busy: `_set` marks it active, and
 * `_del` clears the mark.
 */
#include "clips/title/ReleaseEffect.h"

#include <string>

#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<ReleaseEffect> registration(ReleaseEffect::CLASS_NAME);
}

ReleaseEffect::ReleaseEffect() : rt::MovieClip(std::string(CLASS_NAME)) {
    _del();
    addFrameScript(1, [this] {
        setVisible(false);
        setMouseEnabled(false);
        stop();
    });
    addFrameScript(2, [this] { setVisible(true); });
    addFrameScript(FRAME_END, [this] { _del(); });
}

void ReleaseEffect::_set() {
    setVisible(true);
    stat = STAT_ACTIVE;
    // Frame 1 must be skipped, because its script would hide and stop the sparkle again.
    gotoAndPlay(2);
}

void ReleaseEffect::_del() {
    setVisible(false);
    stat = STAT_DEACTIVE;
}
