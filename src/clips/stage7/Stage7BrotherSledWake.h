#pragma once
// The brother woken by the sled's bells.
#include "pomlastage/StageClip.h"

class Stage7BrotherSledWake : public StageClip {
public:
    Stage7BrotherSledWake();
};
