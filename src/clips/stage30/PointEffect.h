#pragma once
// The dodge points: one of the run's three point pictures (+1, +5, +10) that sinks, stands a
// moment, and rises away fading.
// A class because it picks its picture from the points it is given and moves by its age each
// frame; the run reuses it from a pool.
#include <memory>
#include <vector>

#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/MovieClip.h"

namespace rt {
class Event;
}

class PointEffect : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "PointEffect";
    static constexpr int STAT_DEACTIVE = 0;
    static constexpr int STAT_ACTIVE = 1;
    static constexpr int MOVE_CNT_MAX = 60;
    static constexpr int SPEED_DECLIMENT_CNT = 30;
    static constexpr int ALPHA_DECLIMENT_CNT = 30;
    static constexpr double ALPHA_DECLIMENT_TANNI = -1.0 / 30;

    PointEffect();

    // The run's pictures, by kind; they stay the run's.
    void _init(std::vector<std::shared_ptr<rt::BitmapData>> pictures);
    // Shows the picture of that kind where the effect stands; nothing for a kind it lacks.
    void _set(int kind);
    void _del();
    void _remove() {}
    void play_loop(rt::Event& e);
    bool _isActive() const { return stat == STAT_ACTIVE; }

    int stat = STAT_DEACTIVE;
    int moveCnt = 0;
    std::vector<std::shared_ptr<rt::BitmapData>> bitmapDataArray;
    std::shared_ptr<rt::Bitmap> bitmap;
};
