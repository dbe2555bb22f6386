#pragma once
// Akira's try with the scoop (`akira_action_mc`): his splash soaks the others.
#include "pomlastage/StageClip.h"

class Stage2AkiraAction : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage2.AkiraAction";
    Stage2AkiraAction();
};
