#pragma once
// The clear popup's logo: the background plays from frame 2, the title comes in at 38, and
// at 60 the logo stops and tells its popup (which may let it go on to its stop at 90).
#include <functional>

#include "display/MovieClip.h"

class ClearLogo : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "clips.p3popups.ClearLogo";
    static constexpr int DISP_END_FRAME = 60;
    static constexpr int LAST_FRAME = 90;

    ClearLogo();

    // Run at frame 60.
    std::function<void()> onDispEnd;

private:
    rt::MovieClip* haikei = nullptr;
    rt::MovieClip* taitoru2 = nullptr;
};
