#pragma once
// The ladies in the car: boarding from "FRAME_ENTER" up to frame 30, leaving from
// "FRAME_EXIT" up to frame 60.
#include "clips/stage3/Stage3Clip.h"

class Stage3LadiesRide : public Stage3Clip {
public:
    Stage3LadiesRide();
};
