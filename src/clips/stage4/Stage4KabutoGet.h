#pragma once
// The boy catching the beetle: the beetle leaves the tree at 81, and at 101 the stage clears.
#include "pomlastage/StageClip.h"

class Stage4KabutoGet : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage4.KabutoGet";
    Stage4KabutoGet();
};
