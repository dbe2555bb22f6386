#pragma once
// The peel flying off spot 1 (`banana_fly_mc`): hidden at rest, gone again at its end.
#include "pomlastage/StageClip.h"

class Stage6PeelFly : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage6.PeelFly";
    Stage6PeelFly();
};
