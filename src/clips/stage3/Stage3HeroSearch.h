#pragma once
// The hero searching floor 1 or 2 and finding nothing; its end lets the car go on.
#include "clips/stage3/Stage3Clip.h"

class Stage3HeroSearch : public Stage3Clip {
public:
    Stage3HeroSearch();
};
