#pragma once
// The glare off the bared head (`ray_eff`); it dazzles the hero at frame 30.
#include "pomlastage/StageClip.h"

class Stage0Ray : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage0.Ray";
    Stage0Ray();
};
