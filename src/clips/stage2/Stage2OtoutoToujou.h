#pragma once
// The brother coming over (`otouto_toujou_mc`); as long as the going clip, which mirrors it.
#include "pomlastage/StageClip.h"

class Stage2OtoutoToujou : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage2.OtoutoToujou";
    Stage2OtoutoToujou();
};
