/*
 * Paints a stage into a bitmap, either whole or only where it changed. For changes, a first
 * DisplayPainter pass draws nothing to the target: it reports to the damage survey and notes the
 * cache's choices, and the rectangles that come out are then painted one by one with those same
 * choices. Both ways share one art cache, whose frame is ended once after the painting.
 */
#include "render/Renderer.h"

#include <algorithm>

#include "render/ArtCache.h"
#include "render/CairoCanvas.h"
#include "render/DisplayPainter.h"
#include "render/FrameDamage.h"
#include "render/TextLayout.h"

namespace rt {

namespace {

// The SOURCE operator replaces the old pixels instead of blending over them. A colour of 0xff8000
// gives red 1.0, green 128/255 and blue 0.
void paintBackground(cairo_t* cr, std::uint32_t rgb) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0);
    cairo_paint(cr);
    cairo_restore(cr);
}

cairo_antialias_t antialiasOf(const Stage& stage) {
    return stage.quality == StageQuality::Low ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT;
}

}  // namespace

Renderer::Renderer() : cache_(std::make_unique<ArtCache>()), damage_(std::make_unique<FrameDamage>()) {
    installTextLayout();
}

Renderer::~Renderer() = default;

Renderer::Renderer(const Renderer&) : Renderer() {}

// The fresh FrameDamage starts out with the whole target damaged, so a `lastColour_` left from
// before does no harm. `choices_` is cleared by renderChanges before its next use.
Renderer& Renderer::operator=(const Renderer&) {
    cache_ = std::make_unique<ArtCache>();
    damage_ = std::make_unique<FrameDamage>();
    return *this;
}

void Renderer::renderStage(Stage& stage, BitmapData& target, const Matrix& view) {
    CairoCanvas canvas(target);
    if (cairo_t* cr = canvas.context()) paintFrame(cr, stage, view);
}

std::vector<Rectangle> Renderer::renderChanges(Stage& stage, BitmapData& target, const Matrix& view) {
    // The background is not a drawing the survey meets, so a new colour must damage the whole
    // frame explicitly.
    if (stage.color != lastColour_) damage_->forget();
    lastColour_ = stage.color;
    cairo_antialias_t aa = antialiasOf(stage);
    Matrix place = view * stage.matrix();
    choices_.clear();
    damage_->begin(target.width(), target.height(), aa);
    // A hidden stage reports no drawings, so whatever the frame before held counts as gone and its
    // area is cleared to the background.
    if (stage.visible()) DisplayPainter(*damage_, *cache_, choices_, stage, place, aa).paintRoot(stage.colorTransform());
    std::vector<Rectangle> region = damage_->finish();
    if (!region.empty()) {
        CairoCanvas canvas(target);
        if (cairo_t* cr = canvas.context()) {
            cairo_set_antialias(cr, aa);
            for (auto& part : region) paintPart(cr, stage, place, part);
        }
    }
    // Ended even when nothing was painted, and only after the last part, since `choices_` points
    // at cache entries until then.
    cache_->endFrame();
    return region;
}

// One rectangle at a time, each its own clip: Cairo lays text through a clip of several
// rectangles a little differently (rounding) from how it lays it unclipped.
void Renderer::paintPart(cairo_t* cr, Stage& stage, const Matrix& place, const Rectangle& part) {
    cairo_save(cr);
    cairo_rectangle(cr, part.x, part.y, part.width, part.height);
    cairo_clip(cr);
    paintBackground(cr, stage.color);
    if (stage.visible()) {
        DisplayPainter painter(cr, stage, place, false, cache_.get());
        painter.drawPart(part, choices_);
        painter.paintRoot(stage.colorTransform());
    }
    cairo_restore(cr);
}

void Renderer::invalidate() { damage_->forget(); }

void Renderer::paintFrame(cairo_t* cr, Stage& stage, const Matrix& view) {
    paintBackground(cr, stage.color);
    if (stage.visible()) {
        cairo_set_antialias(cr, antialiasOf(stage));
        DisplayPainter(cr, stage, view * stage.matrix(), false, cache_.get()).paintRoot(stage.colorTransform());
    }
    cache_->endFrame();
}

// The smaller ratio fits both sides. A 550 × 400 stage in 1920 × 1080 gets min(3.49, 2.7) = 2.7,
// is 1485 wide, and so starts at x = 217.5, y = 0. An empty stage gets the default matrix, which
// avoids dividing by zero.
Matrix Renderer::showAllView(int stageWidth, int stageHeight, int outWidth, int outHeight) {
    if (stageWidth <= 0 || stageHeight <= 0) return {};
    double scale = std::min(double(outWidth) / stageWidth, double(outHeight) / stageHeight);
    return {scale, 0, 0, scale, (outWidth - stageWidth * scale) / 2, (outHeight - stageHeight * scale) / 2};
}

}  // namespace rt
