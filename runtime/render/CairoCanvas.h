#pragma once
// A Cairo context drawing straight into a BitmapData's pixels (no copy).
#include <cairo.h>

#include "display/BitmapData.h"

namespace rt {

class CairoCanvas {
public:
    explicit CairoCanvas(BitmapData& target);
    ~CairoCanvas();
    CairoCanvas(const CairoCanvas&) = delete;
    CairoCanvas& operator=(const CairoCanvas&) = delete;

    // Null when the bitmap has no pixels (disposed or 0 × 0): there is nothing to draw on.
    cairo_t* context() const { return cr_; }

    // A surface that reads (or, for a mutable bitmap, writes) the bitmap's pixels in place; null
    // when it has none. The caller destroys it.
    static cairo_surface_t* wrap(const BitmapData& bitmap);

private:
    cairo_surface_t* surface_ = nullptr;
    cairo_t* cr_ = nullptr;
};

}  // namespace rt
