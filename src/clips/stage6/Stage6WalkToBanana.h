#pragma once
// The hero's walk to the peel on spot 1 (`sh_walktoBanana_mc`).
#include "pomlastage/StageClip.h"

class Stage6WalkToBanana : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage6.WalkToBanana";
    Stage6WalkToBanana();
};
