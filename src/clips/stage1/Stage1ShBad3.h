#pragma once
// The hero attacked by all hens: it holds at frame 2 until the stage ends.
#include "pomlastage/StageClip.h"

class Stage1ShBad3 : public StageClip {
public:
    Stage1ShBad3();};
