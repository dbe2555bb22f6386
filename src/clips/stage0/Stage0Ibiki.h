#pragma once
// The snore (`ibiki_mc`): loops from frame 2, sounding at each pass.
#include "pomlastage/StageClip.h"

class Stage0Ibiki : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage0.Ibiki";
    Stage0Ibiki();
};
