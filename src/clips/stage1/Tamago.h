#pragma once
// An egg in a nest; taken, it is made invisible. A class of its own so that the stage finds
// its eggs among its children by type.
#include "display/MovieClip.h"

class Tamago : public rt::MovieClip {
public:
    Tamago();
};
