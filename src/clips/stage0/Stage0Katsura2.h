#pragma once
// The wig falling during the rocket ending (`katsura_mc2`).
#include "pomlastage/StageClip.h"

class Stage0Katsura2 : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage0.Katsura2";
    Stage0Katsura2();
};
