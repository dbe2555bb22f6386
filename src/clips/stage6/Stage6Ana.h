#pragma once
// The pit (`ana_mc`), one frame per fill; the stage holds it at its frame.
#include "pomlastage/StageClip.h"

class Stage6Ana : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage6.Ana";
    Stage6Ana();
};
