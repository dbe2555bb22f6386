#pragma once
// What the brother makes of the costume, piece by piece (beard, hat, suit).
#include "clips/stage7/Stage7InnerClip.h"

class Stage7BrotherBubbleContent : public Stage7InnerClip {
public:
    Stage7BrotherBubbleContent();
};
