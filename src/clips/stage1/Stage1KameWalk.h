#pragma once
// The turtle walking off with the feed: the hens turn at frame 85, charge where the turtle
// stands at frame 114, and at its last frame the turtle hides.
#include "pomlastage/StageClip.h"

class Stage1KameWalk : public StageClip {
public:
    Stage1KameWalk();};
