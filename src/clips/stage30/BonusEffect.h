#pragma once
// The graze bonus: "+" and the points, popping up from half size where the obstacle passed,
// then fading where it stands.
// A class because its scale and alpha are computed each frame from its age and it is reused
// from the run's pool, placed and shown with the points of each graze.
#include "app/Main.h"
#include "display/MovieClip.h"

namespace rt {
class Event;
}

class BonusEffect : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "BonusEffect";
    static constexpr int STAT_DEACTIVE = 0;
    static constexpr int STAT_ACTIVE = 1;
    static constexpr double SCALE_MIN = 0.5;
    static constexpr double SCALE_MAX = 1;
    static constexpr int MOVE_CNT_MAX = int(Main::DEFALT_FPS * 2.5);
    static constexpr int SCALE_INCLIMENT_CNT = int(Main::DEFALT_FPS * 0.2);
    static constexpr double SCALE_INCLIMENT_TANNI = (SCALE_MAX - SCALE_MIN) / SCALE_INCLIMENT_CNT;
    static constexpr int ALPHA_DECLIMENT_CNT = MOVE_CNT_MAX / 2;
    static constexpr double ALPHA_DECLIMENT_TANNI = -1.0 / ALPHA_DECLIMENT_CNT;

    BonusEffect();

    void _init() {}
    // Shows "+points" where the effect stands; nothing for negative points.
    void _set(int points);
    void _del();
    void _remove() {}
    void play_loop(rt::Event& e);
    bool _isActive() const { return stat == STAT_ACTIVE; }

    int stat = STAT_DEACTIVE;
    int moveCnt = 0;
    int point = 0;
};
