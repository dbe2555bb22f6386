#pragma once
// The hero's thought bubble: it pops up 14 frames after it is started and then loops.
#include "pomlastage/StageClip.h"

class Stage7ThoughtBubble : public StageClip {
public:
    Stage7ThoughtBubble();
};
