#pragma once
// The ease the scenes use to bring their header, page number and arrows back to their rest
// places: each step covers 0.3 of the way, and within 5 px the object snaps into place.
#include "display/DisplayObject.h"

class SlideIn {
public:
    // One step toward (x, y); true once the object rests there.
    static bool step(rt::DisplayObject& obj, int x, int y);
};
