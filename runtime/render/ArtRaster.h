#pragma once
#include "display/Art.h"
#include "display/BitmapData.h"

namespace rt {

// Draws the art items that show on `frame` (0: all) into the bitmap at its origin.
void rasterizeArt(BitmapData& target, const Art& art, int frame);

}  // namespace rt
