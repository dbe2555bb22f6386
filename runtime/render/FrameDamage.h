#pragma once
// What changed on the screen since the frame before, found from what the renderer's walk meets:
// each drawing (an object's art, bitmap or text) is compared with the same object's drawing of
// the frame before. Pixels that no changed drawing covers are the same as they were, so only
// the damaged rectangles need drawing again.
//
// - Everything that decides a drawing's pixels counts: what it draws, where to the last
//   fraction, its colour transform, the clips and masked groups it lies in, its place in the
//   stacking order among the drawings around it, and whether its cached art lays as before (the
//   first frame drawn from the cache can round differently from the one drawn directly).
// - A drawing that appears, goes or changes damages where it was and where it is, item by item
//   for art. One that only moved, laid from the same cached art, spares the inside of its
//   opaque unrotated rectangles, which shows their colour before and after: a scrolling
//   background damages its edges and its details, not the screen.
// - Rectangles are whole device pixels with a margin for anti-aliased edges, within the target,
//   merged into a few. A rectangle holds whole every drawing it reaches that is drawn afresh
//   rather than laid from the cache: Cairo draws glyphs, bitmaps and strokes that a clip cuts
//   through a little differently (rounding) from how it draws them whole.
#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/ColorTransform.h"
#include "core/Geometry.h"
#include "display/Art.h"
#include "render/TextLayout.h"

namespace rt {

class BitmapData;
class DisplayObject;
class TextField;

class FrameDamage {
public:
    // Starts the survey of a frame for a target of that many pixels; `aa` is its anti-aliasing.
    void begin(int width, int height, cairo_antialias_t aa);
    // One drawing each, in painting order. `place` maps the owner's coordinates to the target's.
    // `steady`: the art lays from the cache exactly as the frame before laid it (see ArtCache);
    // `laid`: it is laid from the cache this frame (else drawn afresh).
    void meetArt(const DisplayObject& owner, const std::vector<const ArtItem*>& items, const Matrix& place,
                 const ColorTransform& ct, bool steady, bool laid);
    void meetBitmap(const DisplayObject& owner, const BitmapData& data, bool smooth, const Matrix& place,
                    const ColorTransform& ct);
    void meetText(const TextField& field, const Matrix& place, const ColorTransform& ct);
    // What is met until the matching leave() lies in a clip rectangle (target pixels), or in the
    // group of a mask: its content, or the mask's own drawing as the group's coverage.
    void enterClip(const Rectangle& box);
    void enterGroup(const DisplayObject& mask, const Rectangle& box, bool coverage);
    void leave();
    // Ends the survey: the rectangles to draw again, none when nothing changed. The frame is kept
    // to compare the next one with.
    std::vector<Rectangle> finish();
    // The target no longer holds the last frame: the next one is damaged whole.
    void forget() { whole_ = true; }

    // Where drawings land on the target, margin included (not clipped to anything).
    static Rectangle artFootprint(const std::vector<const ArtItem*>& items, const Matrix& place);
    static Rectangle boxFootprint(double width, double height, const Matrix& place);

    // Anti-aliased edges, cached art laid at the nearest pixel and hinted glyphs reach a little
    // beyond the exact boxes.
    static constexpr double MARGIN = 2;
    static constexpr std::size_t MAX_RECTANGLES = 32;

private:
    enum class Kind { Art, Bitmap, Text };
    struct BitmapLook {
        const BitmapData* data = nullptr;
        std::uint64_t version = 0;
        int width = 0, height = 0;
        bool smooth = false;
        bool operator==(const BitmapLook&) const = default;
    };
    struct TextLook {
        TextStyle style;
        Rgba colour;
        double width = 0, height = 0;
        bool wordWrap = false;
        bool operator==(const TextLook&) const = default;
    };
    struct Drawing {
        const DisplayObject* owner = nullptr;
        int ordinal = 0;  // the owner's how-many-th drawing of the frame (a mask shared by two)
        Kind kind = Kind::Art;
        Matrix place;
        ColorTransform ct;
        int scope = -1;
        bool steady = true;
        std::vector<ArtItem> items;
        BitmapLook bitmap;
        TextLook text;
        Rectangle footprint;  // on the target, clipped by its scopes
        Rectangle reach;      // on the target, not clipped by its scopes
        bool fresh = true;    // drawn afresh, not laid from the cache: to be drawn whole
    };
    enum class ScopeKind { Clip, Content, Coverage };
    struct Scope {
        int parent = -1;
        ScopeKind kind = ScopeKind::Clip;
        Rectangle box;
        const DisplayObject* mask = nullptr;
        Rectangle limit;  // what the scope and those around it let through, in whole pixels
    };
    struct Key {
        const DisplayObject* owner;
        int ordinal;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>{}(k.owner) ^ (std::size_t(k.ordinal) * 0x9e3779b97f4a7c15ULL);
        }
    };
    struct Seen {
        int count = 0;
        std::size_t first = 0;  // index of its first drawing this frame
    };

    // Fills in the frame's bookkeeping of a drawing and finds the one it follows, if any.
    Drawing* prepare(Drawing& d);
    bool inCoverage() const;
    // Compares a drawing with its predecessor, damages what changed, and keeps it.
    void settle(Drawing&& d, Drawing* before, bool sameLook, const std::vector<const ArtItem*>* liveItems);
    // A drawing that only moved, laid from the same cached art.
    void damageMove(const Drawing& d, const Drawing& before, const std::vector<const ArtItem*>& items);
    // Where each item of a drawing lies (the kept items when `liveItems` is null).
    void damageItems(const Drawing& d, const std::vector<const ArtItem*>* liveItems, const std::vector<Scope>& scopes);
    bool sameScope(int now, int before) const;
    Rectangle clipped(const Rectangle& deviceBox, int scope, const std::vector<Scope>& scopes) const;
    // Where a drawing lands on the target, not clipped by anything.
    static Rectangle reachOf(const Drawing& d, const std::vector<const ArtItem*>* liveItems);
    void add(const Rectangle& r);
    // Widens the rectangles to hold whole every drawing drawn afresh that they reach.
    bool holdWhole(std::vector<Rectangle>& region) const;

    int width_ = 0, height_ = 0;
    cairo_antialias_t aa_ = CAIRO_ANTIALIAS_DEFAULT;
    bool whole_ = true;
    std::vector<Drawing> drawings_, before_;
    std::vector<Scope> scopes_, scopesBefore_;
    int scope_ = -1;
    // Drawings mostly come in the order of the frame before: each is looked for where the last
    // one's predecessor left off, and only then in an index, built when first needed.
    std::size_t nextBefore_ = 0;
    bool indexed_ = false;
    std::unordered_map<Key, std::size_t, KeyHash> beforeAt_;
    std::vector<bool> matched_;
    // Only masks are drawn more than once a frame (once for each object they mask), and only
    // in coverage: the count of their drawings.
    std::unordered_map<const DisplayObject*, Seen> seen_;
    std::size_t latestBefore_ = 0;  // the latest place, in the frame before, of an unchanged drawing so far
    bool anyUnchanged_ = false;
    std::vector<Rectangle> damage_;
};

}  // namespace rt
