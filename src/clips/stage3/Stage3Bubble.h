#pragma once
// The hero's thought bubble in the car: it pops up, then loops its stretch from "FRAME_LOOP".
#include "pomlastage/StageClip.h"

class Stage3Bubble : public StageClip {
public:
    Stage3Bubble();
};
