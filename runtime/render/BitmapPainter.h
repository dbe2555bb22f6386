#pragma once
// Paints bitmaps onto a Cairo context, under a colour transform.
#include <cairo.h>

#include <cstdint>

#include "core/ColorTransform.h"
#include "display/BitmapData.h"

namespace rt {

// Draws the bitmap with its top left corner at the origin of the context's current transform.
// `smooth` filters bilinearly when scaled or rotated; otherwise the nearest pixel shows.
void paintBitmap(cairo_t* cr, const BitmapData& bitmap, bool smooth, const ColorTransform& ct);

// One premultiplied pixel under a colour transform. Fully transparent pixels stay transparent,
// as the platform leaves them.
std::uint32_t transformPixel(std::uint32_t premultiplied, const ColorTransform& ct);

}  // namespace rt
