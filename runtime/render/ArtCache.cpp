#include "render/ArtCache.h"

#include <cmath>

#include "render/ArtPainter.h"
#include "render/TextLayout.h"

namespace rt {

namespace {

// The whole item, so that no field can be forgotten here when ArtItem grows.
bool sameItem(const ArtItem& x, const ArtItem& y) { return x == y; }

double whole(double v) { return std::floor(v); }

// Without anti-aliasing a pixel is inked when its centre lies inside, so art moved by a fraction
// of a pixel shows at most a pixel's difference: such art is kept at a whole-pixel offset and
// laid at the nearest whole pixel, so that art sliding smoothly across the screen is not
// rasterised afresh every frame.
bool snapsToPixels(cairo_antialias_t aa) { return aa == CAIRO_ANTIALIAS_NONE; }
double fraction(double v, cairo_antialias_t aa) { return snapsToPixels(aa) ? 0.0 : v - whole(v); }
double origin(double v, cairo_antialias_t aa) { return snapsToPixels(aa) ? std::floor(v + 0.5) : whole(v); }

// The one colour the items draw in, if they draw in only one.
bool singleColour(const std::vector<ArtItem>& items, Rgba& colour) {
    if (items.size() != 1) return false;
    const ArtItem& item = items[0];
    if (item.shape == ArtShape::Text) return false;
    if (item.shape == ArtShape::Line || !item.hasFill) {
        colour = item.stroke;
        return true;
    }
    colour = item.fill;
    return !item.hasStroke;
}

// Draws every colour opaque, so that a coverage surface records where the art is and how much.
ColorTransform opaque() {
    ColorTransform ct;
    ct.alphaMultiplier = 0;
    ct.alphaOffset = 255;
    return ct;
}

}  // namespace

ArtCache::~ArtCache() {
    for (auto& [owner, e] : entries_) release(e);
}

ArtCache::Entry ArtCache::keyOf(const std::vector<const ArtItem*>& items, const Matrix& m, const ColorTransform& ct,
                                cairo_antialias_t aa) {
    Entry e;
    e.items.reserve(items.size());
    for (auto* item : items) e.items.push_back(*item);
    e.a = m.a;
    e.b = m.b;
    e.c = m.c;
    e.d = m.d;
    e.fracX = fraction(m.tx, aa);
    e.fracY = fraction(m.ty, aa);
    e.ct = ct;
    e.antialias = aa;
    return e;
}

bool ArtCache::sameKey(const Entry& e, const std::vector<const ArtItem*>& items, const Matrix& m,
                       const ColorTransform& ct, cairo_antialias_t aa) {
    if (e.a != m.a || e.b != m.b || e.c != m.c || e.d != m.d || e.fracX != fraction(m.tx, aa) ||
        e.fracY != fraction(m.ty, aa) || !(e.ct == ct) || e.antialias != aa || e.items.size() != items.size())
        return false;
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!sameItem(e.items[i], *items[i])) return false;
    return true;
}

void ArtCache::release(Entry& e) {
    if (!e.surface) return;
    bytes_ -= std::size_t(cairo_image_surface_get_stride(e.surface)) * cairo_image_surface_get_height(e.surface);
    cairo_surface_destroy(e.surface);
    e.surface = nullptr;
}

bool ArtCache::rasterize(Entry& e) {
    Rectangle local;
    for (auto& item : e.items) local = local.unite(artInkBox(item));
    Matrix place{e.a, e.b, e.c, e.d, e.fracX, e.fracY};
    Rectangle box = place.transformBox(local);
    if (box.isEmpty()) return false;
    // One pixel more each side for the anti-aliased edge.
    double x0 = whole(box.x) - 1, y0 = whole(box.y) - 1;
    double w = std::ceil(box.right()) + 1 - x0, h = std::ceil(box.bottom()) + 1 - y0;
    if (!(w * h <= double(MAX_PIXELS)) || bytes_ + std::size_t(w * h * 4) > MAX_BYTES) return false;
    e.coverageOnly = singleColour(e.items, e.colour);
    e.surface = cairo_image_surface_create(e.coverageOnly ? CAIRO_FORMAT_A8 : CAIRO_FORMAT_ARGB32, int(w), int(h));
    e.dx = int(x0);
    e.dy = int(y0);
    bytes_ += std::size_t(cairo_image_surface_get_stride(e.surface)) * int(h);
    cairo_t* cr = cairo_create(e.surface);
    cairo_set_antialias(cr, e.antialias);
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, e.a, e.b, e.c, e.d, e.fracX - x0, e.fracY - y0);
    cairo_set_matrix(cr, &cm);
    ColorTransform ct = e.coverageOnly ? opaque() : e.ct;
    for (auto& item : e.items) paintArtItem(cr, item, ct);
    cairo_destroy(cr);
    return true;
}

const ArtCache::Entry* ArtCache::choose(const void* owner, const std::vector<const ArtItem*>& items,
                                       const Matrix& toTarget, const ColorTransform& ct, cairo_antialias_t aa,
                                       bool* steady) {
    auto found = entries_.find(owner);
    bool same = found != entries_.end() && sameKey(found->second, items, toTarget, ct, aa);
    if (steady) *steady = same && (found->second.surface || found->second.tooLarge);
    if (!same) {
        if (found != entries_.end()) release(found->second);
        Entry& e = entries_[owner] = keyOf(items, toTarget, ct, aa);
        e.frame = frame_;
        return nullptr;
    }
    Entry& e = found->second;
    e.frame = frame_;
    if (e.tooLarge) return nullptr;
    if (!e.surface && !rasterize(e)) {
        e.tooLarge = true;
        return nullptr;
    }
    return &e;
}

bool ArtCache::paint(cairo_t* cr, const void* owner, const std::vector<const ArtItem*>& items, const Matrix& toTarget,
                     const ColorTransform& ct) {
    const Entry* e = choose(owner, items, toTarget, ct, cairo_get_antialias(cr));
    if (!e) return false;
    lay(cr, *e, toTarget);
    return true;
}

void ArtCache::lay(cairo_t* cr, const Entry& e, const Matrix& toTarget) const {
    double x = origin(toTarget.tx, e.antialias) + e.dx, y = origin(toTarget.ty, e.antialias) + e.dy;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    if (e.coverageOnly) {
        setSourceColour(cr, e.colour, e.ct);
        cairo_mask_surface(cr, e.surface, x, y);
    } else {
        cairo_set_source_surface(cr, e.surface, x, y);
        cairo_paint(cr);
    }
    cairo_restore(cr);
}

void ArtCache::endFrame() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.frame == frame_) {
            ++it;
            continue;
        }
        release(it->second);
        it = entries_.erase(it);
    }
    ++frame_;
}

}  // namespace rt
