#pragma once
// The title logo (`logo_mc`): frame 1 shows it at rest; played from frame 2 it animates out
// and hides itself at frame 12.
#include "display/MovieClip.h"

class TitleLogo : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "clips.title.TitleLogo";
    static constexpr int FRAME_GONE = 12;
    TitleLogo();
};
