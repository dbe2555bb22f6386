#pragma once
// The hero searching the roof: nobody there. Frame 96 starts the roof ending.
#include "clips/stage3/Stage3Clip.h"

class Stage3HeroRoof : public Stage3Clip {
public:
    Stage3HeroRoof();
};
