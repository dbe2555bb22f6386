#pragma once
// A hen in flight ("FRAME_FLY"), the double of the hen of the same index; the stage moves it.
#include "pomlastage/StageClip.h"

class CharaToriAttack : public StageClip {
public:
    CharaToriAttack();};
