#pragma once
// The clear popup's new-card button: hidden on frame 1, shown from frame 2, still at 32.
#include "display/MovieClip.h"

class CollectionBtn : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "clips.p3popups.CollectionBtn";
    static constexpr int LAST_FRAME = 32;
    CollectionBtn();
};
