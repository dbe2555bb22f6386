#pragma once
// The brother sitting up and rubbing his eyes; then he looks at the hero.
#include "clips/stage7/Stage7InnerClip.h"

class Stage7BrotherWaking : public Stage7InnerClip {
public:
    Stage7BrotherWaking();
};
