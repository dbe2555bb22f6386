#pragma once
// The boy taking the beetle at the slice (frame 47), then the clear (67).
#include "pomlastage/StageClip.h"

class Stage5KabutoGet : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage5.KabutoGet";
    Stage5KabutoGet();
};
