/*
 * Walks a display tree and either draws it, surveys it without drawing, or draws one part of a
 * surveyed frame. paintObject paints an object's own content and then its children; paintChild
 * composes matrix and colours on the way down and sends masked children through paintMasked. In a
 * survey there is no context: drawings are reported to FrameDamage and the cache's choices for art
 * are written to a list. A part walk reads that list back by position, so both walks must meet the
 * same art in the same order.
 */
#include "render/DisplayPainter.h"

#include <optional>

#include <cmath>

#include "display/Bitmap.h"
#include "display/DisplayObjectContainer.h"
#include "display/Shape.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "render/ArtCache.h"
#include "render/ArtPainter.h"
#include "render/BitmapPainter.h"
#include "render/FrameDamage.h"
#include "render/TextLayout.h"

namespace rt {

namespace {

// Whatever the colours below, alpha ends at 0: the subtree cannot show.
bool fullyTransparent(const ColorTransform& ct) { return ct.alphaMultiplier <= 0 && ct.alphaOffset <= 0; }

// Mask shapes count wherever they are drawn, whatever their colours and alpha.
ColorTransform maskCoverage() {
    // Whatever alpha a shape has, 0 times it plus 255 is 255. The offset also keeps
    // fullyTransparent from skipping the mask, and as a parent's transform applies after its
    // children's, a faded child of the mask still counts in full.
    ColorTransform ct;
    ct.alphaMultiplier = 0;
    ct.alphaOffset = 255;
    return ct;
}

// The matrix from `obj`'s coordinates to `ancestor`'s, or false when `ancestor` is not above it.
bool matrixUpTo(const DisplayObject& obj, const DisplayObject& ancestor, Matrix& out) {
    Matrix m;
    for (const DisplayObject* o = &obj; o; o = o->parent()) {
        if (o == &ancestor) {
            out = m;
            return true;
        }
        // Parents are multiplied on the left, so the innermost matrix applies first. The
        // ancestor's own matrix is left out, and an object that is its own ancestor gets the
        // identity.
        m = o->matrix() * m;
    }
    return false;
}

}  // namespace

DisplayPainter::DisplayPainter(cairo_t* cr, const DisplayObject& root, const Matrix& rootToTarget, bool smoothBitmaps,
                               ArtCache* cache)
    : cr_(cr), root_(root), rootToTarget_(rootToTarget), smoothBitmaps_(smoothBitmaps), cache_(cache) {}

// The context is null here, so code that would use cr_ has to test survey_ first.
DisplayPainter::DisplayPainter(FrameDamage& survey, ArtCache& cache, std::vector<const ArtCache::Entry*>& choices,
                               const DisplayObject& root, const Matrix& rootToTarget, cairo_antialias_t aa)
    : cr_(nullptr), root_(root), rootToTarget_(rootToTarget), smoothBitmaps_(false), cache_(&cache),
      survey_(&survey), aa_(aa), chosen_(&choices) {}

void DisplayPainter::paintRoot(const ColorTransform& ct) {
    if (useMatrix(rootToTarget_)) paintObject(root_, rootToTarget_, ct);
}

bool DisplayPainter::useMatrix(const Matrix& m) {
    double det = m.a * m.d - m.b * m.c;
    // Cairo puts a context into a lasting error state on a matrix it cannot invert.
    if (!std::isfinite(det) || std::abs(det) < 1e-12 || !std::isfinite(m.tx) || !std::isfinite(m.ty)) return false;
    // The survey refuses the same matrices as drawing does, though it has none to set; otherwise
    // the two walks would count different art and the choices would shift.
    if (survey_) return true;
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(cr_, &cm);
    return true;
}

void DisplayPainter::paintChild(const DisplayObject& child, const Matrix& parentToTarget,
                                const ColorTransform& parentCt) {
    if (!child.visible() || child.isMask()) return;
    Matrix m = parentToTarget * child.matrix();
    ColorTransform ct = parentCt.concat(child.colorTransform());
    if (child.mask()) paintMasked(child, m, ct);
    else paintObject(child, m, ct);
}

void DisplayPainter::paintObject(const DisplayObject& obj, const Matrix& toTarget, const ColorTransform& ct) {
    // The matrix is set absolutely for each object, not relative to the parent's, so siblings need
    // no save and restore between them. paintContent relies on it being set.
    if (fullyTransparent(ct) || !useMatrix(toTarget)) return;
    paintContent(obj, toTarget, ct);
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&obj)) paintChildren(*container, toTarget, ct);
}

