#pragma once
// The principal's bow (`koucho_ojigi`): the glare at frame 9, his exit at 138.
#include "pomlastage/StageClip.h"

class Stage0KouchoOjigi : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage0.KouchoOjigi";
    Stage0KouchoOjigi();
};
