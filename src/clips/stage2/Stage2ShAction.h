#pragma once
// The hero's try with the scoop (`sh_action_mc`): it tears, and the others laugh.
#include "pomlastage/StageClip.h"

class Stage2ShAction : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage2.ShAction";
    Stage2ShAction();
};
