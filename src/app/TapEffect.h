#pragma once
// One ring shown at a press on the stage: it grows from 0.2 to 0.7 over 24 steps and fades
// out over the second half; the 25th step hides it. The play scene keeps a pool of ten and
// steps the active ones on its stepping frames. The ring takes no pointer input.
#include "display/MovieClip.h"

namespace rt {
class Event;
}

class TapEffect : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "TapEffect";
    static constexpr int STAT_DEACTIVE = 0;
    static constexpr int STAT_ACTIVE = 1;
    static constexpr int CNT_MAX = 24;
    // From this step on the ring fades.
    static constexpr int FADE_START_CNT = 12;
    static constexpr double SCALE_MIN = 0.2;
    static constexpr double SCALE_MAX = 0.7;
    static constexpr double SCALE_TSUIKA = (SCALE_MAX - SCALE_MIN) / CNT_MAX;
    static constexpr double ALPHA_MAX = 1;
    static constexpr double ALPHA_MIN = 0;
    static constexpr double ALPHA_TSUIKA = (ALPHA_MIN - ALPHA_MAX) / (CNT_MAX - FADE_START_CNT);

    TapEffect();

    void _set();
    void _del();
    void play_loop(rt::Event& event);
    bool _isActive() const { return stat == STAT_ACTIVE; }
    int cnt() const { return _cnt; }

    int stat = STAT_DEACTIVE;
    double scaleCnt = SCALE_MIN;
    double alphaCnt = ALPHA_MAX;

private:
    int _cnt = 0;
    void applyLook();
};
