#pragma once
// The hero filling the case on a spot.
#include "clips/stage1/Stage1Clip.h"

class Stage1EsaCasePut : public Stage1Clip {
public:
    Stage1EsaCasePut();
};
