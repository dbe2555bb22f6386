#pragma once
// The hero falling over on the peel (`sh_korobi_mc`); rests at frame 1 until played.
#include "pomlastage/StageClip.h"

class Stage6Korobi : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage6.Korobi";
    Stage6Korobi();
};
