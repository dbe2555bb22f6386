#pragma once
// The brother stirring in his sleep at the rustling.
#include "clips/stage7/Stage7InnerClip.h"

class Stage7BrotherStirring : public Stage7InnerClip {
public:
    Stage7BrotherStirring();
};
