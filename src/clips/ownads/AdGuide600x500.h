#pragma once
// The editor's marker for where a 600 × 500 web-ad slot is to appear: it hides itself on its
// first frame and stays where it is.
#include "display/MovieClip.h"

class AdGuide600x500 : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "clips.ownads.AdGuide600x500";
    AdGuide600x500();
};
