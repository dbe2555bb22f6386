#pragma once
// The principal launched (`koucho_rocket_mc`); its `_in` keeps his speech pose.
#include "pomlastage/StageClip.h"

class Stage0KouchoRocket : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage0.KouchoRocket";
    Stage0KouchoRocket();
};
