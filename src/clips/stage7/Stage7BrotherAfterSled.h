#pragma once
// The brother after the sled has been: he finds the present at his window.
#include "pomlastage/StageClip.h"

class Stage7BrotherAfterSled : public StageClip {
public:
    Stage7BrotherAfterSled();
};
