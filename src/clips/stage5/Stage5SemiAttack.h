#pragma once
// The cicada's attack, inside the cicada at its attack label; it holds at its end.
#include "pomlastage/StageClip.h"

class Stage5SemiAttack : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage5.SemiAttack";
    Stage5SemiAttack();
};
