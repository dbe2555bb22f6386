#pragma once
// The car. It takes no pointer input itself; its buttons do.
#include "pomlastage/StageClip.h"

class Stage3Room : public StageClip {
public:
    Stage3Room();
};
