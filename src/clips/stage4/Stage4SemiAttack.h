#pragma once
// The cicada's attack, inside the cicada at its attack label: five splashes, then it holds.
#include "pomlastage/StageClip.h"

class Stage4SemiAttack : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage4.SemiAttack";
    Stage4SemiAttack();
};
