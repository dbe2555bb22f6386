// BitmapData::draw lives with the renderer: it is the renderer's walk pointed at a bitmap.
#include "core/ColorTransform.h"
#include "display/BitmapData.h"
#include "display/DisplayObject.h"
#include "render/CairoCanvas.h"
#include "render/DisplayPainter.h"
#include "render/TextLayout.h"

namespace rt {

// Draws straight into this bitmap's pixels; a bitmap without pixels or an empty clip leaves
// nothing to do.
void BitmapData::draw(const DisplayObject& source, const Matrix& matrix, const ColorTransform* colorTransform,
                      const Rectangle* clipRect, bool smoothing) {
    installTextLayout();
    CairoCanvas canvas(*this);
    cairo_t* cr = canvas.context();
    if (!cr) return;
    if (clipRect) {
        if (clipRect->isEmpty()) return;
        // Set while the context still has its initial identity matrix, so the clip is in bitmap
        // pixels and the painter's later matrices do not move it.
        cairo_rectangle(cr, clipRect->x, clipRect->y, clipRect->width, clipRect->height);
        cairo_clip(cr);
    }
    DisplayPainter(cr, source, matrix, smoothing).paintRoot(colorTransform ? *colorTransform : ColorTransform{});
}

}  // namespace rt
