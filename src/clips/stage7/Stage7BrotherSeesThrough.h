#pragma once
// The brother seeing through the disguise; it keeps playing after the game over.
#include "clips/stage7/Stage7InnerClip.h"

class Stage7BrotherSeesThrough : public Stage7InnerClip {
public:
    Stage7BrotherSeesThrough();
};
