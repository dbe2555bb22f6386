#pragma once
// Santa handing the present over from the sled.
#include "pomlastage/StageClip.h"

class Stage7SledHandOver : public StageClip {
public:
    Stage7SledHandOver();
};
