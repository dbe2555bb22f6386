#pragma once
// A caption of the tutorial that animates its text: hidden on frame 1 (it keeps playing),
// shown from frame 2, holding on frame FRAME_STOP. Each time the tutorial's playhead brings a
// caption in, it runs that course once. Every page has a caption symbol of its own; all of
// them share this class, registered under each page's class name.
#include <string>

#include "display/MovieClip.h"

class HowToPlayCaption : public rt::MovieClip {
public:
    static constexpr const char* CLASS_PREFIX = "clips.gamepopups.HowToPlayCaption";
    // The pages of the tutorial's clip, each with its caption symbol.
    static constexpr int CAPTION_NUM = 5;
    static constexpr int FRAME_SHOW = 2;
    static constexpr int FRAME_STOP = 14;

    // The class name of page n's caption, from 1.
    static std::string classNameOf(int page) { return CLASS_PREFIX + std::to_string(page); }

    explicit HowToPlayCaption(const std::string& className);
};
