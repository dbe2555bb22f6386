#pragma once
// Vector art: the drawing of a shape, a sprite or a clip's frames, as authored in the library.
#include <cstdint>
#include <string>
#include <vector>

#include "core/Geometry.h"

namespace rt {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
    static Rgba fromHex(std::uint32_t rgb, double alpha = 1.0);
    bool operator==(const Rgba&) const = default;
};

enum class ArtShape { Rect, RoundRect, Ellipse, Polygon, Line, Text };
enum class TextAlign { Left, Center, Right };

struct ArtItem {
    ArtShape shape = ArtShape::Rect;
    double x = 0, y = 0, w = 0, h = 0, radius = 0;
    std::vector<Point> points;  // polygon corners, or the line's points
    bool hasFill = true;
    Rgba fill{255, 255, 255, 255};
    bool hasStroke = false;
    Rgba stroke{0, 0, 0, 255};
    double strokeWidth = 1;
    // Text art (static text).
    std::string text;
    double size = 20;
    Rgba color{0, 0, 0, 255};
    TextAlign align = TextAlign::Left;
    bool bold = false;
    // Frames it shows on (1-based, inclusive); 0, 0 = every frame.
    int firstFrame = 0, lastFrame = 0;

    bool operator==(const ArtItem&) const = default;
    bool showsOn(int frame) const { return firstFrame == 0 || (frame >= firstFrame && frame <= lastFrame); }
    // The box the item covers, stroke included.
    Rectangle bounds() const;
    // Whether the point (in the owner's coordinates) lies on the drawn shape.
    bool hitTest(Point p) const;
};

using Art = std::vector<ArtItem>;

}  // namespace rt
