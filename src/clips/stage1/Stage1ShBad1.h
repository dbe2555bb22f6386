#pragma once
// The hero pecked at a nest: each turn of pecking ends by calling the stage, which starts it over.
#include "pomlastage/StageClip.h"

class Stage1ShBad1 : public StageClip {
public:
    Stage1ShBad1();};
