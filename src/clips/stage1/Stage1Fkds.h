#pragma once
// The hero's speech balloon with the eggs still wanted; it pops up from frame 2 and holds.
#include "pomlastage/StageClip.h"

class Stage1Fkds : public StageClip {
public:
    Stage1Fkds();};
