#pragma once
// The hero's detour over the filled pit (`sh_ukai_mc`): the prank fails.
#include "pomlastage/StageClip.h"

class Stage6Ukai : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage6.Ukai";
    Stage6Ukai();
};
