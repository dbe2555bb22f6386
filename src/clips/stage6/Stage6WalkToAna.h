#pragma once
// The hero's walk to the open pit (`sh_walktoAna_mc`).
#include "pomlastage/StageClip.h"

class Stage6WalkToAna : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage6.WalkToAna";
    Stage6WalkToAna();
};
