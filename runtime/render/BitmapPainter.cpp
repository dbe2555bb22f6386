#include "render/BitmapPainter.h"

#include <cmath>

#include "render/CairoCanvas.h"

namespace rt {

namespace {

// A transform that only scales alpha down is what Cairo's paint-with-alpha does to
// premultiplied pixels, so the pixels need no copy.
bool onlyFades(const ColorTransform& ct) {
    return ct.redMultiplier == 1 && ct.greenMultiplier == 1 && ct.blueMultiplier == 1 && ct.redOffset == 0 &&
           ct.greenOffset == 0 && ct.blueOffset == 0 && ct.alphaOffset == 0 && ct.alphaMultiplier <= 1;
}

BitmapData transformedCopy(const BitmapData& src, const ColorTransform& ct) {
    BitmapData out(src.width(), src.height(), true, 0);
    const std::uint32_t* from = src.data();
    std::uint32_t* to = out.data();
    std::size_t n = std::size_t(src.width()) * src.height();
    for (std::size_t i = 0; i < n; ++i) to[i] = transformPixel(from[i], ct);
    return out;
}

void fillWithBitmap(cairo_t* cr, cairo_surface_t* surface, int w, int h, bool smooth, double alpha) {
    cairo_save(cr);
    cairo_set_source_surface(cr, surface, 0, 0);
    cairo_pattern_t* pattern = cairo_get_source(cr);
    cairo_pattern_set_filter(pattern, smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    // Padding keeps the edge pixels whole when filtering instead of fading them into nothing.
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, 0, 0, w, h);
    if (alpha >= 1) {
        cairo_fill(cr);
    } else {
        cairo_clip(cr);
        cairo_paint_with_alpha(cr, alpha);
    }
    cairo_restore(cr);
}

}  // namespace

std::uint32_t transformPixel(std::uint32_t p, const ColorTransform& ct) {
    double a = double(p >> 24);
    if (a == 0) return 0;
    double na = std::round(ct.applyAlpha(a));
    auto channel = [&](int shift, double (ColorTransform::*apply)(double) const) {
        double straight = double((p >> shift) & 0xff) * 255.0 / a;
        return std::uint32_t(std::lround((ct.*apply)(straight) * na / 255.0)) << shift;
    };
    return std::uint32_t(na) << 24 | channel(16, &ColorTransform::applyRed) |
           channel(8, &ColorTransform::applyGreen) | channel(0, &ColorTransform::applyBlue);
}

void paintBitmap(cairo_t* cr, const BitmapData& bitmap, bool smooth, const ColorTransform& ct) {
    if (bitmap.width() <= 0 || bitmap.height() <= 0) return;
    bool fadeOnly = ct.isIdentity() || onlyFades(ct);
    if (fadeOnly && ct.alphaMultiplier <= 0) return;
    BitmapData recoloured = fadeOnly ? BitmapData(0, 0) : transformedCopy(bitmap, ct);
    cairo_surface_t* surface = CairoCanvas::wrap(fadeOnly ? bitmap : recoloured);
    fillWithBitmap(cr, surface, bitmap.width(), bitmap.height(), smooth, fadeOnly ? ct.alphaMultiplier : 1);
    cairo_surface_destroy(surface);
}

}  // namespace rt
