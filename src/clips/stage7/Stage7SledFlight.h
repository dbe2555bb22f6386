#pragma once
// The sled taking off past the window; half-way it turns back toward the bed.
#include "pomlastage/StageClip.h"

class Stage7SledFlight : public StageClip {
public:
    Stage7SledFlight();
};
