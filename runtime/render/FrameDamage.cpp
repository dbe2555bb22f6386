/*
 * Works out which rectangles of the target have to be redrawn, by comparing this frame's drawings
 * with the last frame's. Between begin and finish the painter reports its drawings in painting
 * order, with enterClip, enterGroup and leave around those under a mask. For each one, prepare
 * looks up its record from the frame before and settle adds damage where the two differ. finish
 * adds what has vanished, joins the damage into a few rectangles and keeps this frame's records
 * for the next comparison.
 */
#include "render/FrameDamage.h"

#include <algorithm>
#include <cmath>

#include "display/BitmapData.h"
#include "display/DisplayObject.h"
#include "display/TextField.h"
#include "render/ArtPainter.h"

namespace rt {

namespace {

// Merging two rectangles may cost this many pixels more than drawing both.
constexpr double MERGE_SLACK = 64 * 64;

double area(const Rectangle& r) { return r.isEmpty() ? 0 : r.width * r.height; }

// Rounds outward, so that partly covered pixels count: 1.2 to 3.5 becomes 1 to 4.
Rectangle wholePixels(const Rectangle& r) {
    if (r.isEmpty()) return {};
    double l = std::floor(r.x), t = std::floor(r.y);
    return {l, t, std::ceil(r.right()) - l, std::ceil(r.bottom()) - t};
}

Rectangle deviceBox(const Rectangle& local, const Matrix& place) {
    Rectangle box = place.transformBox(local);
    // An empty box has to stay empty; the margin would otherwise give it a size.
    if (box.isEmpty()) return {};
    double m = FrameDamage::MARGIN;
    return wholePixels({box.x - m, box.y - m, box.width + 2 * m, box.height + 2 * m});
}

// The part of `outer` outside `hole`, as up to four rectangles.
void subtract(const Rectangle& outer, const Rectangle& hole, std::vector<Rectangle>& out) {
    Rectangle cut = outer.intersection(hole);
    if (cut.isEmpty()) {
        out.push_back(outer);
        return;
    }
    // The strips above and below take the full width and those at the sides only the height of the
    // cut, so the pieces never overlap. A hole from 2 to 6 both ways in a 10 by 10 box leaves 10
    // by 2, 10 by 4, 2 by 4 and 4 by 4: 84 pixels, which is 100 less the 16 of the hole.
    if (cut.top() > outer.top()) out.push_back({outer.x, outer.y, outer.width, cut.top() - outer.top()});
    if (cut.bottom() < outer.bottom())
        out.push_back({outer.x, cut.bottom(), outer.width, outer.bottom() - cut.bottom()});
    if (cut.left() > outer.left()) out.push_back({outer.x, cut.y, cut.left() - outer.left(), cut.height});
    if (cut.right() < outer.right()) out.push_back({cut.right(), cut.y, outer.right() - cut.right(), cut.height});
}

// Where an item shows one opaque colour whatever lies below it and wherever it lies: the
// inside of an unrotated filled rectangle, in whole pixels kept a pixel clear of its edges.
// Empty for any other item.
Rectangle solidInside(const ArtItem& item, const Matrix& place, const ColorTransform& ct) {
    if (item.shape != ArtShape::Rect || !item.hasFill || item.hasStroke) return {};
    if (ct.applyAlpha(item.fill.a) < 255 || place.b != 0 || place.c != 0) return {};
    Rectangle box = place.transformBox({item.x, item.y, item.w, item.h});
    // A box from 2.3 to 12.7 gives 4 to 11: rounded inward to 3 and 12, then a pixel less on each
    // side.
    double l = std::ceil(box.x) + 1, t = std::ceil(box.y) + 1;
    double r = std::floor(box.right()) - 1, b = std::floor(box.bottom()) - 1;
    if (r <= l || b <= t) return {};
    return {l, t, r - l, b - t};
}

bool sameItems(const std::vector<ArtItem>& kept, const std::vector<const ArtItem*>& live) {
    if (kept.size() != live.size()) return false;
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (!(kept[i] == *live[i])) return false;
    return true;
}

// Adds a rectangle, merged with those it lies close to.
void addMerged(std::vector<Rectangle>& rects, Rectangle r) {
    for (std::size_t i = 0; i < rects.size();) {
        Rectangle both = rects[i].unite(r);
        // Two 10 by 10 squares at x 0 and 60 unite to 700 pixels, within 200 plus the slack of
        // 4096, and are merged. Two of 100 by 100 at (0, 0) and (200, 200) would need 90000
        // against 24096 and stay apart.
        if (area(both) <= area(rects[i]) + area(r) + MERGE_SLACK) {
            r = both;
            rects.erase(rects.begin() + std::ptrdiff_t(i));
            // The grown rectangle may now lie close to ones already passed over, so the search
            // starts again.
            i = 0;
        } else {
            ++i;
        }
    }
    rects.push_back(r);
}

// Merges the pairs that waste least until few rectangles are left.
void limitCount(std::vector<Rectangle>& rects, std::size_t most) {
    while (rects.size() > most) {
        std::size_t bi = 0, bj = 1;
        double least = -1;
        for (std::size_t i = 0; i < rects.size(); ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                double waste = area(rects[i].unite(rects[j])) - area(rects[i]) - area(rects[j]);
                if (least < 0 || waste < least) {
                    least = waste;
                    bi = i;
                    bj = j;
                }
            }
        rects[bi] = rects[bi].unite(rects[bj]);
        // bj is always greater than bi, so erasing it does not shift the merged rectangle.
        rects.erase(rects.begin() + std::ptrdiff_t(bj));
    }
}

}  // namespace

// The painter of parts skips art by this same box, so it must cover whatever the items can ink.
Rectangle FrameDamage::artFootprint(const std::vector<const ArtItem*>& items, const Matrix& place) {
    Rectangle box;
    for (auto* item : items) box = box.unite(deviceBox(artInkBox(*item), place));
    return box;
}

Rectangle FrameDamage::boxFootprint(double width, double height, const Matrix& place) {
    return deviceBox({0, 0, width, height}, place);
}

void FrameDamage::begin(int width, int height, cairo_antialias_t aa) {
    // Only ever set here and cleared by finish, so a request for a full redraw made before the
    // frame is kept.
    if (width != width_ || height != height_ || aa != aa_) whole_ = true;
    width_ = width;
    height_ = height;
    aa_ = aa;
    drawings_.clear();
    scopes_.clear();
    scope_ = -1;
    seen_.clear();
    nextBefore_ = 0;
    indexed_ = false;
    damage_.clear();
    // One flag for each earlier drawing; those still unset in finish belong to drawings that are
    // gone.
    matched_.assign(before_.size(), false);
    latestBefore_ = 0;
    anyUnchanged_ = false;
}

void FrameDamage::enterClip(const Rectangle& box) {
    Scope s;
    s.parent = scope_;
    s.kind = ScopeKind::Clip;
    s.box = box;
    // The limit already includes the enclosing scopes' limits, so clipping needs only the
    // innermost one: a box from 50 to 150 inside a limit of 0 to 100 gets 50 to 100.
    s.limit = clipped(wholePixels(box), scope_, scopes_);
    scopes_.push_back(s);
    scope_ = int(scopes_.size()) - 1;
}

void FrameDamage::enterGroup(const DisplayObject& mask, const Rectangle& box, bool coverage) {
    Scope s;
    s.parent = scope_;
    s.kind = coverage ? ScopeKind::Coverage : ScopeKind::Content;
    s.box = box;
    // Kept to tell scopes apart by identity; sameScope compares the pointer and does not look
    // inside the mask.
    s.mask = &mask;
    s.limit = clipped(wholePixels(box), scope_, scopes_);
    scopes_.push_back(s);
    scope_ = int(scopes_.size()) - 1;
}

void FrameDamage::leave() {
    // The scope itself stays in the list, because drawings refer to it by index until the next
    // frame has been compared.
    if (scope_ >= 0) scope_ = scopes_[std::size_t(scope_)].parent;
}

// Walks both chains outward together. They match only if each level agrees and both end at once,
// so an added outer mask also counts as a change.
bool FrameDamage::sameScope(int now, int before) const {
    while (now >= 0 && before >= 0) {
        const Scope& a = scopes_[std::size_t(now)];
        const Scope& b = scopesBefore_[std::size_t(before)];
        if (a.kind != b.kind || a.mask != b.mask || !(a.box == b.box)) return false;
        now = a.parent;
        before = b.parent;
    }
    return now < 0 && before < 0;
}

// The scope is an index into the list passed in: scopes_ for this frame's drawings, scopesBefore_
// for the last frame's.
Rectangle FrameDamage::clipped(const Rectangle& deviceBox, int scope, const std::vector<Scope>& scopes) const {
    Rectangle limit = scope >= 0 ? scopes[std::size_t(scope)].limit : Rectangle{0, 0, double(width_), double(height_)};
    return deviceBox.intersection(limit);
}

Rectangle FrameDamage::reachOf(const Drawing& d, const std::vector<const ArtItem*>* liveItems) {
    switch (d.kind) {
        case Kind::Art: return artFootprint(*liveItems, d.place);
        case Kind::Bitmap: return boxFootprint(d.bitmap.width, d.bitmap.height, d.place);
        case Kind::Text: return boxFootprint(d.text.width, d.text.height, d.place);
    }
    return {};
}

void FrameDamage::add(const Rectangle& r) {
    Rectangle in = r.intersection({0, 0, double(width_), double(height_)});
    if (!in.isEmpty()) damage_.push_back(in);
}

bool FrameDamage::inCoverage() const {
    // The enclosing scopes count too: content masked inside a mask is still part of that mask's
    // coverage.
    for (int s = scope_; s >= 0; s = scopes_[std::size_t(s)].parent)
        if (scopes_[std::size_t(s)].kind == ScopeKind::Coverage) return true;
    return false;
}

// Completes the drawing's key and finds its record from the last frame, or null for a new one. A
// mask shared by several objects is drawn once for each, so its drawings are told apart by an
// ordinal.
FrameDamage::Drawing* FrameDamage::prepare(Drawing& d) {
    d.scope = scope_;
    if (inCoverage()) {
        auto [seen, fresh] = seen_.try_emplace(d.owner);
        d.ordinal = seen->second.count++;
        // This drawing will get that index, as settle appends it after the caller has compared it.
        if (fresh) seen->second.first = drawings_.size();
    }
    std::size_t at = nextBefore_;
    // While the order stays as it was, the next record is the right one and no lookup is needed.
    // The index is built at the first mismatch, at most once a frame.
    if (at >= before_.size() || before_[at].owner != d.owner || before_[at].ordinal != d.ordinal) {
        if (!indexed_) {
            for (std::size_t i = 0; i < before_.size(); ++i) beforeAt_[{before_[i].owner, before_[i].ordinal}] = i;
            indexed_ = true;
        }
        auto found = beforeAt_.find({d.owner, d.ordinal});
        if (found == beforeAt_.end()) return nullptr;
        at = found->second;
    }
    // Going on from the match restores the quick path: after A B C D, a frame of A C D looks up C
    // and finds D by position.
    nextBefore_ = at + 1;
    matched_[at] = true;
    return &before_[at];
}

void FrameDamage::meetArt(const DisplayObject& owner, const std::vector<const ArtItem*>& items, const Matrix& place,
                          const ColorTransform& ct, bool steady, bool laid) {
    Drawing d;
    d.owner = &owner;
    d.kind = Kind::Art;
    d.place = place;
    d.ct = ct;
    Drawing* before = prepare(d);
    // The cache keeps one entry an owner: an owner drawn twice in a frame (a mask of two objects)
    // swaps its entry back and forth, so neither drawing lays as before.
    if (d.ordinal > 0) {
        Drawing& first = drawings_[seen_[&owner].first];
        // The first drawing may have been settled as unchanged without damage, so its footprint is
        // added now. Clearing the flag keeps a third drawing from adding it again.
        if (first.steady) add(first.footprint);
        first.steady = false;
    }
    d.steady = steady && d.ordinal == 0;
    // Fresh art is drawn directly instead of laid from the cache; holdWhole keeps the region from
    // cutting through it.
    d.fresh = !laid;
    bool sameLook = before && before->kind == Kind::Art && sameItems(before->items, items);
    settle(std::move(d), before, sameLook, &items);
}

void FrameDamage::meetBitmap(const DisplayObject& owner, const BitmapData& data, bool smooth, const Matrix& place,
                             const ColorTransform& ct) {
    Drawing d;
    d.owner = &owner;
    d.kind = Kind::Bitmap;
    d.place = place;
    d.ct = ct;
    // Pixels are not compared: a change in them is noticed only through the version.
    d.bitmap = {&data, data.version(), data.width(), data.height(), smooth};
    Drawing* before = prepare(d);
    bool sameLook = before && before->kind == Kind::Bitmap && before->bitmap == d.bitmap;
    settle(std::move(d), before, sameLook, nullptr);
}

void FrameDamage::meetText(const TextField& field, const Matrix& place, const ColorTransform& ct) {
    Drawing d;
    d.owner = &field;
    d.kind = Kind::Text;
    d.place = place;
    d.ct = ct;
    d.text = {TextLayout::styleOf(field), field.format().color, field.fieldWidth(), field.fieldHeight(),
              field.wordWrap()};
    Drawing* before = prepare(d);
    bool sameLook = before && before->kind == Kind::Text && before->text == d.text;
    settle(std::move(d), before, sameLook, nullptr);
}

void FrameDamage::settle(Drawing&& d, Drawing* before, bool sameLook, const std::vector<const ArtItem*>* liveItems) {
    // The scope must match as well, since the footprint reused below was clipped by it.
    bool samePlace = before && sameLook && before->place == d.place && sameScope(d.scope, before->scope);
    if (samePlace) {
        d.footprint = before->footprint;
        d.reach = before->reach;
    } else {
        Rectangle reach = reachOf(d, liveItems);
        d.footprint = clipped(reach, d.scope, scopes_);
        d.reach = reach.intersection({0, 0, double(width_), double(height_)});
    }
    // Three cases follow: an unchanged drawing adds nothing of its own, steady art that only
    // shifted adds what the shift uncovers or covers, and anything else damages both its old and
    // its new place.
    if (samePlace && before->ct == d.ct && d.steady) {
        // Unchanged; it still damages where it now lies below a drawing it lay above.
        std::size_t at = std::size_t(before - before_.data());
        // With A B C before and B C A now, B and C raise the latest index to 2; A, at 0, comes
        // after them, so its footprint is redrawn.
        if (anyUnchanged_ && at < latestBefore_) add(d.footprint);
        else latestBefore_ = at;
        anyUnchanged_ = true;
    } else if (before && sameLook && d.kind == Kind::Art && d.steady && before->ct == d.ct &&
               sameScope(d.scope, before->scope) && before->place.a == d.place.a && before->place.b == d.place.b &&
               before->place.c == d.place.c && before->place.d == d.place.d) {
        damageMove(d, *before, *liveItems);
    } else {
        // Clears the old place. A null list makes damageItems use the items stored in the record.
        if (before) damageItems(*before, nullptr, scopesBefore_);
        damageItems(d, liveItems, scopes_);
    }
    if (d.kind == Kind::Art) {
        if (sameLook) {
            // Equal items are taken over instead of copied. This has to follow the damage step,
            // which may still read them from the old record.
            d.items = std::move(before->items);
        } else {
            d.items.reserve(liveItems->size());
            // Copies rather than pointers, so that an item altered in place still differs at the
            // next comparison.
            for (auto* item : *liveItems) d.items.push_back(*item);
        }
    }
    drawings_.push_back(std::move(d));
}

void FrameDamage::damageItems(const Drawing& d, const std::vector<const ArtItem*>* liveItems,
                              const std::vector<Scope>& scopes) {
    if (d.kind != Kind::Art) {
        add(d.footprint);
        return;
    }
    // Each item damages its own box, so two small shapes far apart do not redraw the space between
    // them.
    auto one = [&](const ArtItem& item) { add(clipped(deviceBox(artInkBox(item), d.place), d.scope, scopes)); };
    if (liveItems) {
        for (auto* item : *liveItems) one(*item);
    } else {
        for (auto& item : d.items) one(item);
    }
}

void FrameDamage::damageMove(const Drawing& d, const Drawing& before, const std::vector<const ArtItem*>& items) {
    std::vector<Rectangle> pieces;
    for (auto* item : items) {
        Rectangle ink = artInkBox(*item);
        Rectangle was = clipped(deviceBox(ink, before.place), before.scope, scopesBefore_);
        Rectangle is = clipped(deviceBox(ink, d.place), d.scope, scopes_);
        // Pixels inside the solid part both before and after keep their colour. An opaque
        // rectangle from 0 to 100 moved by 10 is solid from 1 to 99 and then from 11 to 109, so 11
        // to 99 needs no redraw on that axis.
        Rectangle keep = solidInside(*item, before.place, d.ct).intersection(solidInside(*item, d.place, d.ct));
        pieces.clear();
        subtract(was, keep, pieces);
        subtract(is, keep, pieces);
        for (auto& p : pieces) add(p);
    }
}

// Widens each rectangle that touches a fresh drawing until it holds the drawing's whole reach, and
// tells whether any grew.
bool FrameDamage::holdWhole(std::vector<Rectangle>& region) const {
    bool widened = false;
    for (auto& r : region)
        for (auto& d : drawings_) {
            if (!d.fresh || r.intersection(d.footprint).isEmpty()) continue;
            Rectangle both = r.unite(d.reach);
            // A rectangle that already holds the drawing does not count as widened, which lets the
            // loop in finish end.
            if (both == r) continue;
            r = both;
            widened = true;
        }
    return widened;
}

std::vector<Rectangle> FrameDamage::finish() {
    std::vector<Rectangle> region;
    if (whole_) {
        if (width_ > 0 && height_ > 0) region.push_back({0, 0, double(width_), double(height_)});
    } else {
        for (std::size_t i = 0; i < before_.size(); ++i)
            if (!matched_[i]) add(before_[i].footprint);
        for (auto& r : damage_) addMerged(region, r);
        limitCount(region, MAX_RECTANGLES);
        // Widened rectangles may overlap and are merged again, and a merged one may reach further
        // fresh drawings, hence the rounds.
        for (int round = 0; holdWhole(region); ++round) {
            if (round == 8) {  // drawings chained across the screen: draw it all
                region = {{0, 0, double(width_), double(height_)}};
                break;
            }
            std::vector<Rectangle> widened;
            widened.swap(region);
            for (auto& r : widened) addMerged(region, r);
            limitCount(region, MAX_RECTANGLES);
        }
    }
    before_ = std::move(drawings_);
    drawings_.clear();
    // The scopes move along with the drawings, whose indices point into them.
    scopesBefore_ = std::move(scopes_);
    scopes_.clear();
    // The index held positions in the list just replaced; begin marks it as not built.
    beforeAt_.clear();
    whole_ = false;
    return region;
}

}  // namespace rt