void DisplayPainter::paintContent(const DisplayObject& obj, const Matrix& toTarget, const ColorTransform& ct) {
    // One list serves the whole walk. It is used up before the children are visited, since they
    // refill it.
    items_.clear();
    if (auto* sprite = dynamic_cast<const Sprite*>(&obj)) {
        for (auto& item : sprite->graphics())
            if (sprite->artShows(item)) items_.push_back(&item);
        paintItems(obj, toTarget, ct);
    } else if (auto* shape = dynamic_cast<const Shape*>(&obj)) {
        for (auto& item : shape->graphics()) items_.push_back(&item);
        paintItems(obj, toTarget, ct);
    } else if (auto* bitmap = dynamic_cast<const Bitmap*>(&obj)) {
        const auto& data = bitmap->bitmapData();
        if (!data || data->disposed()) return;
        bool smooth = bitmap->smoothing() || smoothBitmaps_;
        // Bitmaps and text take no place in the list of choices, so a part walk can skip them by
        // footprint alone.
        if (survey_) survey_->meetBitmap(obj, *data, smooth, toTarget, ct);
        else if (!outside(FrameDamage::boxFootprint(data->width(), data->height(), toTarget)))
            paintBitmap(cr_, *data, smooth, ct);
    } else if (auto* field = dynamic_cast<const TextField*>(&obj)) {
        if (survey_) survey_->meetText(*field, toTarget, ct);
        else if (!outside(FrameDamage::boxFootprint(field->fieldWidth(), field->fieldHeight(), toTarget)))
            TextLayout::shared().paintField(cr_, *field, ct);
    }
}

// Without a part nothing counts as outside; with one, an empty footprint does.
bool DisplayPainter::outside(const Rectangle& footprint) const {
    return part_ && part_->intersection(footprint).isEmpty();
}

void DisplayPainter::paintItems(const DisplayObject& owner, const Matrix& toTarget, const ColorTransform& ct) {
    // Objects without shown items leave before any mode is chosen, so they neither write a choice
    // nor read one.
    if (items_.empty()) return;
    if (survey_) {
        surveyItems(owner, toTarget, ct);
        return;
    }
    if (choices_) {
        drawItemsOfPart(toTarget, ct);
        return;
    }
    // The cache may decline, for art too large or not yet seen twice alike; the items are then
    // drawn directly.
    if (cache_ && cache_->paint(cr_, &owner, items_, toTarget, ct)) return;
    for (auto* item : items_) paintArtItem(cr_, *item, ct);
}

void DisplayPainter::surveyItems(const DisplayObject& owner, const Matrix& toTarget, const ColorTransform& ct) {
    bool steady = false;
    const ArtCache::Entry* laid = cache_->choose(&owner, items_, toTarget, ct, aa_, &steady);
    // A null choice is stored too: it holds the drawing's place in the list and tells the part
    // walk to draw directly.
    chosen_->push_back(laid);
    survey_->meetArt(owner, items_, toTarget, ct, steady, laid != nullptr);
}

// A drawing the survey met: its choice is the next, whether or not it reaches this part.
void DisplayPainter::drawItemsOfPart(const Matrix& toTarget, const ColorTransform& ct) {
    const ArtCache::Entry* kept = nextChoice_ < choices_->size() ? (*choices_)[nextChoice_] : nullptr;
    // With choices A, null, B and the second drawing outside the part, the third must still get B.
    ++nextChoice_;
    if (outside(FrameDamage::artFootprint(items_, toTarget))) return;
    if (kept) cache_->lay(cr_, *kept, toTarget);
    else for (auto* item : items_) paintArtItem(cr_, *item, ct);
}

void DisplayPainter::paintChildren(const DisplayObjectContainer& container, const Matrix& toTarget,
                                   const ColorTransform& ct) {
    // Painting calls out to nothing that could change the tree, so the live list is safe here.
    for (auto& child : container.children()) paintChild(*child, toTarget, ct);
}

Matrix DisplayPainter::placeOf(const DisplayObject& obj) const {
    Matrix toRoot;
    // A mask that is not under the root is taken to stage space through its own ancestors and back
    // through the inverse of the root's full matrix.
    if (!matrixUpTo(obj, root_, toRoot)) toRoot = root_.concatenatedMatrix().inverted() * obj.concatenatedMatrix();
    return rootToTarget_ * toRoot;
}

