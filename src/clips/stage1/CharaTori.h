#pragma once
// A hen on its nest. Its frames 2 and 3 are the two idle pictures, "FRAME_FURIMUKI" the
// hen turned to look, with the turn in its child `_in`; the stage drives every frame. A class
// of its own so that the stage finds its hens among its children by type.
#include "display/MovieClip.h"

class CharaTori : public rt::MovieClip {
public:
    CharaTori();
};
