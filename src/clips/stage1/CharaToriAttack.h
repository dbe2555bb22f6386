#pragma once
// A hen in flight ("FRAME_FLY"), the double of the hen of the same index; the stage moves it.
// A class of its own so that the stage finds them among its children by type.
#include "display/MovieClip.h"

class CharaToriAttack : public rt::MovieClip {
public:
    CharaToriAttack();
};
