/*
 * Stores, reads and copies pixels, converting between the plain ARGB of the interface and the
 * premultiplied form in pixels_. A bitmap made with a painter has no pixels until drawPending()
 * runs, so code that touches pixels_ must call that first. Writers also call touch(), which gives
 * the bitmap a new version for those who cache its looks.
 */
#include "display/BitmapData.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// Scales each colour channel by alpha, rounding to nearest: 0x80FF0000 becomes 0x80800000, as (255
// * 128 + 127) / 255 is 128.
std::uint32_t premultiply(std::uint32_t argb) {
    std::uint32_t a = argb >> 24;
    if (a == 255) return argb;
    auto ch = [&](int shift) { return (((argb >> shift) & 0xff) * a + 127) / 255; };
    return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

std::uint32_t unpremultiply(std::uint32_t p) {
    std::uint32_t a = p >> 24;
    // Alpha 0 has lost its colour and would divide by zero, so it reads as 0; a pixel written as
    // 0x00FFFFFF therefore reads back as 0.
    if (a == 255 || a == 0) return a == 0 ? 0 : p;
    // Pixels written through data() may hold a channel above their alpha; the cap keeps it from
    // spilling into the next channel.
    auto ch = [&](int shift) { return std::min<std::uint32_t>(255, (((p >> shift) & 0xff) * 255 + a / 2) / a); };
    return (a << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
}

}  // namespace

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillArgb)
    : BitmapData(width, height, transparent, fillArgb, nullptr) {}

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillArgb, Painter paint)
    : width_(std::max(0, width)), height_(std::max(0, height)), transparent_(transparent) {
    if (!transparent_) fillArgb |= 0xFF000000u;
    fill_ = premultiply(fillArgb);
    pending_ = std::move(paint);
    // With a painter the buffer stays empty here, and fill_ is kept for drawPending() to lay down
    // first.
    if (!pending_) pixels_.assign(std::size_t(width_) * height_, fill_);
    touch();
}

void BitmapData::drawPending() const {
    if (!pending_) return;
    // The painter is taken out before it runs, because its own pixel calls come back into
    // drawPending() and would otherwise start it again. Its writes also call touch(), which is why
    // the version is put back afterwards.
    Painter paint = std::move(pending_);
    pending_ = nullptr;
    pixels_.assign(std::size_t(width_) * height_, fill_);
    const std::uint64_t version = version_;
    paint(const_cast<BitmapData&>(*this));
    version_ = version;
}

void BitmapData::touch() {
    // One counter serves every bitmap, so a new version never repeats one handed out earlier.
    static std::uint64_t versions = 0;
    version_ = ++versions;
}

void BitmapData::dispose() {
    touch();
    pending_ = nullptr;
    disposed_ = true;
    // With a size of 0 the range checks turn away later pixel reads and writes.
    width_ = height_ = 0;
    pixels_.clear();
    pixels_.shrink_to_fit();
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
    // The range check comes first, so a read outside does not set off the pending drawing.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    drawPending();
    return unpremultiply(pixels_[std::size_t(y) * width_ + x]);
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    if (!transparent_) argb |= 0xFF000000u;
    drawPending();
    pixels_[std::size_t(y) * width_ + x] = premultiply(argb);
    touch();
}

void BitmapData::fillRect(const Rectangle& r, std::uint32_t argb) {
    // A pending picture must be drawn before the fill, or it would later be painted over it.
    drawPending();
    touch();
    if (!transparent_) argb |= 0xFF000000u;
    std::uint32_t p = premultiply(argb);
    int x0 = std::max(0, int(std::floor(r.x))), y0 = std::max(0, int(std::floor(r.y)));
    int x1 = std::min(width_, int(std::floor(r.x + r.width))), y1 = std::min(height_, int(std::floor(r.y + r.height)));
    for (int y = y0; y < y1; ++y) std::fill(pixels_.begin() + std::size_t(y) * width_ + x0, pixels_.begin() + std::size_t(y) * width_ + x1, p);
}

// Replaces target pixels without blending. An opaque target turns the stored half-transparent red
// 0x80800000 into 0xFFFF0000, and a fully transparent pixel into black.
void BitmapData::copyPixels(const BitmapData& src, const Rectangle& srcRect, Point dest) {
    drawPending();
    src.drawPending();
    touch();
    int sx0 = int(std::floor(srcRect.x)), sy0 = int(std::floor(srcRect.y));
    int w = int(std::floor(srcRect.width)), h = int(std::floor(srcRect.height));
    int dx0 = int(std::floor(dest.x)), dy0 = int(std::floor(dest.y));
    for (int j = 0; j < h; ++j) {
        int sy = sy0 + j, dy = dy0 + j;
        if (sy < 0 || sy >= src.height_ || dy < 0 || dy >= height_) continue;
        for (int i = 0; i < w; ++i) {
            int sx = sx0 + i, dx = dx0 + i;
            if (sx < 0 || sx >= src.width_ || dx < 0 || dx >= width_) continue;
            std::uint32_t p = src.pixels_[std::size_t(sy) * src.width_ + sx];
            // An opaque target keeps the colour, not the darkened premultiplied value.
            if (!transparent_) p = unpremultiply(p) | 0xFF000000u;
            pixels_[std::size_t(dy) * width_ + dx] = p;
        }
    }
}

bool BitmapData::hitTest(Point place, int alphaThreshold, Point point) const {
    int x = int(std::floor(point.x - place.x)), y = int(std::floor(point.y - place.y));
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    drawPending();
    int a = int(pixels_[std::size_t(y) * width_ + x] >> 24);
    // Premultiplying leaves alpha as it is, so the stored byte compares directly; a threshold of 0
    // hits any pixel inside.
    return a >= alphaThreshold;
}

}  // namespace rt
