#pragma once
// The hero in the car shaking his head: he cannot search here. Its end puts him back to
// waiting in the car.
#include "clips/stage3/Stage3Clip.h"

class Stage3HeroMuri : public Stage3Clip {
public:
    Stage3HeroMuri();
};
