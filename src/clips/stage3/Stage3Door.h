#pragma once
// One car door: frame 1 closed; the opening part ends open and the closing part closed, each
// held until the car plays the door again.
#include "pomlastage/StageClip.h"

class Stage3Door : public StageClip {
public:
    Stage3Door();
};
