#pragma once
// Kenta shaking his head: no more beard. He sits back down at its end.
#include "pomlastage/StageClip.h"

class Stage7KentaRefusal : public StageClip {
public:
    Stage7KentaRefusal();
};
