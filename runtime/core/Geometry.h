/*
 * Supplies the arithmetic for placing boxes on a plane. Matrices are built by the static makers,
 * chained with operator* and applied to points; transformBox maps a rectangle through its corners.
 * A width or height of zero or less makes a rectangle empty, which unite and intersection treat as
 * no area. Operations return new values and leave their operands alone.
 */
#pragma once
// Value types of the platform's geometry: points, rectangles and 2-D affine matrices.
#include <algorithm>
#include <cmath>

namespace rt {

struct Point {
    double x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

struct Rectangle {
    double x = 0, y = 0, width = 0, height = 0;

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    // Left and top edges are inside, right and bottom edges outside, so with x 0 and width 10 a px
    // of 10 misses and adjoining rectangles never share a point.
    bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    // The smallest rectangle holding both; an empty rectangle adds nothing.
    Rectangle unite(const Rectangle& o) const {
        if (isEmpty()) return o;
        if (o.isEmpty()) return *this;
        double l = std::min(left(), o.left()), t = std::min(top(), o.top());
        double r = std::max(right(), o.right()), b = std::max(bottom(), o.bottom());
        return {l, t, r - l, b - t};
    }
    Rectangle intersection(const Rectangle& o) const {
        double l = std::max(left(), o.left()), t = std::max(top(), o.top());
        double r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
        // Rectangles that only touch have no overlap: right 10 against left 10 gives the all-zero
        // rectangle.
        if (r <= l || b <= t) return {};
        return {l, t, r - l, b - t};
    }
    bool operator==(const Rectangle&) const = default;
};

// | a c tx |
// | b d ty |
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Scale, then rotate (degrees), then translate: the transform of a display object.
    static Matrix compose(double x, double y, double sx, double sy, double rotationDeg) {
        double r = rotationDeg * M_PI / 180.0;
        double cs = std::cos(r), sn = std::sin(r);
        // With sx 2, sy 3 and 90 degrees this is about a 0, b 2, c -3, d 0, so (1, 0) lands at (x,
        // y + 2).
        return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
    }

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // this ∘ o : o applies first, then this.
    Matrix operator*(const Matrix& o) const {
        // translation(10, 0) * scaling(2, 2) takes (1, 1) to (12, 2): scaled first, then moved.
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Matrix inverted() const {
        double det = a * d - b * c;
        // A determinant of 0, as from a scale of 0, cannot be divided by; this result sends every
        // point to (-tx, -ty).
        if (det == 0) return {0, 0, 0, 0, -tx, -ty};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    // The axis-aligned box around the transformed rectangle.
    Rectangle transformBox(const Rectangle& r) const {
        if (r.width == 0 && r.height == 0 && r.x == 0 && r.y == 0) return {};
        Point p[4] = {apply({r.left(), r.top()}), apply({r.right(), r.top()}),
                      apply({r.left(), r.bottom()}), apply({r.right(), r.bottom()})};
        // Rotation or a negative scale can make any corner the extreme one, so all four are
        // compared.
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x); t = std::min(t, q.y);
            rr = std::max(rr, q.x); bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
    bool operator==(const Matrix&) const = default;
};

}  // namespace rt
