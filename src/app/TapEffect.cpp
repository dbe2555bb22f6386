/*
 * Runs one ring through its growth and fade. _set resets the counters and shows it, each play_loop
 * call advances them and applyLook copies them to the clip, and _del hides it until the next _set.
 */
#include "app/TapEffect.h"

#include <string>

#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<TapEffect> registration(TapEffect::CLASS_NAME);
}

TapEffect::TapEffect() : rt::MovieClip(std::string(CLASS_NAME)) {
    setMouseEnabled(false);
    setMouseChildren(false);
    _del();
}

void TapEffect::_set() {
    stat = STAT_ACTIVE;
    setVisible(true);
    _cnt = 0;
    scaleCnt = SCALE_MIN;
    alphaCnt = ALPHA_MAX;
    applyLook();
}

void TapEffect::_del() {
    stat = STAT_DEACTIVE;
    setVisible(false);
}

void TapEffect::play_loop(rt::Event&) {
    if (stat != STAT_ACTIVE) return;
    if (_cnt < CNT_MAX) {
        ++_cnt;
        scaleCnt += SCALE_TSUIKA;
        // Below 0 after the last decrement, which draws as fully transparent.
        if (_cnt >= FADE_START_CNT) alphaCnt += ALPHA_TSUIKA;
        // Steps 12 to 24 take 1/12 off thirteen times, so alpha ends near -0.083.
        applyLook();
    } else {
        _cnt = 0;
        _del();
    }
}

void TapEffect::applyLook() {
    setScaleX(scaleCnt);
    setScaleY(scaleCnt);
    setAlpha(alphaCnt);
}
