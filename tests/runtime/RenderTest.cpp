/*
 * Paints small stages into bitmaps and reads the pixels back, to pin down colour, masking,
 * scaling, caching, text and PNG output. Most tests build a tree, draw it with a new renderer and
 * compare single pixels, or the box of changed pixels, with values worked out by hand. The cache
 * tests keep one renderer alive over several frames and measure it against a new one. The text
 * tests install the text layout before they measure or draw a field.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>

#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/MovieClip.h"
#include "display/Shape.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "render/ArtCache.h"
#include "render/Png.h"
#include "render/Renderer.h"
#include "render/TextLayout.h"

using namespace rt;

namespace {

constexpr std::uint32_t BLACK = 0xFF000000;
constexpr std::uint32_t TRANSPARENT = 0;

// The shape stays at the item's default, and callers that want an ellipse or a polygon set it
// afterwards.
ArtItem rectItem(double x, double y, double w, double h, std::uint32_t rgb, double alpha = 1.0) {
    ArtItem item;
    item.x = x;
    item.y = y;
    item.w = w;
    item.h = h;
    item.fill = Rgba::fromHex(rgb, alpha);
    return item;
}

// The place goes into the art item, so the shape's own position, scale and rotation stay free for
// a test to set.
std::shared_ptr<Shape> rectShape(double x, double y, double w, double h, std::uint32_t rgb, double alpha = 1.0) {
    auto shape = std::make_shared<Shape>();
    shape->graphics().push_back(rectItem(x, y, w, h, rgb, alpha));
    return shape;
}

std::shared_ptr<Stage> blackStage(int w, int h) {
    auto stage = std::make_shared<Stage>(w, h);
    stage->color = 0x000000;
    return stage;
}

// A new renderer for each call means no art kept from an earlier frame can affect the result. The
// identity matrix maps one stage unit to one pixel.
BitmapData renderOf(Stage& stage) {
    BitmapData out(stage.stageWidth(), stage.stageHeight());
    Renderer().renderStage(stage, out, Matrix{});
    return out;
}

// Shift 24 gives alpha, 16 red, 8 green and 0 blue.
int channel(std::uint32_t argb, int shift) { return int((argb >> shift) & 0xff); }

// Each channel of an unpremultiplied ARGB pixel within a step or two (8-bit rounding).
::testing::AssertionResult nearPixel(std::uint32_t got, std::uint32_t want, int tolerance = 2) {
    // Alpha is compared too, so the right colour at the wrong opacity fails. A failure carries
    // both values in hex.
    for (int shift : {24, 16, 8, 0})
        if (std::abs(channel(got, shift) - channel(want, shift)) > tolerance)
            return ::testing::AssertionFailure() << std::hex << "got 0x" << got << ", want 0x" << want;
    return ::testing::AssertionSuccess();
}

// The box of the pixels that differ from `background`; empty when none do.
Rectangle inkBox(const BitmapData& b, std::uint32_t background) {
    // The box starts inside out, so the first differing pixel sets all four sides, and r stays at
    // -1 if there is none.
    int l = b.width(), t = b.height(), r = -1, bt = -1;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.getPixel32(x, y) != background) {
                l = std::min(l, x);
                t = std::min(t, y);
                r = std::max(r, x);
                bt = std::max(bt, y);
            }
    if (r < 0) return {};
    // The right and bottom pixels are inclusive, hence the + 1: ink in columns 15 to 24 is 10
    // wide.
    return {double(l), double(t), double(r - l + 1), double(bt - t + 1)};
}

int inkCount(const BitmapData& b, std::uint32_t background) {
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x) n += b.getPixel32(x, y) != background;
    return n;
}

}  // namespace

TEST(Render, ColourTransformsComposeChildFirstThenParentsAndClampOnce) {
    struct Case {
        const char* what;
        ColorTransform parent, child;
        std::uint32_t fill;
        double fillAlpha;
        std::uint32_t want;
    } cases[] = {
        // 255 + 100 would clamp to 255 if each level clamped; the composed transform gives 0.5·255 + 0.5·100.
        {"parent multiplier over child offset", {.redMultiplier = 0.5}, {.redOffset = 100}, 0xFF0000, 1, 0xFFB20000},
        {"parent offset after child multiplier", {.greenOffset = 60}, {.greenMultiplier = 0.5}, 0x00C800, 1, 0xFF00A000},
        {"offsets clamp at 0", {}, {.blueOffset = -300}, 0x0000FF, 1, BLACK},
        {"multipliers clamp at 255", {.redMultiplier = 3}, {}, 0x640000, 1, 0xFFFF0000},
        {"alpha multiplies down the tree", {.alphaMultiplier = 0.5}, {.alphaMultiplier = 0.5}, 0xFF0000, 1, 0xFF400000},
        {"alpha offset adds to the fill's alpha", {}, {.alphaOffset = 102}, 0xFF0000, 0.2, 0xFF990000},
    };
    // The wanted values follow from the transforms. Green 200 times 0.5 plus 60 is 160, or A0. Two
    // alphas of 0.5 make 0.25, and red at that strength over black is 64, or 40. A fill alpha of
    // 0.2 is 51 of 255, and with the offset of 102 it becomes 153, or 99.
    for (auto& c : cases) {
        auto stage = blackStage(20, 20);
        auto parent = std::make_shared<Sprite>();
        auto child = rectShape(0, 0, 20, 20, c.fill, c.fillAlpha);
        parent->setColorTransform(c.parent);
        child->setColorTransform(c.child);
        parent->addChild(child);
        stage->addChild(parent);
        // The centre pixel is well away from the edges, so anti-aliasing plays no part.
        EXPECT_TRUE(nearPixel(renderOf(*stage).getPixel32(10, 10), c.want)) << c.what;
    }
}

TEST(Render, HalfTransparentParentShowsTheOverlapOfItsChildren) {
    auto stage = blackStage(30, 10);
    auto parent = std::make_shared<Sprite>();
    // Each red shape alone gives half of 255, or 80. Where they overlap, at x 10 to 20, the second
    // adds half of 255 to half of 128, which is about 191, or BF. Blending the parent as one group
    // would give 80 there as well.
    parent->setAlpha(0.5);
    parent->addChild(rectShape(0, 0, 20, 10, 0xFF0000));
    parent->addChild(rectShape(10, 0, 20, 10, 0xFF0000));
    stage->addChild(parent);
    BitmapData out = renderOf(*stage);
    EXPECT_TRUE(nearPixel(out.getPixel32(5, 5), 0xFF800000));
    EXPECT_TRUE(nearPixel(out.getPixel32(15, 5), 0xFFBF0000));  // each leaf blends on its own
}

TEST(Render, InvisibleObjectsTheirSubtreesAndMasksAreNotDrawn) {
    auto stage = blackStage(40, 10);
    auto shown = rectShape(0, 0, 10, 10, 0xFFFFFF);
    auto hidden = rectShape(10, 0, 10, 10, 0xFFFFFF);
    hidden->setVisible(false);
    auto hiddenParent = std::make_shared<Sprite>();
    hiddenParent->addChild(rectShape(20, 0, 10, 10, 0xFFFFFF));
    hiddenParent->setVisible(false);
    auto mask = rectShape(30, 0, 10, 10, 0xFFFFFF);
    auto masked = rectShape(0, 0, 10, 10, 0xFFFFFF);
    // The mask is at x 30 to 40 and the masked shape at 0 to 10, so they share no pixel and the
    // masked shape vanishes. The white at x 5 comes from the first shape, and black at x 35 shows
    // that the mask itself is not painted.
    masked->setMask(mask);
    for (auto obj : std::initializer_list<std::shared_ptr<DisplayObject>>{shown, hidden, hiddenParent, mask, masked})
        stage->addChild(obj);
    BitmapData out = renderOf(*stage);
    EXPECT_EQ(out.getPixel32(5, 5), 0xFFFFFFFF);
    for (int x : {15, 25, 35}) EXPECT_EQ(out.getPixel32(x, 5), BLACK) << "x " << x;
}

TEST(Render, MaskClipsToItsShapesInItsOwnPlaceWhateverItsAlpha) {
    auto stage = blackStage(40, 40);
    auto content = std::make_shared<Sprite>();
    content->graphics().push_back(rectItem(0, 0, 40, 40, 0xFF0000));
    content->setAlpha(0.5);
    auto holder = std::make_shared<Sprite>();
    // Moves the mask from x 10..20 to 15..25 on the stage, while the content it clips has another
    // parent.
    holder->setX(5);
    auto mask = rectShape(10, 10, 10, 10, 0x00FF00);
    // The mask contributes its outline and not its opacity, so even at alpha 0 it must let the
    // content through.
    mask->setAlpha(0);
    holder->addChild(mask);
    content->setMask(mask);
    stage->addChild(content);
    stage->addChild(holder);
    BitmapData out = renderOf(*stage);
    EXPECT_TRUE(nearPixel(out.getPixel32(20, 15), 0xFF800000));  // the content's own alpha stays
    EXPECT_EQ(out.getPixel32(12, 15), BLACK);  // inside the mask's rectangle before its parent moves it
    EXPECT_EQ(out.getPixel32(30, 30), BLACK);
    EXPECT_EQ(inkBox(out, BLACK), (Rectangle{15, 10, 10, 10}));
}

TEST(Render, RotatedChildCoversItsBoundsOnTheStage) {
    auto stage = blackStage(200, 200);
    auto parent = std::make_shared<Sprite>();
    parent->setX(100);
    parent->setY(90);
    // Stretching in x alone, after the child's rotation, skews the child, so composing the
    // matrices in the wrong order would move the box.
    parent->setScaleX(1.5);
    auto child = rectShape(-20, -10, 40, 20, 0xFFFFFF);
    child->setX(10);
    child->setRotation(30);
    parent->addChild(child);
    stage->addChild(parent);
    Rectangle want = child->getBounds(stage.get());
    Rectangle got = inkBox(renderOf(*stage), BLACK);
    // The ink box holds whole pixels and counts faint edge pixels, while the bounds are
    // fractional, so the sides may differ by a little over one pixel.
    EXPECT_NEAR(got.left(), want.left(), 1.5);
    EXPECT_NEAR(got.top(), want.top(), 1.5);
    EXPECT_NEAR(got.right(), want.right(), 1.5);
    EXPECT_NEAR(got.bottom(), want.bottom(), 1.5);
}

TEST(Render, ShowAllFitsTheStageAndCentresIt) {
    struct Case {
        int outW, outH;
        Matrix want;
    } cases[] = {
        {640, 1120, {1, 0, 0, 1, 0, 0}},
        {1280, 1120, {1, 0, 0, 1, 320, 0}},
        {320, 1120, {0.5, 0, 0, 0.5, 0, 280}},
        {750, 1334, {750.0 / 640, 0, 0, 750.0 / 640, 0, (1334 - 1120 * 750.0 / 640) / 2}},
    };
    for (auto& c : cases) {
        // The scale is the smaller of the two ratios, and the space left over is split evenly. For
        // 320 by 1120 the ratios are 0.5 and 1, so the stage becomes 320 by 560 and sits (1120 -
        // 560) / 2 = 280 down.
        Matrix m = Renderer::showAllView(640, 1120, c.outW, c.outH);
        EXPECT_DOUBLE_EQ(m.a, c.want.a) << c.outW << "x" << c.outH;
        EXPECT_DOUBLE_EQ(m.d, c.want.d) << c.outW << "x" << c.outH;
        EXPECT_DOUBLE_EQ(m.tx, c.want.tx) << c.outW << "x" << c.outH;
        EXPECT_DOUBLE_EQ(m.ty, c.want.ty) << c.outW << "x" << c.outH;
    }
}

TEST(Render, BandsBesideAShowAllStageShowTheStageColourAndWhatLiesThere) {
    auto stage = std::make_shared<Stage>(100, 100);
    stage->color = 0x0000FF;
    stage->addChild(rectShape(-40, 0, 20, 20, 0xFF0000));  // off the stage, to the left
    // Starts out half-transparent magenta, so a band the renderer failed to paint would show up.
    BitmapData out(200, 100, true, 0x80FF00FF);
    // The scale is 1 and the stage moves 50 to the right, so the red shape at -40..-20 lands at
    // 10..30, inside the left band.
    Renderer().renderStage(*stage, out, Renderer::showAllView(100, 100, 200, 100));
    EXPECT_EQ(out.getPixel32(199, 99), 0xFF0000FF);
    EXPECT_EQ(out.getPixel32(15, 10), 0xFFFF0000);
}

TEST(Render, BitmapsSampleNearestOrSmoothed) {
    auto data = std::make_shared<BitmapData>(2, 1, false);
    data->setPixel32(0, 0, 0xFF000000);
    data->setPixel32(1, 0, 0xFFFFFFFF);
    for (bool smooth : {false, true}) {
        auto stage = blackStage(20, 10);
        auto bitmap = std::make_shared<Bitmap>(data, smooth);
        bitmap->setScaleX(10);
        bitmap->setScaleY(10);
        stage->addChild(bitmap);
        BitmapData out = renderOf(*stage);
        // The centre of pixel 9 falls at 0.95 in the two-pixel source, still within the black
        // pixel. Nearest sampling gives 0 there, while smoothing mixes in a little under half of
        // the white neighbour.
        int red = channel(out.getPixel32(9, 5), 16);
        if (smooth) EXPECT_TRUE(red > 60 && red < 200) << red;
        else EXPECT_EQ(red, 0);
        // This pixel samples beyond the centre of the last source pixel, where smoothing must
        // repeat the edge and not fade it into the background.
        EXPECT_EQ(out.getPixel32(19, 5), 0xFFFFFFFF) << smooth;  // the edge keeps its colour
    }
}

TEST(Render, BitmapsTakeTheirColourTransform) {
    auto data = std::make_shared<BitmapData>(2, 1);
    data->setPixel32(0, 0, 0xFFFF0000);  // pixel 1 stays transparent
    struct Case {
        const char* what;
        ColorTransform ct;
        std::uint32_t opaque, clear;
    } cases[] = {
        {"identity", {}, 0xFFFF0000, BLACK},
        {"fade", {.alphaMultiplier = 0.5}, 0xFF800000, BLACK},
        {"recolour, transparent pixels kept", {.redMultiplier = 0, .greenOffset = 255, .alphaOffset = 255},
         0xFF00FF00, BLACK},
        {"half-transparent recolour", {.redMultiplier = 0, .alphaMultiplier = 0.5, .blueOffset = 200},
         0xFF000064, BLACK},
    };
    // In the last case blue 200 at half alpha over black gives 100, or 64. The recolour case adds
    // 255 to alpha, which would turn the clear pixel solid green if the transform were applied to
    // it.
    for (auto& c : cases) {
        auto stage = blackStage(2, 1);
        auto bitmap = std::make_shared<Bitmap>(data);
        bitmap->setColorTransform(c.ct);
        stage->addChild(bitmap);
        BitmapData out = renderOf(*stage);
        EXPECT_TRUE(nearPixel(out.getPixel32(0, 0), c.opaque)) << c.what;
        EXPECT_EQ(out.getPixel32(1, 0), c.clear) << c.what;
    }
}

TEST(Render, BitmapWithoutPixelsDrawsNothing) {
    // Filled with white before it is disposed, so pixels that were still drawn would stand out on
    // the black stage.
    auto disposed = std::make_shared<BitmapData>(4, 4, false, 0xFFFFFF);
    disposed->dispose();
    auto stage = blackStage(4, 4);
    stage->addChild(std::make_shared<Bitmap>(disposed));
    stage->addChild(std::make_shared<Bitmap>(nullptr));
    EXPECT_EQ(inkCount(renderOf(*stage), BLACK), 0);
}

TEST(Render, DegenerateTransformsDrawNothingAndSpoilNothing) {
    auto stage = blackStage(10, 10);
    auto flat = rectShape(0, 0, 10, 10, 0xFF0000);
    // A scale of 0 gives a matrix with no inverse. A cairo context that is handed one goes into an
    // error state and ignores later drawing, which would lose the white square added next.
    flat->setScaleX(0);
    stage->addChild(flat);
    stage->addChild(rectShape(0, 0, 5, 5, 0xFFFFFF));  // after it, still drawn
    BitmapData out = renderOf(*stage);
    EXPECT_EQ(out.getPixel32(2, 2), 0xFFFFFFFF);
    EXPECT_EQ(out.getPixel32(7, 7), BLACK);
}

namespace {

// The worst difference over the four channels of the two images, which must have the same size.
int largestDifference(const BitmapData& x, const BitmapData& y) {
    int worst = 0;
    for (int j = 0; j < x.height(); ++j)
        for (int i = 0; i < x.width(); ++i)
            for (int shift : {24, 16, 8, 0})
                worst = std::max(worst, std::abs(channel(x.getPixel32(i, j), shift) - channel(y.getPixel32(i, j), shift)));
    return worst;
}

}  // namespace

// A renderer that has kept art from earlier frames draws what a fresh one draws, whatever changed.
TEST(RenderCache, FramesAfterChangesMatchAFreshRenderer) {
    auto stage = blackStage(80, 80);
    auto sprite = std::make_shared<Sprite>();
    ArtItem ellipse = rectItem(-15, -10, 30, 20, 0x33CC66);
    ellipse.shape = ArtShape::Ellipse;
    ellipse.hasStroke = true;
    ellipse.strokeWidth = 3;
    sprite->graphics().push_back(ellipse);
    // The fraction .25 stays the same when the sprite later goes to 33.25, so that step is a move
    // by whole pixels, while 33.75 changes the fraction.
    sprite->setX(30.25);
    sprite->setY(40.5);
    sprite->setRotation(20);
    stage->addChild(sprite);
    auto masked = rectShape(40, 40, 40, 40, 0xFFFF00);
    auto mask = std::make_shared<Shape>();
    ArtItem disc = rectItem(45.5, 45.5, 30, 30, 0);
    disc.shape = ArtShape::Ellipse;
    mask->graphics().push_back(disc);
    masked->setMask(mask);
    stage->addChild(masked);
    stage->addChild(mask);
    auto plain = rectShape(0, 0, 20, 12, 0x3366FF, 0.5);  // one colour: kept as coverage only
    plain->setX(5.5);
    plain->setY(60.25);
    plain->setRotation(10);
    stage->addChild(plain);
    // Refers to the sprite's own list, so the changes below edit the art in place, and the
    // renderer has to notice them without a setter being called.
    auto& art = sprite->graphics();
    // The changes add up, so each one is drawn on top of those before it.
    std::pair<const char*, std::function<void()>> changes[] = {
        {"nothing", [] {}},
        {"moved by whole pixels", [&] { sprite->setX(33.25); sprite->setY(38.5); }},
        {"moved by a fraction", [&] { sprite->setX(33.75); }},
        {"turned", [&] { sprite->setRotation(50); }},
        {"recoloured item", [&] { art[0].fill = Rgba::fromHex(0xCC3366); }},
        {"item added", [&] { art.push_back(rectItem(0, 0, 10, 10, 0xFFFFFF)); }},
        {"colour transform", [&] { sprite->setColorTransform({.redOffset = 80}); }},
        {"scaled", [&] { sprite->setScaleY(1.5); }},
        {"one-colour art recoloured", [&] { plain->setColorTransform({.greenOffset = 90}); }},
    };
    Renderer kept;
    BitmapData frame(80, 80);
    for (auto& [what, change] : changes) {
        change();
        for (int again = 0; again < 2; ++again) {  // the second frame is where art gets kept
            kept.renderStage(*stage, frame, Matrix{});
            EXPECT_LE(largestDifference(frame, renderOf(*stage)), 2) << what << ", frame " << again;
        }
    }
    // Four objects on the stage carry art, and the count equals that even after many changes, so
    // rasters of outdated art have not piled up.
    EXPECT_EQ(kept.artCache().entries(), 4u);
    stage->removeChildren();
    // One frame drawn without the objects is enough to let go of their art, by count and by bytes.
    kept.renderStage(*stage, frame, Matrix{});
    EXPECT_EQ(kept.artCache().entries(), 0u);
    EXPECT_EQ(kept.artCache().bytes(), 0u);
}

// Without anti-aliasing, art that slides by fractions of a pixel keeps its raster and lands
// within a pixel of where drawing it afresh puts it.
TEST(RenderCache, LowQualityArtSlidingByFractionsIsKept) {
    auto stage = blackStage(80, 40);
    stage->quality = StageQuality::Low;
    auto box = rectShape(0, 10, 20, 20, 0xFFFFFF);
    box->setX(10.3);
    stage->addChild(box);
    // Finds the first column that is more than half bright in row 20, which crosses the box at y
    // 10 to 30. Gives -1 when there is none.
    auto leftInk = [](const BitmapData& frame) {
        for (int i = 0; i < frame.width(); ++i)
            if (channel(frame.getPixel32(i, 20), 16) > 128) return i;
        return -1;
    };
    Renderer kept;
    BitmapData frame(80, 40);
    std::size_t keptBytes = 0;
    for (int n = 0; n < 10; ++n) {
        kept.renderStage(*stage, frame, Matrix{});
        // Art is kept from the second frame on, so frame 1 sets the size that later frames must
        // hold.
        if (n == 1) keptBytes = kept.artCache().bytes();
        if (n > 1) {
            EXPECT_EQ(kept.artCache().bytes(), keptBytes) << "frame " << n;
        }
        // The box slides 0.3 a frame, from 10.3 to 13.0, and its kept raster can be placed up to a
        // pixel away from a new drawing.
        EXPECT_LE(std::abs(leftInk(frame) - leftInk(renderOf(*stage))), 1) << "frame " << n;
        box->setX(box->x() + 0.3);
    }
    // An empty cache would also hold a constant size, so this makes sure that something was kept.
    EXPECT_GT(keptBytes, 0u);
}

// A mask of one plain rectangle is painted as a clip; it must show what the same shape drawn
// as a polygon (painted through coverage layers) shows, also at fractional places and scales.
TEST(Render, ARectangleMaskShowsWhatTheSameShapeAsAPolygonShows) {
    auto render = [](bool asPolygon, StageQuality quality) {
        auto stage = blackStage(60, 60);
        stage->quality = quality;
        auto content = std::make_shared<Sprite>();
        ArtItem disc = rectItem(0, 0, 60, 60, 0x3399FF);
        disc.shape = ArtShape::Ellipse;
        content->graphics().push_back(disc);
        auto mask = std::make_shared<Shape>();
        ArtItem box = rectItem(8.3, 10.6, 30.2, 25.5, 0xFFFFFF);
        if (asPolygon) {
            box.shape = ArtShape::Polygon;
            // The corners of the same rectangle: 8.3 + 30.2 = 38.5 and 10.6 + 25.5 = 36.1.
            box.points = {{8.3, 10.6}, {38.5, 10.6}, {38.5, 36.1}, {8.3, 36.1}};
        }
        mask->graphics().push_back(box);
        mask->setX(2.25);
        // With the shift, the left edge lands at 2.25 + 1.3 × 8.3 = 13.04, so it does not sit on a
        // pixel boundary.
        mask->setScaleX(1.3);
        content->setMask(mask);
        stage->addChild(content);
        stage->addChild(mask);
        return renderOf(*stage);
    };
    for (StageQuality quality : {StageQuality::High, StageQuality::Low}) {
        BitmapData clip = render(false, quality), layers = render(true, quality);
        // Anti-aliased edges may round apart by a few levels.
        EXPECT_LE(largestDifference(clip, layers), 16) << int(quality);
        // Two blank images would match as well, so the clipped one must show something.
        EXPECT_FALSE(inkBox(clip, BLACK).isEmpty());
    }
}

TEST(BitmapDataDraw, DrawsANestedClipWithoutItsOwnTransform) {
    auto clip = std::make_shared<MovieClip>();
    // This position and the alpha of 0 would leave the target blank if draw applied them.
    clip->setX(500);
    clip->setAlpha(0);
    ArtItem later = rectItem(0, 0, 40, 40, 0x0000FF);
    later.firstFrame = later.lastFrame = 2;  // a one-frame clip never shows it
    clip->graphics().push_back(later);
    auto inner = std::make_shared<Sprite>();
    inner->setX(10);
    inner->setY(10);
    inner->setColorTransform({.redMultiplier = 0.5});
    auto leaf = rectShape(0, 0, 10, 10, 0xFF0000);
    inner->addChild(leaf);
    clip->addChild(inner);

    BitmapData out(40, 40);
    ColorTransform tint{.greenOffset = 255};
    Rectangle clipRect{0, 0, 22, 40};
    // The leaf sits at 10 inside the clip and the matrix adds 5, so it covers 15 to 25. The clip
    // rectangle is measured in the target's pixels and cuts it at 22, which leaves a box 7 wide.
    // Its red is halved to 80 by the inner sprite, and the tint then lifts green to FF.
    out.draw(*clip, Matrix::translation(5, 5), &tint, &clipRect);
    EXPECT_TRUE(nearPixel(out.getPixel32(18, 18), 0xFF80FF00));
    EXPECT_EQ(out.getPixel32(23, 18), TRANSPARENT);  // cut by the clip rectangle
    // The blue item would cover this pixel if its frame range were ignored.
    EXPECT_EQ(out.getPixel32(10, 10), TRANSPARENT);
    EXPECT_EQ(inkBox(out, TRANSPARENT), (Rectangle{15, 15, 7, 10}));
}

TEST(BitmapDataDraw, MaskInsideTheDrawnObjectKeepsItsPlaceWithinIt) {
    auto root = std::make_shared<Sprite>();
    root->setX(300);
    root->setScaleX(0);  // its own transform, left out, cannot be inverted
    auto content = rectShape(0, 0, 20, 20, 0xFFFFFF);
    auto mask = rectShape(0, 0, 5, 5, 0xFFFFFF);
    // This offset lies below the drawn root and has to survive, so the mask lets through x 10 to
    // 15, without the root's own 300.
    mask->setX(10);
    root->addChild(content);
    root->addChild(mask);
    content->setMask(mask);
    BitmapData out(20, 20, false, 0x000000);
    out.draw(*root);
    EXPECT_EQ(inkBox(out, BLACK), (Rectangle{10, 0, 5, 5}));
}

TEST(BitmapDataDraw, SmoothingFlagSmoothsEveryBitmap) {
    auto data = std::make_shared<BitmapData>(2, 1, false, 0x000000);
    data->setPixel32(1, 0, 0xFFFFFFFF);
    auto holder = std::make_shared<Sprite>();
    // The bitmap asks for no smoothing itself, so smoothing can come only from the flag given to
    // draw.
    holder->addChild(std::make_shared<Bitmap>(data, false));
    for (bool smooth : {false, true}) {
        BitmapData out(20, 10, false, 0);
        out.draw(*holder, Matrix::scaling(10, 10), nullptr, nullptr, smooth);
        int red = channel(out.getPixel32(9, 5), 16);
        // One comparison covers both settings: a mixed grey must appear with the flag and must not
        // appear without it.
        EXPECT_EQ(red > 60 && red < 200, smooth) << red;
    }
}

namespace {

TextFormat whiteText(double size, TextAlign align = TextAlign::Left) {
    TextFormat format;
    format.size = size;
    format.color = {255, 255, 255, 255};
    format.align = align;
    return format;
}

std::shared_ptr<TextField> textField(const std::string& text, double size = 20) {
    // Installed before the field gets its text, so that its size and line count come from this
    // layout. It runs again for each field, so repeated calls have to be harmless.
    installTextLayout();
    auto field = std::make_shared<TextField>();
    field->setFormat(whiteText(size));
    field->setAutoSize(AutoSize::Left);
    field->setText(text);
    return field;
}

// The opaque black ground lets white text be found by inkBox and inkCount.
BitmapData drawnOn(const DisplayObject& obj, int w, int h) {
    BitmapData out(w, h, false, 0x000000);
    out.draw(obj);
    return out;
}

}  // namespace

TEST(RenderText, LineBreaksMakeMoreLinesOfInk) {
    auto one = textField("一行目");
    auto two = textField("一行目\r二行目");
    EXPECT_EQ(one->numLines(), 1);
    EXPECT_EQ(two->numLines(), 2);
    // The limit is a little under 2, as the two heights need not be exactly double.
    EXPECT_GT(two->textHeight(), 1.8 * one->textHeight());
    // The automatic height is the text plus one gutter above and one below.
    EXPECT_DOUBLE_EQ(two->fieldHeight(), two->textHeight() + 2 * TextField::GUTTER);
    double oneInk = inkBox(drawnOn(*one, 200, 100), BLACK).height;
    double twoInk = inkBox(drawnOn(*two, 200, 100), BLACK).height;
    EXPECT_GT(twoInk, 1.6 * oneInk);
}

TEST(RenderText, JapaneseAndChineseGlyphsAreThereAndDraw) {
    const char* texts[] = {"ピポラッカ", "第１关", "「１２３」", "　ステージ", "这个游戏很难"};
    for (const char* text : texts) {
        auto field = textField(text);
        // Both checks are needed: a font can draw a placeholder box for a glyph it lacks, which
        // would count as ink, and a glyph that is found might still not be painted.
        EXPECT_EQ(TextLayout::shared().missingGlyphs(TextLayout::styleOf(*field)), 0) << text;
        EXPECT_GT(inkCount(drawnOn(*field, 200, 40), BLACK), 40) << text;
    }
}

TEST(RenderText, EmptyFieldHasNoTextSize) {
    auto field = textField("");
    EXPECT_EQ(field->textWidth(), 0);
    EXPECT_EQ(field->textHeight(), 0);
    // An empty text still counts as one line, though its width and height are 0, so the field
    // shrinks to its two gutters.
    EXPECT_EQ(field->numLines(), 1);
    EXPECT_DOUBLE_EQ(field->fieldHeight(), 2 * TextField::GUTTER);
}

TEST(RenderText, AlignsWithinTheFieldBox) {
    struct Case {
        TextAlign align;
        bool wrap;
    } cases[] = {
        {TextAlign::Left, false}, {TextAlign::Center, false}, {TextAlign::Right, false},
        {TextAlign::Left, true},  {TextAlign::Center, true},  {TextAlign::Right, true},
    };
    for (auto& c : cases) {
        installTextLayout();
        TextField field;
        field.setFieldSize(200, 40);
        field.setWordWrap(c.wrap);
        field.setFormat(whiteText(20, c.align));
        field.setText("ABC");
        Rectangle ink = inkBox(drawnOn(field, 200, 40), BLACK);
        std::string what = "align " + std::to_string(int(c.align)) + (c.wrap ? " wrapped" : "");
        // The text area runs from 2 to 198 in the 200 wide field, and glyphs start about a pixel
        // inside it, hence 3 and 197. The centre is 100 whether or not wrapping is on.
        switch (c.align) {
            case TextAlign::Left: EXPECT_NEAR(ink.left(), 3, 2) << what; break;
            case TextAlign::Center: EXPECT_NEAR(ink.x + ink.width / 2, 100, 2) << what; break;
            case TextAlign::Right: EXPECT_NEAR(ink.right(), 197, 2) << what; break;
        }
    }
}

TEST(RenderText, WordWrapBreaksAtTheFieldWidthLessGutters) {
    installTextLayout();
    for (bool wrap : {false, true}) {
        TextField field;
        field.setFieldSize(100, 200);
        field.setWordWrap(wrap);
        field.setFormat(whiteText(16));
        // There are no spaces in this text, so the breaks must fall between characters. With 18
        // characters about 16 wide it needs some 288 pixels, which is three lines at the 96 left
        // between the gutters.
        field.setText("ながいながいテキストがここにあります");
        if (wrap) {
            EXPECT_GT(field.numLines(), 2);
            EXPECT_LE(field.textWidth(), 96);
        } else {
            EXPECT_EQ(field.numLines(), 1);
            EXPECT_GT(field.textWidth(), 96);
        }
    }
}

TEST(RenderText, TextIsClippedToTheFieldBox) {
    installTextLayout();
    TextField field;
    field.setFieldSize(200, 25);  // the glyphs reach below 35 px
    field.setFormat(whiteText(30));
    field.setText("テキスト");
    // The canvas is 60 high and the field 25, so glyphs that spilled over the field's edge would
    // be seen.
    Rectangle ink = inkBox(drawnOn(field, 200, 60), BLACK);
    EXPECT_FALSE(ink.isEmpty());
    EXPECT_LE(ink.bottom(), 25);
}

TEST(RenderText, ChangedTextAndColourShowOnTheNextDraw) {
    auto field = textField("A");
    // Drawing once before the change gives anything kept from this draw the chance to show up
    // wrongly in the next.
    int before = inkCount(drawnOn(*field, 200, 40), BLACK);
    field->setText("AAAA");
    field->setTextColor(0xFF0000);
    BitmapData after = drawnOn(*field, 200, 40);
    EXPECT_GT(inkCount(after, BLACK), 3 * before);
    // Pure red text on black has no green or blue in it, so one leftover white pixel would fail
    // here.
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x) ASSERT_EQ(after.getPixel32(x, y) & 0x00FFFF, 0u) << x << "," << y;
}

TEST(Png, EncodesUnpremultipliedPixelsThatDecodeToTheSameImage) {
    BitmapData bitmap(3, 2);
    bitmap.setPixel32(0, 0, 0xFFFF0000);
    // PNG stores colour without alpha applied, while cairo decodes to colour multiplied by alpha:
    // this pixel comes back as about 0x801A334D. It is compared with the bitmap's raw data, which
    // is in that form too.
    bitmap.setPixel32(2, 1, 0x80336699);
    std::vector<std::uint8_t> png = encodePng(bitmap);
    const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GE(png.size(), sizeof signature);
    EXPECT_EQ(std::memcmp(png.data(), signature, sizeof signature), 0);

    // The bytes and the read position passed through cairo's closure pointer. It refers to the
    // vector without copying it, so the vector must outlive the decoding.
    struct Reader {
        const std::vector<std::uint8_t>& bytes;
        std::size_t at = 0;
    } reader{png};
    // Captures nothing, so that it can convert to the plain function pointer cairo expects.
    auto read = [](void* closure, unsigned char* data, unsigned int length) {
        auto* r = static_cast<Reader*>(closure);
        // Cairo wants exactly the length it asked for, so input that ends early has to be reported
        // as an error.
        if (r->at + length > r->bytes.size()) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(data, r->bytes.data() + r->at, length);
        r->at += length;
        return CAIRO_STATUS_SUCCESS;
    };
    cairo_surface_t* decoded = cairo_image_surface_create_from_png_stream(read, &reader);
    // Cairo reports failure through the status of the returned surface and not with a null
    // pointer, so this comes before its pixels are read.
    ASSERT_EQ(cairo_surface_status(decoded), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(decoded), 3);
    EXPECT_EQ(cairo_image_surface_get_height(decoded), 2);
    auto* rows = cairo_image_surface_get_data(decoded);
    int stride = cairo_image_surface_get_stride(decoded);
    // Covers an opaque, a half-transparent and an untouched pixel. Rows are found by the stride,
    // which is in bytes and may be more than 3 × 4.
    for (auto [x, y] : {std::pair{0, 0}, {2, 1}, {1, 0}}) {
        std::uint32_t px;
        std::memcpy(&px, rows + y * stride + x * 4, 4);
        EXPECT_TRUE(nearPixel(px, bitmap.data()[y * 3 + x], 1)) << x << "," << y;
    }
    // The caller owns the surface that the stream function created.
    cairo_surface_destroy(decoded);
}

TEST(Png, WritesAFileOrSaysItCouldNot) {
    BitmapData bitmap(4, 4, false, 0x123456);
    auto path = std::filesystem::temp_directory_path() / "piporakka_png_test.png";
    ASSERT_TRUE(writePng(bitmap, path.string()));
    // The file must be as long as the encoding made in memory from the same bitmap.
    EXPECT_EQ(std::filesystem::file_size(path), encodePng(bitmap).size());
    std::filesystem::remove(path);
    // A folder that does not exist has to give false and not an exception.
    EXPECT_FALSE(writePng(bitmap, "/nonexistent-folder/x.png"));
    // With no pixels there is no image to encode, so the result is an empty vector.
    BitmapData empty(0, 0);
    EXPECT_TRUE(encodePng(empty).empty());
}
