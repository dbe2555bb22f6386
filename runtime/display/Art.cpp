/*
 * Geometry of vector art items: packing a colour, finding the box an item covers and testing
 * whether a point hits it. bounds() and hitTest() both switch on the shape and lean on the small
 * helpers for point lists, segments and text. hitTest() looks at geometry only, not at fill or
 * frame range, so a caller that cares about frames has to ask showsOn() itself.
 */
#include "display/Art.h"

#include <algorithm>
#include <cmath>

namespace rt {

// 0xFF8000 with alpha 0.5 gives 255, 128, 0 and alpha 128 (127.5 rounded). Alpha is clamped first
// because a larger value would wrap in the cast to a byte.
Rgba Rgba::fromHex(std::uint32_t rgb, double alpha) {
    return {std::uint8_t((rgb >> 16) & 0xff), std::uint8_t((rgb >> 8) & 0xff), std::uint8_t(rgb & 0xff),
            std::uint8_t(std::lround(std::clamp(alpha, 0.0, 1.0) * 255))};
}

namespace {

Rectangle pointsBox(const std::vector<Point>& pts) {
    if (pts.empty()) return {};
    double l = pts[0].x, t = pts[0].y, r = l, b = t;
    for (auto& p : pts) {
        l = std::min(l, p.x); t = std::min(t, p.y);
        r = std::max(r, p.x); b = std::max(b, p.y);
    }
    return {l, t, r - l, b - t};
}

// t is the place of the nearest point along the segment, held to 0..1 so that the ends count: from
// (0,0) to (10,0), the point (13,4) gives 1.3, held at 1, and a distance of 5. A segment of no
// length is measured from a.
double segmentDistance(Point p, Point a, Point b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
    double cx = a.x + t * dx - p.x, cy = a.y + t * dy - p.y;
    return std::sqrt(cx * cx + cy * cy);
}

// Even-odd rule: each edge crossed to the right of the point flips the answer. Horizontal edges
// fail the first comparison, so the division never meets a zero height.
bool insidePolygon(Point p, const std::vector<Point>& pts) {
    bool in = false;
    for (std::size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
        if ((pts[i].y > p.y) != (pts[j].y > p.y) &&
            p.x < (pts[j].x - pts[i].x) * (p.y - pts[i].y) / (pts[j].y - pts[i].y) + pts[i].x)
            in = !in;
    }
    return in;
}

}  // namespace

namespace {
// Text art without an authored width is not wrapped; its box is estimated at an em for each
// wide character and a little over half an em for each narrow one.
double estimatedTextWidth(const ArtItem& item) {
    double widest = 0, line = 0;
    for (unsigned char c : item.text) {
        if (c == '\n') {
            widest = std::max(widest, line);
            line = 0;
        } else if (c < 0x80) {
            line += item.size * 0.6;
        } else if (c >= 0xC0) {
            // Bytes 0x80 to 0xBF continue a UTF-8 character and add nothing, so a multi-byte
            // character counts once, at its lead byte.
            line += item.size;
        }
    }
    return std::max(widest, line);
}
}  // namespace

Rectangle ArtItem::bounds() const {
    Rectangle box;
    switch (shape) {
        case ArtShape::Polygon:
        case ArtShape::Line: box = pointsBox(points); break;
        case ArtShape::Text: box = {x, y, w > 0 ? w : estimatedTextWidth(*this), h}; break;
        default: box = {x, y, w, h}; break;
    }
    if (hasStroke || shape == ArtShape::Line) {
        double half = strokeWidth / 2;
        box = {box.x - half, box.y - half, box.width + strokeWidth, box.height + strokeWidth};
    }
    return box;
}

bool ArtItem::hitTest(Point p) const {
    switch (shape) {
        case ArtShape::Rect:
        case ArtShape::Text: return bounds().contains(p.x, p.y);
        case ArtShape::RoundRect: {
            Rectangle b{x, y, w, h};
            if (!b.contains(p.x, p.y)) return false;
            // Holding the radius to half of each side keeps the clamp ranges below in order. The
            // clamped point is the nearest one of the inner box, so only the corners are really
            // rounded.
            double r = std::min({radius, w / 2, h / 2});
            double cx = std::clamp(p.x, x + r, x + w - r), cy = std::clamp(p.y, y + r, y + h - r);
            double dx = p.x - cx, dy = p.y - cy;
            return dx * dx + dy * dy <= r * r;
        }
        case ArtShape::Ellipse: {
            if (w <= 0 || h <= 0) return false;
            double rx = w / 2, ry = h / 2;
            double dx = (p.x - (x + rx)) / rx, dy = (p.y - (y + ry)) / ry;
            return dx * dx + dy * dy <= 1;
        }
        case ArtShape::Polygon: return points.size() >= 3 && insidePolygon(p, points);
        case ArtShape::Line: {
            for (std::size_t i = 1; i < points.size(); ++i)
                if (segmentDistance(p, points[i - 1], points[i]) <= strokeWidth / 2) return true;
            return false;
        }
    }
    return false;
}

}  // namespace rt
