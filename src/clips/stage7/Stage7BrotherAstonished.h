#pragma once
// The brother astonished at a real Santa Claus.
#include "clips/stage7/Stage7InnerClip.h"

class Stage7BrotherAstonished : public Stage7InnerClip {
public:
    Stage7BrotherAstonished();
};
