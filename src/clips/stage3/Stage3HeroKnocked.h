#pragma once
// The hero knocked away by the returning crowd; its end ends the stage.
#include "clips/stage3/Stage3Clip.h"

class Stage3HeroKnocked : public Stage3Clip {
public:
    Stage3HeroKnocked();
};
