#pragma once
// The beetle walking down to the slice on bait area 1; at frame 50 it rests there and the
// stage hears of it. It takes taps all along (the stage ignores them until it rests).
#include "pomlastage/StageClip.h"

class Stage5KabutoMove : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage5.KabutoMove";
    Stage5KabutoMove();
};
