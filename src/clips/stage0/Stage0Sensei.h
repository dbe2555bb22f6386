#pragma once
// The vice principal dashing over (`sensei_mc`, played from "FRAME_DASH").
#include "pomlastage/StageClip.h"

class Stage0Sensei : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage0.Sensei";
    Stage0Sensei();
};
