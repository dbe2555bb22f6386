#pragma once
// The game-over popup's failure logo: the title comes in at 38, and at 60 the logo stops and
// tells its popup (which may let it go on to its stop at 90).
#include <functional>

#include "display/MovieClip.h"

class GameoverLogo : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "clips.p3popups.GameoverLogo";
    static constexpr int DISP_END_FRAME = 60;
    static constexpr int LAST_FRAME = 90;

    GameoverLogo();

    // Run at frame 60.
    std::function<void()> onDispEnd;

private:
    rt::MovieClip* taitoru1 = nullptr;
};
