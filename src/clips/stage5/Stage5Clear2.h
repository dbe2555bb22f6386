#pragma once
// The boy taking the worn-out pair (frame 30), then the clear (50).
#include "pomlastage/StageClip.h"

class Stage5Clear2 : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage5.Clear2";
    Stage5Clear2();
};
