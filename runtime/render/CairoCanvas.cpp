/*
 * Lets Cairo draw on a BitmapData's own pixels: the constructor wraps them in an image surface
 * with a context on it and the destructor ends both, so the bitmap has to outlive the canvas.
 */
#include "render/CairoCanvas.h"

namespace rt {

cairo_surface_t* CairoCanvas::wrap(const BitmapData& bitmap) {
    if (bitmap.width() <= 0 || bitmap.height() <= 0) return nullptr;
    // Cairo takes a mutable pointer even for surfaces that are only read from.
    auto* pixels = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bitmap.data()));
    return cairo_image_surface_create_for_data(pixels, CAIRO_FORMAT_ARGB32, bitmap.width(), bitmap.height(),
                                               bitmap.stride());
}

CairoCanvas::CairoCanvas(BitmapData& target) : surface_(wrap(target)) {
    target.touch();
    if (surface_) cr_ = cairo_create(surface_);
}

CairoCanvas::~CairoCanvas() {
    if (cr_) cairo_destroy(cr_);
    if (surface_) {
        // Completes pending drawing before the pixels are read directly.
        cairo_surface_flush(surface_);
        cairo_surface_destroy(surface_);
    }
}

}  // namespace rt
