#pragma once
// What a thought balloon shows: the boy's wish at rest, or the insect he is after, held at
// FRAME_KABUTO or FRAME_KUWA.
#include "pomlastage/StageClip.h"

class Stage5FukidashiIn : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage5.FukidashiIn";
    Stage5FukidashiIn();
};
