#pragma once
// The hero in the car. The stage holds it at a label; until the stage starts it must not run
// through its labels.
#include "pomlastage/StageClip.h"

class Stage3HeroCar : public StageClip {
public:
    Stage3HeroCar();
};
