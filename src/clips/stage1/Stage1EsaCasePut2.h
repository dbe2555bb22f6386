#pragma once
// The hero filling the case on the turtle's back; it plays on until the state change hides it.
#include "clips/stage1/Stage1Clip.h"

class Stage1EsaCasePut2 : public Stage1Clip {
public:
    Stage1EsaCasePut2();
};
