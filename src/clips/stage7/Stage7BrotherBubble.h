#pragma once
// The brother's thought bubble: it pops up, then lets its content play.
#include "pomlastage/StageClip.h"

class Stage7BrotherBubble : public StageClip {
public:
    Stage7BrotherBubble();
};
