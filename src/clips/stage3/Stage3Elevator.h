#pragma once
// The elevator shaft holding the car. It takes no pointer input itself; the buttons inside do.
#include "pomlastage/StageClip.h"

class Stage3Elevator : public StageClip {
public:
    Stage3Elevator();
};
