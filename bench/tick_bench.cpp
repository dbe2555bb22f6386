// One tick of a tree of 1,000 playing clips with 100 enterFrame listeners, no render.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "core/Clock.h"
#include "display/Library.h"
#include "display/MovieClip.h"
#include "player/Player.h"

namespace {

const char* kClips = R"({ "symbols": {
  "Walker": { "frames": 24, "labels": { "FRAME_A": 1, "FRAME_B": 13 },
    "art": [ { "shape": "rect", "x": 0, "y": 0, "w": 20, "h": 20, "frames": [1, 12] },
             { "shape": "ellipse", "x": 0, "y": 0, "w": 20, "h": 20, "frames": [13, 24] } ],
    "children": [ { "name": "arm", "symbol": "Arm", "tween": [ { "frame": 1, "rotation": 0 }, { "frame": 24, "rotation": 90 } ] },
                  { "name": "hat", "symbol": "Arm", "frames": [13, 24] } ] },
  "Arm": { "frames": 12, "art": [ { "shape": "rect", "x": 0, "y": 0, "w": 4, "h": 10 } ] } } })";

void BM_TickThousandClips(benchmark::State& state) {
    rt::Library::instance().clear();
    rt::Library::instance().loadText("bench.json", kClips);
    rt::Player player(std::make_unique<rt::VirtualClock>());
    // 500 walkers, each with a playing arm (and half the time a hat): 1,000 to 1,500 playing clips.
    auto layer = std::make_shared<rt::MovieClip>();
    player.stage().addChild(layer);
    for (int i = 0; i < 500; ++i) {
        auto w = rt::Library::instance().create("Walker");
        w->setX(i % 32 * 20);
        w->setY(i / 32 * 20);
        layer->addChild(w);
    }
    int owners[100];
    long counter = 0;
    for (int i = 0; i < 100; ++i)
        layer->getChildAt(i)->addEventListener(rt::Event::ENTER_FRAME, &owners[i], [&counter](rt::Event&) { ++counter; });
    for (auto _ : state) player.tick();
    benchmark::DoNotOptimize(counter);
    for (int i = 0; i < 100; ++i) layer->getChildAt(i)->removeEventListener(rt::Event::ENTER_FRAME, &owners[i]);
    player.stage().removeChildren();
    rt::Library::instance().clear();
}
BENCHMARK(BM_TickThousandClips)->Unit(benchmark::kMicrosecond);

}  // namespace
