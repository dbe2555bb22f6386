#pragma once
// The game-over popup's failure background: hidden on frame 1, shown from 2, still at 90.
#include "display/MovieClip.h"

class GameoverBack : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "clips.p3popups.GameoverBack";
    static constexpr int LAST_FRAME = 90;
    GameoverBack();
};
