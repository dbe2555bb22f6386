#include "render/BitmapPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "render/CairoCanvas.h"

namespace rt {

namespace {

// A transform that only scales alpha down is what Cairo's paint-with-alpha does to
// premultiplied pixels, so the pixels need no copy.
bool onlyFades(const ColorTransform& ct) {
    return ct.redMultiplier == 1 && ct.greenMultiplier == 1 && ct.blueMultiplier == 1 && ct.redOffset == 0 &&
           ct.greenOffset == 0 && ct.blueOffset == 0 && ct.alphaOffset == 0 && ct.alphaMultiplier <= 1;
}

// A colour transform as tables over the 8-bit channels: bitmaps are recoloured every frame they
// are drawn, and the arithmetic per pixel is then a handful of multiplies.
class Recolour {
public:
    explicit Recolour(const ColorTransform& ct) {
        for (int v = 0; v < 256; ++v) {
            red_[v] = std::uint8_t(std::lround(ct.applyRed(v)));
            green_[v] = std::uint8_t(std::lround(ct.applyGreen(v)));
            blue_[v] = std::uint8_t(std::lround(ct.applyBlue(v)));
            alpha_[v] = std::uint8_t(std::lround(ct.applyAlpha(v)));
            // 255 / a in 16.16, so that unpremultiplying needs no division.
            unpremultiply_[v] = v == 0 ? 0 : std::uint32_t((255u * 65536u + unsigned(v) / 2) / unsigned(v));
        }
    }

    std::uint32_t operator()(std::uint32_t p) const {
        std::uint32_t a = p >> 24;
        if (a == 0) return 0;
        std::uint32_t na = alpha_[a];
        std::uint32_t scale = unpremultiply_[a];
        auto channel = [&](int shift, const std::uint8_t* table) {
            std::uint32_t straight = std::min<std::uint32_t>(255, (((p >> shift) & 0xff) * scale + 0x8000) >> 16);
            return divide255(table[straight] * na) << shift;
        };
        return na << 24 | channel(16, red_) | channel(8, green_) | channel(0, blue_);
    }

private:
    // x / 255, rounded, for x up to 255 * 255.
    static std::uint32_t divide255(std::uint32_t x) {
        x += 128;
        return (x + (x >> 8)) >> 8;
    }

    std::uint8_t red_[256], green_[256], blue_[256], alpha_[256];
    std::uint32_t unpremultiply_[256];
};

BitmapData transformedCopy(const BitmapData& src, const ColorTransform& ct) {
    BitmapData out(src.width(), src.height(), true, 0);
    Recolour recolour(ct);
    const std::uint32_t* from = src.data();
    std::uint32_t* to = out.data();
    std::size_t n = std::size_t(src.width()) * src.height();
    for (std::size_t i = 0; i < n; ++i) to[i] = recolour(from[i]);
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
