#pragma once
// The sled flying home into the night.
#include "pomlastage/StageClip.h"

class Stage7SledHome : public StageClip {
public:
    Stage7SledHome();
};
