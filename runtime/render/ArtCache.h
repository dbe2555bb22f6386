#pragma once
// Vector art kept rasterised between frames. Cairo's anti-aliased fills cost a few nanoseconds a
// pixel, far too much to redraw a screen of static shapes every frame; a copy costs a fraction.
//
// An object's art is kept as drawn at one scale, angle and sub-pixel offset, under one colour
// transform: it is reused while all of those stay (moves by whole pixels included) and the shown
// items are equal. Without anti-aliasing the sub-pixel offset is not kept: moves by any amount
// reuse the art, laid at the nearest whole pixel. Art is only kept once it was drawn the same way two frames running, so art
// that changes every frame (a tween that scales or fades) is drawn directly and costs no copy.
// Entries not used in a frame go at the end of it.
//
// The copy is the art drawn into its own surface and laid over the target: the same pixels as
// drawing it there (over is associative), up to rounding.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/ColorTransform.h"
#include "core/Geometry.h"
#include "display/Art.h"

namespace rt {

class ArtCache {
public:
    ArtCache() = default;
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    struct Entry;

    // Paints the items from the cache when it can; false when the caller has to draw them itself.
    // `toTarget` maps the owner's coordinates to the context's device space.
    bool paint(cairo_t* cr, const void* owner, const std::vector<const ArtItem*>& items, const Matrix& toTarget,
               const ColorTransform& ct);
    // Paint in two steps, for a frame drawn in parts: `choose` does to the cache what paint does
    // and gives the art to lay (null: draw the items directly); `lay` lays it, as often as needed.
    // `steady`, when given, tells whether the items lay exactly as the frame before laid them:
    // the entry was the same and already rasterised (or known to be too large to keep). Art
    // that is not steady can show other pixels (rounding apart) even where nothing changed.
    const Entry* choose(const void* owner, const std::vector<const ArtItem*>& items, const Matrix& toTarget,
                        const ColorTransform& ct, cairo_antialias_t aa, bool* steady = nullptr);
    void lay(cairo_t* cr, const Entry& e, const Matrix& toTarget) const;
    // Drops what this frame did not use.
    void endFrame();

    std::size_t entries() const { return entries_.size(); }
    std::size_t bytes() const { return bytes_; }

    // Art larger than this many pixels on the target is always drawn directly.
    static constexpr std::int64_t MAX_PIXELS = 1 << 21;
    static constexpr std::size_t MAX_BYTES = std::size_t(256) << 20;

    struct Entry {
        std::vector<ArtItem> items;
        double a, b, c, d, fracX, fracY;  // the linear part and the sub-pixel offset
        ColorTransform ct;
        cairo_antialias_t antialias;
        cairo_surface_t* surface = nullptr;  // null until the art is seen a second time
        bool tooLarge = false;
        // Art of a single colour keeps only its coverage (a quarter of the bytes to copy) and is
        // painted through it in that colour.
        bool coverageOnly = false;
        Rgba colour;
        int dx = 0, dy = 0;                  // the surface's corner from the whole-pixel origin
        std::uint64_t frame = 0;
    };

private:
    static Entry keyOf(const std::vector<const ArtItem*>& items, const Matrix& m, const ColorTransform& ct,
                       cairo_antialias_t aa);
    static bool sameKey(const Entry& e, const std::vector<const ArtItem*>& items, const Matrix& m,
                        const ColorTransform& ct, cairo_antialias_t aa);
    bool rasterize(Entry& e);
    void release(Entry& e);

    std::unordered_map<const void*, Entry> entries_;
    std::uint64_t frame_ = 1;
    std::size_t bytes_ = 0;
};

}  // namespace rt
