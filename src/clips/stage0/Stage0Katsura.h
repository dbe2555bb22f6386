#pragma once
// The wig coming off at the fourth tap (`katsura_mc`); it stays where it lands.
#include "pomlastage/StageClip.h"

class Stage0Katsura : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage0.Katsura";
    Stage0Katsura();
};
