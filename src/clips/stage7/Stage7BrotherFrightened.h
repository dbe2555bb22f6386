#pragma once
// The brother frightened by a reindeer in his room.
#include "clips/stage7/Stage7InnerClip.h"

class Stage7BrotherFrightened : public Stage7InnerClip {
public:
    Stage7BrotherFrightened();
};
