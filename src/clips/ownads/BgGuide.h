#pragma once
// The editor's background alignment guide: on its first frame it hides itself and leaves its
// parent.
#include "display/MovieClip.h"

class BgGuide : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "clips.ownads.BgGuide";
    BgGuide();
};
