// A full 640 × 1120 frame of a busy screen: 300 shapes, 20 text fields and 20 bitmaps, some
// under colour transforms. The frame budget is 4 ms on one core.
//
// BM_RenderFrame is a screen that stands still (vector art comes from the renderer's cache);
// BM_RenderFrameAllMoving moves every object by a fraction of a pixel each frame, so that all
// vector art is drawn afresh: the worst case, the first frames of a new screen.
//
// BM_RenderChanges draws only what changed since the frame before, as the desktop window does:
// arg 0 a frame where nothing changed, arg 1 one where a small sprite moved by a pixel. drawn_%
// is the share of the frame drawn again. On this screen text fields lie nearly everywhere, and a
// patch that reaches a text field or bitmap grows to hold it whole (they are drawn afresh each
// frame, and drawn through a clip they would round differently), so the sprite's patch grows
// from field to field: the case costs more here than on the game's sparser screens.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "display/Bitmap.h"
#include "display/Shape.h"
#include "display/Sprite.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "render/Renderer.h"

using namespace rt;

namespace {

// Repeatable placements without the runtime's random source.
struct Lcg {
    std::uint32_t state = 12345;
    double next(double lo, double hi) {
        state = state * 1664525u + 1013904223u;
        return lo + (hi - lo) * (state >> 8) / double(1u << 24);
    }
};

ArtItem randomItem(Lcg& rng, int i) {
    ArtItem item;
    item.shape = i % 4 == 0 ? ArtShape::Ellipse : i % 4 == 1 ? ArtShape::RoundRect : ArtShape::Rect;
    item.w = rng.next(20, 120);
    item.h = rng.next(20, 120);
    item.x = -item.w / 2;
    item.y = -item.h / 2;
    item.radius = 10;
    item.fill = Rgba::fromHex(std::uint32_t(rng.next(0, 0xFFFFFF)), i % 7 == 0 ? 0.6 : 1.0);
    item.hasStroke = i % 5 == 0;
    item.strokeWidth = 3;
    return item;
}

void addShapes(Stage& stage, Lcg& rng) {
    for (int i = 0; i < 300; ++i) {
        auto shape = std::make_shared<Shape>();
        shape->graphics().push_back(randomItem(rng, i));
        shape->setX(rng.next(0, 640));
        shape->setY(rng.next(0, 1120));
        if (i % 3 == 0) shape->setRotation(rng.next(-180, 180));
        if (i % 10 == 0) shape->setColorTransform({.redMultiplier = 0.5, .greenOffset = 60});
        if (i % 10 == 5) shape->setAlpha(0.5);
        stage.addChild(shape);
    }
}

void addTexts(Stage& stage, Lcg& rng) {
    const char* texts[] = {"ピポラッカ　第１关", "「スタート」", "スコア：１２３４５", "ながいながい説明の文章が折り返されます。",
                           "Stage 12"};
    for (int i = 0; i < 20; ++i) {
        auto field = std::make_shared<TextField>();
        TextFormat format;
        format.size = 16 + i % 4 * 6;
        format.bold = i % 3 == 0;
        format.align = i % 2 ? TextAlign::Center : TextAlign::Left;
        format.color = Rgba::fromHex(0x202020);
        field->setFormat(format);
        field->setFieldSize(300, 120);
        field->setWordWrap(i % 5 == 3);
        field->setText(texts[i % 5]);
        field->setX(rng.next(0, 340));
        field->setY(rng.next(0, 1000));
        if (i % 4 == 1) field->setColorTransform({.redOffset = 120});
        stage.addChild(field);
    }
}

std::shared_ptr<BitmapData> patternBitmap() {
    auto data = std::make_shared<BitmapData>(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            data->setPixel32(x, y, std::uint32_t(0x80 + (x + y) % 128) << 24 | std::uint32_t(x * 4) << 16 | std::uint32_t(y * 4) << 8 | 0x40);
    return data;
}

void addBitmaps(Stage& stage, Lcg& rng) {
    auto data = patternBitmap();
    for (int i = 0; i < 20; ++i) {
        auto bitmap = std::make_shared<Bitmap>(data, i % 2 == 0);
        bitmap->setX(rng.next(0, 576));
        bitmap->setY(rng.next(0, 1056));
        if (i % 3 == 0) {
            bitmap->setScaleX(1.5);
            bitmap->setScaleY(1.5);
        }
        if (i % 4 == 0) bitmap->setColorTransform({.redMultiplier = 0.3, .blueOffset = 80});
        if (i % 4 == 2) bitmap->setAlpha(0.7);
        stage.addChild(bitmap);
    }
}

std::shared_ptr<Stage> busyStage() {
    auto stage = std::make_shared<Stage>(640, 1120);
    Lcg rng;
    addShapes(*stage, rng);
    addTexts(*stage, rng);
    addBitmaps(*stage, rng);
    return stage;
}

void BM_RenderFrame(benchmark::State& state) {
    Renderer renderer;
    auto stage = busyStage();
    if (state.range(0) == 1) stage->quality = StageQuality::Low;
    BitmapData frame(640, 1120);
    for (auto _ : state) {
        renderer.renderStage(*stage, frame, Matrix{});
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Arg 1: the stage at low quality (no anti-aliasing), as the game sets it.
void BM_RenderFrameAllMoving(benchmark::State& state) {
    Renderer renderer;
    auto stage = busyStage();
    if (state.range(0) == 1) stage->quality = StageQuality::Low;
    BitmapData frame(640, 1120);
    double step = 0.37;
    for (auto _ : state) {
        for (auto& child : stage->children()) child->setX(child->x() + step);
        step = -step;
        renderer.renderStage(*stage, frame, Matrix{});
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RenderFrameAllMoving)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RenderChanges(benchmark::State& state) {
    Renderer renderer;
    auto stage = busyStage();
    stage->quality = StageQuality::Low;  // as the game sets it
    auto sprite = std::make_shared<Shape>();
    ArtItem ball;
    ball.shape = ArtShape::Ellipse;
    ball.w = ball.h = 24;
    ball.fill = Rgba::fromHex(0xE06040);
    sprite->graphics().push_back(ball);
    sprite->setX(300);
    sprite->setY(500);
    stage->addChild(sprite);
    BitmapData frame(640, 1120);
    for (int warm = 0; warm < 3; ++warm) renderer.renderChanges(*stage, frame, Matrix{});  // art is kept from the second
    double step = 1, drawn = 0;
    for (auto _ : state) {
        if (state.range(0) == 1) {
            sprite->setX(sprite->x() + step);
            step = -step;
        }
        auto region = renderer.renderChanges(*stage, frame, Matrix{});
        for (auto& r : region) drawn += r.width * r.height;
        benchmark::ClobberMemory();
    }
    state.counters["drawn_%"] = 100 * drawn / (640.0 * 1120) / double(state.iterations());
}
BENCHMARK(BM_RenderChanges)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
