#pragma once
// Pixels in premultiplied ARGB32 (the layout Cairo draws into), row by row.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/Geometry.h"

namespace rt {

class DisplayObject;
struct ColorTransform;

class BitmapData {
public:
    // Transparent bitmaps start at the fill colour given (white with alpha 0 by default);
    // opaque ones ignore the fill's alpha.
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillArgb = 0x00FFFFFF);
    // A picture drawn when its pixels are first read or written: `paint` draws it over the
    // fill then. Pictures made at start-up for screens not shown yet cost nothing before.
    using Painter = std::function<void(BitmapData&)>;
    BitmapData(int width, int height, bool transparent, std::uint32_t fillArgb, Painter paint);

    int width() const { return width_; }
    int height() const { return height_; }
    bool transparent() const { return transparent_; }
    Rectangle rect() const { return {0, 0, double(width_), double(height_)}; }
    bool disposed() const { return disposed_; }
    // Frees the pixels; the object stays and reads as 0 × 0.
    void dispose();

    // Unpremultiplied ARGB of one pixel; 0 outside.
    std::uint32_t getPixel32(int x, int y) const;
    void setPixel32(int x, int y, std::uint32_t argb);
    void fillRect(const Rectangle& r, std::uint32_t argb);
    // Copies a rectangle of another bitmap to a point of this one.
    void copyPixels(const BitmapData& src, const Rectangle& srcRect, Point dest);
    // Whether a point, relative to the bitmap placed at `place`, hits a pixel with alpha at
    // least the threshold.
    bool hitTest(Point place, int alphaThreshold, Point point) const;

    // Draws a display object as it is now, its subtree included, over these pixels. The object's
    // own transform, colour transform, visibility and mask are left out: `matrix` places it and
    // `colorTransform` colours it. `clipRect` (in this bitmap's pixels) limits the drawing;
    // `smoothing` smooths every bitmap drawn. (The drawing is the renderer's: render/.)
    void draw(const DisplayObject& source, const Matrix& matrix = {}, const ColorTransform* colorTransform = nullptr,
              const Rectangle* clipRect = nullptr, bool smoothing = false);

    // Writable pixels: taking them counts as a change.
    std::uint32_t* data() {
        drawPending();
        touch();
        return pixels_.data();
    }
    const std::uint32_t* data() const {
        drawPending();
        return pixels_.data();
    }
    int stride() const { return width_ * 4; }

    // Changes whenever the pixels may have, and is never the same for two bitmaps: what a
    // renderer keeps of a bitmap's looks is good while the version stays.
    std::uint64_t version() const { return version_; }
    // Marks the pixels as changed (for those who write them in place).
    void touch();

private:
    int width_, height_;
    bool transparent_;
    bool disposed_ = false;
    // The pixels of a picture drawn on first use are made by drawPending, which is why they
    // change under const access; the version stays: the picture was this one all along.
    void drawPending() const;
    std::uint32_t fill_ = 0;  // premultiplied
    mutable std::vector<std::uint32_t> pixels_;
    mutable Painter pending_;
    mutable std::uint64_t version_ = 0;
};

}  // namespace rt
