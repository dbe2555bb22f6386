#pragma once
// The boy missing the beetle: his own balloon starts at frame 47, and at 67 he is ready for
// another try.
#include "pomlastage/StageClip.h"

class Stage5KabutoFail : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage5.KabutoFail";
    Stage5KabutoFail();
};
