#pragma once
// The hero on floor 0. The stage holds it at a label; it must not run through its labels on
// its own.
#include "pomlastage/StageClip.h"

class Stage3HeroFloor0 : public StageClip {
public:
    Stage3HeroFloor0();
};
