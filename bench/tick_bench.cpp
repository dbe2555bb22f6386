// One tick of the frame loop, no render: a tree of 1,000 playing clips with 100 enterFrame
// listeners; and 100 playing clips among many stopped ones, whose cost should be what plays.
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

const char* kSpinners = R"({ "symbols": {
  "Spinner": { "frames": 12, "art": [ { "shape": "rect", "x": 0, "y": 0, "w": 8, "h": 8 } ] } } })";

// 100 playing clips spread among `range(0)` stopped ones in one layer: a large stage of which
// little moves. The stopped clips should add less than the playing ones cost.
void BM_TickPlayingAmongStopped(benchmark::State& state) {
    rt::Library::instance().clear();
    rt::Library::instance().loadText("bench.json", kSpinners);
    rt::Player player(std::make_unique<rt::VirtualClock>());
    auto layer = std::make_shared<rt::MovieClip>();
    player.stage().addChild(layer);
    const int playing = 100, stopped = int(state.range(0));
    const int every = stopped / playing + 1;
    for (int i = 0, made = 0; made < playing + stopped; ++i, ++made) {
        auto clip = std::static_pointer_cast<rt::MovieClip>(rt::Library::instance().create("Spinner"));
        if (i % every != 0 || i / every >= playing) clip->stop();
        layer->addChild(clip);
    }
    player.tick();  // the new clips' first frame
    for (auto _ : state) player.tick();
    player.stage().removeChildren();
    rt::Library::instance().clear();
}
BENCHMARK(BM_TickPlayingAmongStopped)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
