#pragma once
// The hero handing the present to his astonished brother: the first clear.
#include "pomlastage/StageClip.h"

class Stage7HeroHandOver : public StageClip {
public:
    Stage7HeroHandOver();
};
