#pragma once
// The brother scooping the big goldfish (`otouto_action_mc`); the caught fish is its child `demeturare`.
#include "pomlastage/StageClip.h"

class Stage2OtoutoAction : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage2.OtoutoAction";
    Stage2OtoutoAction();
};
