#pragma once
// The hero moving over for his brother (`sh_idou_mc`).
#include "pomlastage/StageClip.h"

class Stage2ShIdou : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage2.ShIdou";
    Stage2ShIdou();
};
