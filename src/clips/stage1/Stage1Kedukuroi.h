#pragma once
// The hens' grooming loop inside their idle picture: each one starts at a random frame of its
// own (its symbol's scripts loop it back to frame 2 at its end).
#include "display/MovieClip.h"

class Stage1Kedukuroi : public rt::MovieClip {
public:
    Stage1Kedukuroi();
};
