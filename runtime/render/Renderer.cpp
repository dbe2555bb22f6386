#include "render/Renderer.h"

#include <algorithm>

#include "render/ArtCache.h"
#include "render/CairoCanvas.h"
#include "render/DisplayPainter.h"
#include "render/TextLayout.h"

namespace rt {

namespace {

void paintBackground(cairo_t* cr, std::uint32_t rgb) {
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace

Renderer::Renderer() : cache_(std::make_unique<ArtCache>()) { installTextLayout(); }

Renderer::~Renderer() = default;

Renderer::Renderer(const Renderer&) : Renderer() {}

Renderer& Renderer::operator=(const Renderer&) {
    cache_ = std::make_unique<ArtCache>();
    return *this;
}

void Renderer::renderStage(Stage& stage, BitmapData& target, const Matrix& view) {
    CairoCanvas canvas(target);
    cairo_t* cr = canvas.context();
    if (!cr) return;
    paintBackground(cr, stage.color);
    if (stage.visible()) {
        cairo_set_antialias(cr, stage.quality == StageQuality::Low ? CAIRO_ANTIALIAS_NONE : CAIRO_ANTIALIAS_DEFAULT);
        DisplayPainter(cr, stage, view * stage.matrix(), false, cache_.get()).paintRoot(stage.colorTransform());
    }
    cache_->endFrame();
}

Matrix Renderer::showAllView(int stageWidth, int stageHeight, int outWidth, int outHeight) {
    if (stageWidth <= 0 || stageHeight <= 0) return {};
    double scale = std::min(double(outWidth) / stageWidth, double(outHeight) / stageHeight);
    return {scale, 0, 0, scale, (outWidth - stageWidth * scale) / 2, (outHeight - stageHeight * scale) / 2};
}

}  // namespace rt
