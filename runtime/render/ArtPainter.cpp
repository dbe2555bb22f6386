/*
 * Turns art items into Cairo paths and paints them under the context's current transform. paintArt
 * picks the items that show on the frame and gives them to paintArtItem, which builds a path for
 * the shape and leaves colouring to fillAndStroke; lines and text are finished on their own
 * branches. artInkBox is the measuring side of the same drawing and has to allow for whatever the
 * painting can ink. rasterizeArt runs the same painting over a bitmap's pixels.
 */
#include "render/ArtPainter.h"
#include "render/ArtRaster.h"
#include "render/CairoCanvas.h"
#include "render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace rt {

// Cairo takes straight (not premultiplied) components from 0 to 1, hence the division: a
// transformed red of 51 is passed as 0.2.
void setSourceColour(cairo_t* cr, Rgba c, const ColorTransform& ct) {
    cairo_set_source_rgba(cr, ct.applyRed(c.r) / 255.0, ct.applyGreen(c.g) / 255.0, ct.applyBlue(c.b) / 255.0,
                          ct.applyAlpha(c.a) / 255.0);
}

namespace {

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The corners can take at most half of the shorter side: a radius of 30 on a 100 by 20 box
    // becomes 10, and a negative one 0.
    r = std::max(0.0, std::min({r, w / 2, h / 2}));
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void fillAndStroke(cairo_t* cr, const ArtItem& item, const ColorTransform& ct) {
    if (item.hasFill) {
        setSourceColour(cr, item.fill, ct);
        // Filling normally consumes the path; it is kept when a stroke still has to follow it.
        if (item.hasStroke) cairo_fill_preserve(cr);
        else cairo_fill(cr);
    }
    if (item.hasStroke) {
        setSourceColour(cr, item.stroke, ct);
        cairo_set_line_width(cr, item.strokeWidth);
        cairo_stroke(cr);
    }
    // An item with neither fill nor stroke leaves its path behind, which would join the next
    // item's.
    cairo_new_path(cr);
}

}  // namespace

void paintArtItem(cairo_t* cr, const ArtItem& item, const ColorTransform& ct) {
    switch (item.shape) {
        case ArtShape::Rect: cairo_rectangle(cr, item.x, item.y, item.w, item.h); break;
        case ArtShape::RoundRect: roundRectPath(cr, item.x, item.y, item.w, item.h, item.radius); break;
        case ArtShape::Ellipse:
            // A zero size would become a zero scale below, which Cairo answers with a lasting
            // error on the context.
            if (item.w <= 0 || item.h <= 0) return;
            cairo_save(cr);
            cairo_new_sub_path(cr);  // no line from wherever the last item left the point
            cairo_translate(cr, item.x + item.w / 2, item.y + item.h / 2);
            cairo_scale(cr, item.w / 2, item.h / 2);
            cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
            // The path keeps its shape after the restore, while the pen is no longer stretched:
            // the outline gets an even width.
            cairo_restore(cr);
            break;
        case ArtShape::Polygon:
            if (item.points.empty()) return;
            cairo_move_to(cr, item.points[0].x, item.points[0].y);
            for (std::size_t i = 1; i < item.points.size(); ++i) cairo_line_to(cr, item.points[i].x, item.points[i].y);
            cairo_close_path(cr);
            break;
        case ArtShape::Line: {
            if (item.points.empty()) return;
            cairo_move_to(cr, item.points[0].x, item.points[0].y);
            for (std::size_t i = 1; i < item.points.size(); ++i) cairo_line_to(cr, item.points[i].x, item.points[i].y);
            setSourceColour(cr, item.stroke, ct);
            cairo_set_line_width(cr, item.strokeWidth);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            return;
        }
        case ArtShape::Text: TextLayout::shared().paintArtText(cr, item, ct); return;
    }
    fillAndStroke(cr, item, ct);
}

// Mitred corners of a stroke reach up to the miter limit (10) times half the line width beyond
// the path.
Rectangle artInkBox(const ArtItem& item) {
    if (item.shape == ArtShape::Text) return TextLayout::shared().artTextInk(item);
    Rectangle box = item.bounds();
    bool mitres = item.shape == ArtShape::Polygon || item.shape == ArtShape::Line;
    if (!mitres || !(item.hasStroke || item.shape == ArtShape::Line)) return box;
    // A stroke width of 2 adds 9 on each side of the bounds, so 18 to the width and the height.
    double extra = 4.5 * item.strokeWidth;
    return {box.x - extra, box.y - extra, box.width + 2 * extra, box.height + 2 * extra};
}

void paintArt(cairo_t* cr, const Art& art, int frame, const ColorTransform& ct) {
    for (auto& item : art)
        if (frame == 0 || item.showsOn(frame)) paintArtItem(cr, item, ct);
}

void rasterizeArt(BitmapData& target, const Art& art, int frame) {
    CairoCanvas canvas(target);
    if (canvas.context()) paintArt(canvas.context(), art, frame, ColorTransform{});
}

}  // namespace rt
