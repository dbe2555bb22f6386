// The game's own screens against the frame budget of 24 frames a second (41.7 ms): one
// frame step without render of the title, the select screen, the records screen and the
// stages up to LAST_BENCH_STAGE in play; one rendered frame of each; the start-up from the
// document clip to an interactive title; one save-state flush after a clear. Each reports
// its time and, as "frame_%", its share of the frame. Screens whose classes are not in this
// build are skipped with a note.
//
// The bonus run is also measured mid-descent, where its obstacles are stepped and tested, at its
// own 30 frames a second, and in its construction, which draws every obstacle's pictures.
//
// Budgets: step 40 µs, render 4 ms, start 0.5 s, flush 2 ms (scripts/run-benches.sh checks them);
// the bonus run's construction 300 ms.
#include <benchmark/benchmark.h>

#include <chrono>
#include <iostream>
#include <string>

#include "GameSession.h"
#include "app/Main.h"
#include "pomlastage/IFPomlaStage.h"
#include "pomlastage/PomlaStage30.h"
#include "display/BitmapData.h"
#include "display/Stage.h"
#include "player/Player.h"
#include "render/Renderer.h"
#include "system/MySqlLite.h"

namespace {

constexpr double FRAME_SECONDS = 1.0 / 24;
constexpr int LAST_BENCH_STAGE = 30;
constexpr int BONUS_RUN = 30;
constexpr int BONUS_DESCENT_FRAMES = 600;  // every custom stage number; those not in the build are skipped

using Clock = std::chrono::steady_clock;

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// Times only `measured`; `between` runs untimed before each iteration.
template <class Between, class Measured>
void timeEach(benchmark::State& state, Between between, Measured measured) {
    double total = 0;
    for (auto _ : state) {
        between();
        auto t = Clock::now();
        measured();
        double s = since(t);
        state.SetIterationTime(s);
        total += s;
    }
    if (state.iterations() > 0) state.counters["frame_%"] = 100 * total / double(state.iterations()) / FRAME_SECONDS;
}

bool skipUnless(benchmark::State& state, const std::string& className) {
    if (GameSession::has(className)) return false;
    std::string note = className + " is not in this build";
    std::cerr << "note: skipped, " << note << "\n";
    state.SkipWithError(note.c_str());
    return true;
}

// A screen: the session, the script that reaches it, the class it needs.
struct Screen {
    std::string script;
    std::string needs;
};

Screen screen(const std::string& kind, int stage) {
    if (kind == "title") return {GameSession::TITLE_SCRIPT, "TitleScene"};
    if (kind == "select") return {GameSession::SELECT_SCRIPT, "TitleScene"};
    if (kind == "records") return {GameSession::RECORDS_SCRIPT, "DataScene"};
    return {GameSession::has(IFPomlaStage::stageClassName(stage)) ? GameSession::playStageScript(stage) : "",
            IFPomlaStage::stageClassName(stage)};
}

void step(benchmark::State& state, const std::string& kind) {
    Screen s = screen(kind, int(state.range(0)));
    if (skipUnless(state, s.needs)) return;
    GameSession game;
    game.run(s.script);
    rt::Player& player = game.player();
    timeEach(state, [] {}, [&] { player.tick(); });
}

void render(benchmark::State& state, const std::string& kind) {
    Screen s = screen(kind, int(state.range(0)));
    if (skipUnless(state, s.needs)) return;
    GameSession game;
    game.run(s.script);
    rt::Player& player = game.player();
    rt::Stage& stage = player.stage();
    rt::BitmapData frame(stage.stageWidth(), stage.stageHeight(), false);
    rt::Renderer renderer;
    // The screen moves on between frames, as it does when played, so the render's caches
    // see what they would see.
    timeEach(state, [&] { player.tick(); }, [&] {
        renderer.renderStage(stage, frame, rt::Matrix{});
        benchmark::DoNotOptimize(frame.data());
    });
}

// The bonus run in the play scene, found on the display tree.
PomlaStage30* findBonusRun(rt::DisplayObject& node) {
    if (auto* run = dynamic_cast<PomlaStage30*>(&node)) return run;
    if (auto* c = node.asContainer())
        for (const auto& child : c->childrenSnapshot())
            if (PomlaStage30* run = findBonusRun(*child)) return run;
    return nullptr;
}

// The bonus run some way into its descent: the opening skipped, the gate opened, the hero
// standing aside of the obstacles' lanes long enough to see many of them pass.
PomlaStage30* toBonusDescent(GameSession& game) {
    game.run(GameSession::playStageScript(BONUS_RUN) + "tap @stage.tap_area\n");
    PomlaStage30* run = findBonusRun(game.player().stage());
    if (!run) return nullptr;
    run->ctrl_right();
    game.run("wait 20\n");
    run->sh->setX(run->stageLeft);
    game.run("wait " + std::to_string(BONUS_DESCENT_FRAMES) + "\n");
    return run;
}

void bonusDescent(benchmark::State& state, bool rendered) {
    if (skipUnless(state, PomlaStage30::CLASS_NAME)) return;
    GameSession game;
    PomlaStage30* run = toBonusDescent(game);
    if (!run || run->stageStat != PomlaStage30::STAGE_STAT_GAME) {
        state.SkipWithError("the bonus run did not reach its descent");
        return;
    }
    rt::Player& player = game.player();
    rt::Stage& stage = player.stage();
    if (!rendered) {
        timeEach(state, [] {}, [&] { player.tick(); });
        return;
    }
    rt::BitmapData frame(stage.stageWidth(), stage.stageHeight(), false);
    rt::Renderer renderer;
    timeEach(state, [&] { player.tick(); }, [&] {
        renderer.renderStage(stage, frame, rt::Matrix{});
        benchmark::DoNotOptimize(frame.data());
    });
}

void BM_Step(benchmark::State& state, const char* kind) {
    if (std::string(kind) == "bonus_descent") bonusDescent(state, false);
    else step(state, kind);
}
void BM_Render(benchmark::State& state, const char* kind) {
    if (std::string(kind) == "bonus_descent") bonusDescent(state, true);
    else render(state, kind);
}

// Building the bonus run: every obstacle's timeline drawn into its pictures, the effect pools.
void BM_BonusRunBuild(benchmark::State& state) {
    if (skipUnless(state, PomlaStage30::CLASS_NAME)) return;
    GameSession game;
    game.run(GameSession::TITLE_SCRIPT);
    timeEach(state, [] {}, [&] {
        auto run = rt::make<PomlaStage30>(Main::getInstance(), nullptr);
        benchmark::DoNotOptimize(run.get());
        run->_remove();
    });
}

// From the document clip through the maker's splash to a title that takes taps.
void BM_StartToTitle(benchmark::State& state) {
    if (skipUnless(state, "TitleScene")) return;
    double total = 0;
    for (auto _ : state) {
        auto t = Clock::now();
        {
            GameSession game;
            game.run("until @scene.start_btn max 200\n");
            double s = since(t);
            state.SetIterationTime(s);
            total += s;
        }
    }
    state.counters["frame_%"] = 100 * total / double(state.iterations()) / FRAME_SECONDS;
}

// The write a stage clear makes: the clear list and the clear count, in one transaction.
void BM_FlushAfterClear(benchmark::State& state) {
    GameSession game;
    game.run(GameSession::TITLE_SCRIPT);
    auto store = MySqlLite::getLocal("pomla_data");
    int n = 0;
    timeEach(
        state,
        [&] {
            rt::Value clears = store->data.get("stageClearFlgs");  // the store's own list
            if (clears.isArray() && clears.length() > 0) {
                auto& items = clears.array().items;
                std::size_t i = std::size_t(n) % items.size();
                items[i] = rt::Value(!items[i].toBoolean());
            }
            store->data.set("_stageClearNum", ++n);
        },
        [&] { store->flush(); });
}

}  // namespace

#define SCREEN_BENCHES(fn, unit)                                                                    \
    BENCHMARK_CAPTURE(fn, title, "title")->Arg(0)->UseManualTime()->Unit(unit);                     \
    BENCHMARK_CAPTURE(fn, select, "select")->Arg(0)->UseManualTime()->Unit(unit);                   \
    BENCHMARK_CAPTURE(fn, records, "records")->Arg(0)->UseManualTime()->Unit(unit);                 \
    BENCHMARK_CAPTURE(fn, stage, "stage")->DenseRange(0, LAST_BENCH_STAGE)->ArgName("stage")->UseManualTime()->Unit(unit)

SCREEN_BENCHES(BM_Step, benchmark::kMicrosecond);
SCREEN_BENCHES(BM_Render, benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Step, bonus_descent, "bonus_descent")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Render, bonus_descent, "bonus_descent")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BonusRunBuild)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartToTitle)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_FlushAfterClear)->UseManualTime()->Unit(benchmark::kMillisecond);
