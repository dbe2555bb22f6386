/*
 * Holds the renderer's partial redraw to two promises: the pixels equal those of a full redraw,
 * and the redrawn area stays small. Each test builds a Scene, changes it through its shared
 * pointers and passes the same frame to renderChanges again and again. That frame has to persist
 * between calls, since parts that did not change are left as the previous call painted them. The
 * full redraw goes through a second renderer into a second frame.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/Shape.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "render/Renderer.h"

using namespace rt;

namespace {

ArtItem item(ArtShape shape, double x, double y, double w, double h, std::uint32_t rgb, double alpha = 1.0) {
    ArtItem a;
    a.shape = shape;
    a.x = x;
    a.y = y;
    a.w = w;
    a.h = h;
    a.radius = 6;
    a.fill = Rgba::fromHex(rgb, alpha);
    return a;
}

std::shared_ptr<Shape> shapeOf(ArtItem a) {
    auto s = std::make_shared<Shape>();
    s->graphics().push_back(a);
    return s;
}

// A screen with something of every kind: a scrolling backdrop of an opaque rectangle with dots
// under a window mask, overlapping shapes, a stroked turned sprite, a text field, a bitmap, and
// a sprite under a round mask.
struct Scene {
    // The tests create their frames at this same 160 by 240 size, and it has to stay equal for the
    // comparisons and area checks to hold.
    std::shared_ptr<Stage> stage = std::make_shared<Stage>(160, 240);
    std::shared_ptr<Sprite> backdrop = std::make_shared<Sprite>();
    // Serves as a mask, so its colour does not matter. It leaves the bottom 40 rows of the stage
    // free of backdrop.
    std::shared_ptr<Shape> window = shapeOf(item(ArtShape::Rect, 0, 0, 160, 200, 0));
    std::shared_ptr<Shape> red = shapeOf(item(ArtShape::Rect, 20, 20, 50, 40, 0xCC3333));
    std::shared_ptr<Shape> blue = shapeOf(item(ArtShape::Ellipse, 40, 30, 50, 50, 0x3355CC, 0.7));
    std::shared_ptr<Sprite> turned = std::make_shared<Sprite>();
    std::shared_ptr<TextField> text = std::make_shared<TextField>();
    // Must be declared before bitmap, which is built from it, because members are initialised in
    // declaration order.
    std::shared_ptr<BitmapData> pixels = std::make_shared<BitmapData>(16, 16, true, 0xFF22AA22);
    std::shared_ptr<Bitmap> bitmap = std::make_shared<Bitmap>(pixels);
    std::shared_ptr<Sprite> peeked = std::make_shared<Sprite>();
    std::shared_ptr<Shape> hole = shapeOf(item(ArtShape::Ellipse, 0, 0, 40, 40, 0));
    std::shared_ptr<Shape> dot = shapeOf(item(ArtShape::Rect, 0, 0, 8, 8, 0xFFFFFF));

    Scene() {
        stage->color = 0x202020;
        backdrop->graphics().push_back(item(ArtShape::Rect, 0, 0, 160, 140, 0x88CCEE));  // its foot shows
        // Two columns at x 10 and 100, with rows 48 apart: i = 3 gives (100, 154). From i = 4, at
        // y 202, the dots start below the 200 high window; that one comes into view when the
        // window moves down by 10.
        for (int i = 0; i < 8; ++i)
            backdrop->graphics().push_back(item(ArtShape::Ellipse, 10 + i % 2 * 90, 10 + i * 48, 24, 24, 0xFFFFFF, 0.5));
        // The mask is a sibling on the stage and not a child of the backdrop, so the backdrop can
        // scroll while its window stays put.
        backdrop->setMask(window);
        stage->addChild(backdrop);
        stage->addChild(window);
        stage->addChild(red);
        stage->addChild(blue);
        ArtItem star = item(ArtShape::Polygon, 0, 0, 0, 0, 0xEECC22);
        // A polygon takes its extent from these points, about 14 units around the origin, which is
        // why the item's width and height are 0.
        star.points = {{0, -14}, {4, -4}, {14, -4}, {6, 3}, {9, 14}, {0, 7}, {-9, 14}, {-6, 3}, {-14, -4}, {-4, -4}};
        star.hasStroke = true;
        star.strokeWidth = 2;
        turned->graphics().push_back(star);
        // The fractions and the turn put the star's edges between pixels, where partial redraws
        // are hardest to match.
        turned->setX(120.4);
        turned->setY(60.6);
        turned->setRotation(15);
        stage->addChild(turned);
        TextFormat format;
        format.size = 14;
        format.color = Rgba::fromHex(0xFFFFFF);
        text->setFormat(format);
        text->setFieldSize(120, 24);
        text->setText("スコア 100");
        text->setX(10);
        text->setY(150);
        stage->addChild(text);
        bitmap->setX(130);
        bitmap->setY(150);
        stage->addChild(bitmap);
        peeked->graphics().push_back(item(ArtShape::RoundRect, 0, 0, 60, 30, 0xAA66CC));
        peeked->setX(20);
        peeked->setY(190);
        // The ellipse spans x 30 to 70 and the sprite 20 to 80, so the mask cuts into both sides
        // of the sprite.
        hole->setX(30);
        hole->setY(185);
        peeked->setMask(hole);
        stage->addChild(peeked);
        stage->addChild(hole);
        dot->setX(100);
        dot->setY(100);
        stage->addChild(dot);
    }
};

// The first pixel where two frames differ, or "" when they are the same.
std::string firstDifference(const BitmapData& a, const BitmapData& b) {
    // Compares the stored 32-bit words with no tolerance. The bounds come from the first frame, so
    // the second must have the same size.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.data()[std::size_t(y) * a.width() + x] != b.data()[std::size_t(y) * b.width() + x])
                return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    return "";
}

// Overlapping rectangles would count twice, so a sum equal to the screen's area relies on a region
// without overlaps.
double areaOf(const std::vector<Rectangle>& region) {
    double sum = 0;
    for (auto& r : region) sum += r.width * r.height;
    return sum;
}

}  // namespace

// Drawing only what changed gives, frame after frame, exactly the pixels of drawing everything
// on a renderer with the same history, whatever changed and at either quality.
TEST(RenderChanges, EveryFrameMatchesTheWholeFrameByteForByte) {
    for (StageQuality quality : {StageQuality::Low, StageQuality::High}) {
        // Built anew for each quality, since the changes below are not undone.
        Scene s;
        s.stage->quality = quality;
        // The order matters, because each change acts on what the earlier ones left: "faded in"
        // needs "faded out", "shown" needs "hidden", and "added" puts back the shape that
        // "removed" took away. The scene's own pointer keeps that shape alive in between.
        std::pair<const char*, std::function<void()>> changes[] = {
            {"nothing", [] {}},
            {"backdrop scrolled by a pixel", [&] { s.backdrop->setY(s.backdrop->y() - 1); }},
            {"backdrop scrolled by a fraction", [&] { s.backdrop->setY(s.backdrop->y() - 0.6); }},
            {"moved by whole pixels", [&] { s.red->setX(s.red->x() + 3); }},
            {"small sprite moved", [&] { s.dot->setX(s.dot->x() + 1); }},
            {"moved by a fraction", [&] { s.blue->setY(s.blue->y() + 0.25); }},
            {"turned", [&] { s.turned->setRotation(40); }},
            {"scaled", [&] { s.turned->setScaleX(1.3); }},
            {"item recoloured", [&] { s.red->graphics()[0].fill = Rgba::fromHex(0x33CC33); }},
            {"item added", [&] { s.turned->graphics().push_back(item(ArtShape::Rect, -3, -3, 6, 6, 0x000000)); }},
            {"colour transform", [&] { s.blue->setColorTransform({.greenOffset = 60}); }},
            {"faded out", [&] { s.blue->setAlpha(0); }},
            {"faded in", [&] { s.blue->setAlpha(0.5); }},
            {"text changed", [&] { s.text->setText("スコア 2000"); }},
            {"text recoloured", [&] { s.text->setTextColor(0xFFCC00); }},
            {"bitmap pixels changed", [&] { s.pixels->setPixel32(3, 3, 0xFFFF0000); }},
            {"bitmap swapped", [&] { s.bitmap->setBitmapData(std::make_shared<BitmapData>(8, 8, false, 0xFF0000FF)); }},
            {"stacking swapped", [&] { s.stage->swapChildren(s.red.get(), s.blue.get()); }},
            {"hidden", [&] { s.turned->setVisible(false); }},
            {"shown", [&] { s.turned->setVisible(true); }},
            {"removed", [&] { s.stage->removeChild(s.red.get()); }},
            {"added", [&] { s.stage->addChildAt(s.red, 3); }},
            {"window mask moved", [&] { s.window->setY(10); }},
            {"round mask moved", [&] { s.hole->setX(45); }},
            {"masked sprite moved", [&] { s.peeked->setX(s.peeked->x() - 4); }},
            {"one shape masks two", [&] { s.red->setMask(s.hole); }},
            {"stage colour", [&] { s.stage->color = 0x400000; }},
            {"stage moved", [&] { s.stage->setX(5); }},
        };
        // Each renderer keeps its own cache, so the full redraw cannot borrow art from the partial
        // one. Both must draw the same number of frames, or one could use kept art where the other
        // draws afresh.
        Renderer changed, whole;
        BitmapData partial(160, 240), full(160, 240);
        for (auto& [what, change] : changes) {
            change();
            for (int frame = 0; frame < 3; ++frame) {  // the cache keeps art from the second frame
                changed.renderChanges(*s.stage, partial, Matrix{});
                whole.renderStage(*s.stage, full, Matrix{});
                // Stops at the first mismatch, because a wrong pixel in the partial frame would
                // stay there and be reported again under later changes.
                ASSERT_EQ(firstDifference(partial, full), "")
                    << what << ", frame " << frame << (quality == StageQuality::Low ? ", low quality" : "");
            }
        }
    }
}

// What is drawn again is what changed: nothing for a screen that stands still, a small patch
// for a small sprite that moves, the edges and dots of a scrolling backdrop.
TEST(RenderChanges, DrawsNothingForAStillScreenAndLittleForSmallChanges) {
    Scene s;
    s.stage->quality = StageQuality::Low;
    // On a screen this small the text spans the dots' columns, and holding it whole would join them.
    s.stage->removeChild(s.text.get());
    Renderer renderer;
    BitmapData frame(160, 240);
    const double screen = 160.0 * 240;
    // With no earlier frame to compare against, the first call has to paint all 38400 pixels.
    EXPECT_EQ(areaOf(renderer.renderChanges(*s.stage, frame, Matrix{})), screen);  // the first frame
    renderer.renderChanges(*s.stage, frame, Matrix{});  // the cache keeps art from the second
    // Read once the cache has settled, so that a later rise could only come from the still frame.
    std::uint64_t version = frame.version();
    EXPECT_TRUE(renderer.renderChanges(*s.stage, frame, Matrix{}).empty());
    EXPECT_EQ(frame.version(), version) << "a frame without changes touched the pixels";

    s.dot->setX(s.dot->x() + 1);
    double moved = areaOf(renderer.renderChanges(*s.stage, frame, Matrix{}));
    EXPECT_GT(moved, 0);
    // The 8 by 8 dot moved by 1 covers 9 by 8 = 72 pixels, old and new place together. The limit
    // of 400 leaves room for margins.
    EXPECT_LT(moved, 20 * 20);

    s.backdrop->setY(s.backdrop->y() - 1);
    double scrolled = areaOf(renderer.renderChanges(*s.stage, frame, Matrix{}));
    EXPECT_GT(scrolled, 0);
    // Half the screen is 19200 pixels, while the backdrop's rectangle covers more than 22000, so
    // redrawing it whole would fail here.
    EXPECT_LT(scrolled, screen / 2);

    // Makes the renderer forget the last frame, so the whole screen is painted again though
    // nothing in the scene changed.
    renderer.invalidate();
    EXPECT_EQ(areaOf(renderer.renderChanges(*s.stage, frame, Matrix{})), screen);
}
