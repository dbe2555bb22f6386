#pragma once
// Kenta seated: bearded on frame 1, beardless on frame 2, the beard growing back from
// frame 2 on. Only his beard and the pieces he wears take taps.
#include "pomlastage/StageClip.h"

class Stage7KentaSit : public StageClip {
public:
    Stage7KentaSit();
};
