#pragma once
// The sparkle shown where a newly opened stage's button stops spinning. Frame 1 rests
// (hidden, not touchable, stopped); `_set` plays it from frame 2, and at frame 33 it hides
// itself and is free again.
#include "display/MovieClip.h"

class ReleaseEffect : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "ReleaseEffect";
    static constexpr int STAT_DEACTIVE = 0;
    static constexpr int STAT_ACTIVE = 1;
    static constexpr int FRAME_END = 33;

    ReleaseEffect();

    void _set();
    void _del();
    bool _isActive() const { return stat == STAT_ACTIVE; }

    int stat = STAT_DEACTIVE;
};
