#pragma once
// The principal leaving (`koucho_clear_mc`); its setter shows and hides it.
#include "pomlastage/StageClip.h"

class Stage0KouchoTaijou : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage0.KouchoTaijou";
    Stage0KouchoTaijou();
};
