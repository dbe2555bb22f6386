#pragma once
// The boy catching the cicada with the mended net (38) and putting it in the cage; at 85 the cicada is caged and the stage hears of it.
#include "pomlastage/StageClip.h"

class Stage4SemitoriSeikou : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage4.SemitoriSeikou";
    Stage4SemitoriSeikou();
};
