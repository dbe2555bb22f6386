#pragma once
// Paints bitmaps onto a Cairo context, under a colour transform.
#include <cairo.h>

#include "core/ColorTransform.h"
#include "display/BitmapData.h"

namespace rt {

// Draws the bitmap with its top left corner at the origin of the context's current transform.
// `smooth` filters bilinearly when scaled or rotated; otherwise the nearest pixel shows.
// Fully transparent pixels stay transparent under any colour transform, as the platform leaves them.
void paintBitmap(cairo_t* cr, const BitmapData& bitmap, bool smooth, const ColorTransform& ct);

}  // namespace rt
