#pragma once
// Paints a display object and its subtree onto a Cairo context: the walk shared by the stage
// renderer and BitmapData::draw.
//
// - Invisible objects and objects serving as masks are skipped with their subtrees.
// - A sprite's own art lies below its children.
// - Colour transforms compose down the tree (child first, then each parent outward) and apply
//   to every leaf's colours; there is no group opacity.
// - A masked object shows only where its mask's shapes are, the mask taken in its own place
//   on the tree; the mask's colours, alpha and visibility do not matter.
#include <cairo.h>

#include <optional>
#include <vector>

#include "core/ColorTransform.h"
#include "core/Geometry.h"
#include "display/Art.h"
#include "display/DisplayObject.h"
#include "render/ArtCache.h"

namespace rt {

class DisplayObjectContainer;
class FrameDamage;

class DisplayPainter {
public:
    // `rootToTarget` maps the root's own coordinates onto the context's device space.
    // `smoothBitmaps` smooths every bitmap, whatever its own setting. With a cache, vector art
    // that stays the same from frame to frame is copied from it instead of drawn.
    DisplayPainter(cairo_t* cr, const DisplayObject& root, const Matrix& rootToTarget, bool smoothBitmaps = false,
                   ArtCache* cache = nullptr);
    // A painter that draws nothing: the same walk tells `survey` what it would draw, in order,
    // and does to the cache what drawing would do, its choices written to `choices` in order.
    DisplayPainter(FrameDamage& survey, ArtCache& cache, std::vector<const ArtCache::Entry*>& choices,
                   const DisplayObject& root, const Matrix& rootToTarget, cairo_antialias_t aa);

    // Draws one part of a surveyed frame: only what reaches `part` (the context is clipped to
    // it), cached art as the survey chose it.
    void drawPart(const Rectangle& part, const std::vector<const ArtCache::Entry*>& choices) {
        part_ = &part;
        choices_ = &choices;
    }

    // Paints the root's drawing and subtree under `ct`. The root's own visibility, mask and
    // colour transform are the caller's to apply (the stage applies them, a bitmap draw does not).
    void paintRoot(const ColorTransform& ct);

private:
    void paintChild(const DisplayObject& child, const Matrix& parentToTarget, const ColorTransform& parentCt);
    void paintObject(const DisplayObject& obj, const Matrix& toTarget, const ColorTransform& ct);
    void paintContent(const DisplayObject& obj, const Matrix& toTarget, const ColorTransform& ct);
    void paintItems(const DisplayObject& owner, const Matrix& toTarget, const ColorTransform& ct);
    void paintChildren(const DisplayObjectContainer& container, const Matrix& toTarget, const ColorTransform& ct);
    void paintMasked(const DisplayObject& obj, const Matrix& toTarget, const ColorTransform& ct);
    static std::optional<Rectangle> rectangleMask(const DisplayObject& mask, const Matrix& maskPlace);
    // Where an object of the root's tree (or of another tree, taken in stage space) lands.
    Matrix placeOf(const DisplayObject& obj) const;
    // False for a matrix that flattens everything (a zero scale): nothing of it shows.
    bool useMatrix(const Matrix& m);
    // Whether a footprint on the target misses the part drawn.
    bool outside(const Rectangle& footprint) const;
    void surveyItems(const DisplayObject& owner, const Matrix& toTarget, const ColorTransform& ct);
    void drawItemsOfPart(const Matrix& toTarget, const ColorTransform& ct);

    cairo_t* cr_;
    const DisplayObject& root_;
    Matrix rootToTarget_;
    bool smoothBitmaps_;
    ArtCache* cache_;
    FrameDamage* survey_ = nullptr;
    cairo_antialias_t aa_ = CAIRO_ANTIALIAS_DEFAULT;
    std::vector<const ArtCache::Entry*>* chosen_ = nullptr;        // the survey's choices, written
    const Rectangle* part_ = nullptr;
    const std::vector<const ArtCache::Entry*>* choices_ = nullptr;  // and read back, one a drawing
    std::size_t nextChoice_ = 0;
    std::vector<const ArtItem*> items_;  // the shown items of the object being painted
};

}  // namespace rt