// The box a mask covers when its whole art is one filled, unrotated rectangle: such a mask
// (a window over scrolling content) is a clip, which costs nothing like two layers.
std::optional<Rectangle> DisplayPainter::rectangleMask(const DisplayObject& mask, const Matrix& maskPlace) {
    if (maskPlace.b != 0 || maskPlace.c != 0) return std::nullopt;
    if (auto* container = dynamic_cast<const DisplayObjectContainer*>(&mask); container && container->numChildren() > 0)
        return std::nullopt;
    const ArtItem* only = nullptr;
    // Takes the first item and refuses a second, so a mask with two shown items falls back to
    // groups even if both are rectangles.
    auto pick = [&](const ArtItem& item) {
        if (only) return false;
        only = &item;
        return true;
    };
    if (auto* sprite = dynamic_cast<const Sprite*>(&mask)) {
        for (auto& item : sprite->graphics())
            if (sprite->artShows(item) && !pick(item)) return std::nullopt;
    } else if (auto* shape = dynamic_cast<const Shape*>(&mask)) {
        for (auto& item : shape->graphics())
            if (!pick(item)) return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (!only || only->shape != ArtShape::Rect || !only->hasFill || only->hasStroke) return std::nullopt;
    return maskPlace.transformBox(only->bounds());
}

// A rectangular mask becomes a clip; any other is drawn as two groups, the content and the mask's
// coverage, and one is painted through the other. The mask goes to paintObject rather than
// paintChild, which would skip it for being a mask.
void DisplayPainter::paintMasked(const DisplayObject& obj, const Matrix& toTarget, const ColorTransform& ct) {
    const DisplayObject& mask = *obj.mask();
    Matrix maskPlace = placeOf(mask);
    if (auto box = rectangleMask(mask, maskPlace)) {
        if (box->isEmpty()) return;
        if (survey_) {
            survey_->enterClip(*box);
            paintObject(obj, toTarget, ct);
            survey_->leave();
            return;
        }
        cairo_save(cr_);
        // The box is already in device space. Cairo keeps the clip there, so the matrices set
        // while painting the object do not move it.
        cairo_identity_matrix(cr_);
        cairo_rectangle(cr_, box->x, box->y, box->width, box->height);
        cairo_clip(cr_);
        paintObject(obj, toTarget, ct);
        cairo_restore(cr_);
        return;
    }
    Rectangle reach = mask.boundsWith(maskPlace);
    // A mask that covers nothing hides the object entirely. The survey leaves at the same point,
    // so neither walk counts the object's art.
    if (reach.isEmpty()) return;
    // The groups below are only as large as the clip: keep them to the mask's box.
    Rectangle clip{std::floor(reach.x), std::floor(reach.y), std::ceil(reach.right()) - std::floor(reach.x),
                   std::ceil(reach.bottom()) - std::floor(reach.y)};
    if (survey_) {
        // Content first, then coverage, in the order of the drawing below, because the choices of
        // both subtrees go into one list.
        survey_->enterGroup(mask, clip, false);
        paintObject(obj, toTarget, ct);
        survey_->leave();
        survey_->enterGroup(mask, clip, true);
        paintObject(mask, maskPlace, maskCoverage());
        survey_->leave();
        return;
    }
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    cairo_rectangle(cr_, clip.x, clip.y, clip.width, clip.height);
    cairo_clip(cr_);
    cairo_push_group(cr_);
    paintObject(obj, toTarget, ct);
    // Popping brings back the state from before the push, identity matrix and clip included, so
    // the second group covers the same pixels as the first.
    cairo_pattern_t* content = cairo_pop_group(cr_);
    cairo_push_group_with_content(cr_, CAIRO_CONTENT_ALPHA);
    paintObject(mask, maskPlace, maskCoverage());
    cairo_pattern_t* coverage = cairo_pop_group(cr_);
    cairo_identity_matrix(cr_);
    cairo_set_source(cr_, content);
    // Multiplies the content by the coverage: content of alpha 0.5 on a mask edge covered by half
    // comes out at 0.25.
    cairo_mask(cr_, coverage);
    cairo_pattern_destroy(coverage);
    cairo_pattern_destroy(content);
    cairo_restore(cr_);
}

}  // namespace rt
