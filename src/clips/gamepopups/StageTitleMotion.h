#pragma once
// The stage intro's title group (`title_mc`): it rests on its first frame until the intro
// plays it from frame 2, and holds on its last frame.
#include "display/MovieClip.h"

class StageTitleMotion : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "clips.gamepopups.StageTitleMotion";
    StageTitleMotion();
};
