#pragma once
// Re-stacks a group of characters every frame so that the one lower on screen is drawn in
// front. One pass orders two or three objects; larger groups settle over further passes.
#include <vector>

#include "display/DisplayObjectContainer.h"

class DepthSort {
public:
    // Objects that are not children of `container` are left out of the pass.
    static void sortY(const std::vector<rt::DisplayObject*>& objects, rt::DisplayObjectContainer& container);
};
