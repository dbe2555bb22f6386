#pragma once
// The hero sliding on the peel into the pit (`sh_ochi2_mc`); "FRAME_LOOP" lies after the fall sound, which sounds once.
#include "pomlastage/StageClip.h"

class Stage6Ochi2 : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage6.Ochi2";
    Stage6Ochi2();
};
