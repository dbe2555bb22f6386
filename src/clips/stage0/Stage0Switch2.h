#pragma once
// The switch falling from the frightened hero's hand (`switch_mc2`).
#include "pomlastage/StageClip.h"

class Stage0Switch2 : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage0.Switch2";
    Stage0Switch2();
};
