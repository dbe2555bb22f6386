#pragma once
// Paints vector art onto a Cairo context (in the context's current transform).
#include <cairo.h>

#include "core/ColorTransform.h"
#include "display/Art.h"

namespace rt {

// `frame` selects the items that show on it (0: all); `ct` colours every item.
void paintArt(cairo_t* cr, const Art& art, int frame, const ColorTransform& ct);
void paintArtItem(cairo_t* cr, const ArtItem& item, const ColorTransform& ct);

// Sets the Cairo source to a colour under a colour transform.
void setSourceColour(cairo_t* cr, Rgba c, const ColorTransform& ct);

// The box an item can ink, in its owner's coordinates: its bounds, the ink of its text, and the
// reach of mitred corners.
Rectangle artInkBox(const ArtItem& item);

}  // namespace rt
