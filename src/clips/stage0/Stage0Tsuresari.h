#pragma once
// The vice principal dragging the hero out (`tsuresari_mc`).
#include "pomlastage/StageClip.h"

class Stage0Tsuresari : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage0.Tsuresari";
    Stage0Tsuresari();
};
