#pragma once
// The turtle's hiding place (held at frame 2, tapped) and its coming out. Hidden at frame 1
// but not deaf to the pointer: the stage's first state shows it and it must take the tap.
#include "clips/stage1/Stage1Clip.h"

class Stage1KameToujou : public Stage1Clip {
public:
    Stage1KameToujou();
};
