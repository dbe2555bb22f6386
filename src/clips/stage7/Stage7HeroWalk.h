#pragma once
// The hero tiptoeing to the boot; at its end the rummaging begins.
#include "pomlastage/StageClip.h"

class Stage7HeroWalk : public StageClip {
public:
    Stage7HeroWalk();
};
