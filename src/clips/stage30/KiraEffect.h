#pragma once
// A graze sparkle: a small star that drifts up and away from the side the hero moved to,
// speeds up and fades in the second half of its life. Every sparkle shows the one picture
// the run owns.
// A class because its path depends on the hero's direction when it is launched and is
// computed each frame, and because the run reuses it from a pool.
#include <memory>

#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/MovieClip.h"

namespace rt {
class Event;
}

class KiraEffect : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "KiraEffect";
    static constexpr int STAT_DEACTIVE = 0;
    static constexpr int STAT_ACTIVE = 1;
    static constexpr int MOVE_CNT_MAX = 48;
    static constexpr int ALPHA_DECLIMENT_CNT = 24;
    static constexpr double ALPHA_DECLIMENT_TANNI = -1.0 / 24;

    explicit KiraEffect(std::shared_ptr<rt::BitmapData> bitmapdata);

    void _init() {}
    // Started where it stands, with the hero's last step (positive when it moved left).
    void _set(int heroStep);
    void _del();
    void _remove();
    void play_loop(rt::Event& e);
    bool _isActive() const { return stat == STAT_ACTIVE; }

    int stat = STAT_DEACTIVE;
    int moveCnt = 0;
    int shSpeedX = 0;
    std::shared_ptr<rt::BitmapData> bitmapdata;
    std::shared_ptr<rt::Bitmap> bitmap;
};
