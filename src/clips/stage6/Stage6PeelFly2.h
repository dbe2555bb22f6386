#pragma once
// The peel flying off spot 2 (`banana_fly_mc2`); it plays on after its call-back.
#include "pomlastage/StageClip.h"

class Stage6PeelFly2 : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage6.PeelFly2";
    Stage6PeelFly2();
};
