#pragma once
// The hero's walk to the peel on spot 2, by the pit (`sh_walktoBananaAna_mc`).
#include "pomlastage/StageClip.h"

class Stage6WalkToBananaAna : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage6.WalkToBananaAna";
    Stage6WalkToBananaAna();
};
