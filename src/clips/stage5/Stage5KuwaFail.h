#pragma once
// The boy going for the stag and getting pinched (frame 47), then the game over (67).
#include "pomlastage/StageClip.h"

class Stage5KuwaFail : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage5.KuwaFail";
    Stage5KuwaFail();
};
