#pragma once
// The beetle and the stag meeting at the slice on bait area 2 and fighting; from frame 150,
// worn out, the pair takes taps as one.
#include "pomlastage/StageClip.h"

class Stage5MushiBattle : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage5.MushiBattle";
    Stage5MushiBattle();
};
