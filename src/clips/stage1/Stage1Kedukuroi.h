#pragma once
// The hens' grooming loop inside their idle picture: each one starts at a frame of its own.
#include "pomlastage/StageClip.h"

class Stage1Kedukuroi : public StageClip {
public:
    Stage1Kedukuroi();
    static constexpr int LOOP_END = 190;
};
