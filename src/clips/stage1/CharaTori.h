#pragma once
// A hen on its nest. Its frames 2 and 3 are the two idle pictures, "FRAME_FURIMUKI" the
// hen turned to look, with the turn in its child `_in`; the stage drives every frame.
#include "pomlastage/StageClip.h"

class CharaTori : public StageClip {
public:
    CharaTori();};
