/*
 * Feeds script text to a script runner inside the test process and checks what it did to the demo
 * document, the trace, the resolved paths or the frame count. A fixture starts a host on the demo,
 * builds the runner on that host's player and adds the app's own commands to it. The trace, the
 * native application state and the automation roots are shared by the whole process, so the
 * fixture clears them around a test. Scripts that must fail go through a helper that turns the
 * error into text.
 */
#include <gtest/gtest.h>

#include "app/common/AppHost.h"
#include "app/common/DemoDocument.h"
#include "app/common/ScriptRunner.h"
#include "app/runner/RunnerCommands.h"
#include "device/NativeApplication.h"
#include "display/MovieClip.h"
#include "display/TextField.h"
#include "player/AutomationRoots.h"
#include "trace/Trace.h"

using namespace app;

namespace {

class Runner : public ::testing::Test {
protected:
    void SetUp() override {
        rt::Trace::instance().reset();
        rt::NativeApplication::reset();
        AppOptions options;
        options.document = DemoDocument::CLASS_NAME;
        host = std::make_unique<AppHost>(options);
        host->start();
        runner = std::make_unique<ScriptRunner>(host->player(), ScriptRunner::Options{});
        addRunnerCommands(*runner, *host);
    }
    void TearDown() override {
        // The runner was built on the host's player, so it goes first. The roots are cleared
        // because a root added by a test may hold a lambda that refers to this fixture.
        runner.reset();
        host.reset();
        rt::AutomationRoots::instance().clear();
        rt::NativeApplication::reset();
        rt::Trace::instance().reset();
    }
    DemoDocument& demo() { return dynamic_cast<DemoDocument&>(*host->player().document()); }
    // Empty when the script ran through; exceptions other than ScriptError pass on and fail the
    // test. The name "t" is what a message starts with, as in "t:2:".
    std::string failure(const std::string& script) {
        try {
            runner->runText(script, "t");
        } catch (const ScriptError& e) {
            return e.what();
        }
        return "";
    }

    std::unique_ptr<AppHost> host;
    std::unique_ptr<ScriptRunner> runner;
};

}  // namespace

TEST_F(Runner, TapsReachTheDemoAndItsClipsPlay) {
    runner->runText("wait 3\ntap @main.jump_btn\nwait 2\ntap-at 320 1000\n");
    EXPECT_EQ(demo().taps(), 2);
    EXPECT_EQ(demo().part<rt::TextField>("count_text")->text(), "タップ 2");
    auto* hero = demo().part<rt::MovieClip>("hero_mc");
    EXPECT_EQ(hero->currentLabel(), "FRAME_JUMP");
    // A wait runs its own number of frames and a tap one more, so the script comes to 7.
    EXPECT_EQ(runner->framesRun(), 3 + 1 + 2 + 1);
}

TEST_F(Runner, PathsResolveByChildAndByDescendant) {
    EXPECT_EQ(runner->resolve("@main"), host->player().document());
    EXPECT_EQ(runner->resolve("@main.hero_mc.body_mc"), runner->resolve("@main..body_mc"));
    EXPECT_NE(runner->resolve("@main..body_mc"), nullptr);
    // One dot looks among direct children, two dots at any depth: body_mc sits inside hero_mc, so
    // the short form finds nothing here.
    EXPECT_EQ(runner->resolve("@main.body_mc"), nullptr);
    rt::AutomationRoots::instance().add("popup", [&](const std::string& arg) {
        return arg == "Hero" ? demo().getChildByName("hero_mc") : nullptr;
    });
    EXPECT_EQ(runner->resolve("@popup:Hero..body_mc"), runner->resolve("@main..body_mc"));
    EXPECT_EQ(runner->resolve("@popup:Other"), nullptr);
}

TEST_F(Runner, UntilExpectAndMarkWorkOnTheTrace) {
    // The second check also shows that a path must match whole, since "@main" is the beginning of
    // the dumped "@main.hero_mc". After the mark the same dump no longer counts.
    runner->runText(
        "dump @main.hero_mc\n"
        "expect dump path=@main.hero_mc\n"
        "expect-not dump path=@main\n"
        "mark\n"
        "expect-not dump\n"
        "tap @main.jump_btn\n"
        "until @main..yay max 2\n");
    EXPECT_NE(runner->resolve("@main..yay"), nullptr);
}

// A run that never marks (a monkey of a million ticks) must not keep every line it wrote;
// an expect that can no longer see the start of its window says so instead of guessing.
TEST_F(Runner, TheExpectWindowStaysBoundedWithoutAMark) {
    // Fifty lines more than fit, so n = 0 to 49 have dropped out. The line with n=3 is among them,
    // while the last one can still be found.
    const int written = int(rt::Trace::WINDOW_LIMIT) + 50;
    for (int i = 0; i < written; ++i) rt::trace("probe", {{"n", i}});
    EXPECT_EQ(rt::Trace::instance().window().size(), rt::Trace::WINDOW_LIMIT);
    runner->runText("expect probe n=" + std::to_string(written - 1) + "\n");
    EXPECT_NE(failure("expect probe n=3\n").find("put a mark nearer"), std::string::npos);
    EXPECT_NE(failure("expect-not probe n=3\n").find("put a mark nearer"), std::string::npos);
    runner->runText("mark\nexpect-not probe\n");
}

TEST_F(Runner, FailuresNameTheLineAndThePath) {
    // An unknown root fails a tap at once, but an until keeps trying for its ticks and then gives
    // the reason; a path without @ fails at once in both.
    struct Case { const char* script; const char* part; } cases[] = {
        {"wait 1\ntap @main.nothing\n", "t:2: path \"@main.nothing\" finds no object"},
        {"until @main..never max 3\n", "was not shown within 3 ticks"},
        {"expect sound op=play\n", "expected a trace line sound op=play"},
        {"until-trace native max 2\n", "no trace line native came within 2 ticks"},
        {"jump high\n", "unknown command \"jump\""},
        {"wait many\n", "not a whole number"},
        {"tap nowhere\n", "must start with @main"},
        {"tap @nowhere.x\n", "no root \"@nowhere\""},
        {"until nowhere max 3\n", "must start with @main"},
        {"until @nowhere.x max 3\n", "was not shown within 3 ticks (path \"@nowhere.x\": no root \"@nowhere\""},
        {"drop key @main.hero_mc\n", "no item panel"},
        {"monkey ten\n", "monkey: \"ten\" is not a whole number"},
        {"monkey 5 -1\n", "monkey seed: \"-1\" is not a whole number"},
        {"play-stage 0\n", "play-stage: the game has not loaded its data yet"},
        {"open-records\n", "open-records: the game has not loaded its data yet"},
    };
    for (auto& c : cases) {
        std::string msg = failure(c.script);
        EXPECT_NE(msg.find(c.part), std::string::npos) << c.script << " gave: " << msg;
    }
}

TEST_F(Runner, MaxFramesStopsARunaway) {
    ScriptRunner limited(host->player(), ScriptRunner::Options{{}, 10});
    EXPECT_THROW(limited.runText("wait 11\n"), ScriptError);
    EXPECT_EQ(limited.framesRun(), 10);
}

TEST_F(Runner, AnExitEndsTheScriptThere) {
    // The last tap names an object that does not exist, so the script would throw if anything
    // after the exit still ran.
    runner->runText("wait 2\nexit\nwait 5\ntap @main.no_such_thing\n");
    EXPECT_TRUE(runner->exited());
    EXPECT_EQ(runner->framesRun(), 3);  // the tick that delivered the exiting event
}

// The demo's jump button is the only listener: the monkey must find it, and a seed must
// give the same run each time.
TEST_F(Runner, TheMonkeyReachesListenersAndRepeatsItsRunForASeed) {
    auto taps = [&] {
        runner->runText("monkey 800 5\n");
        return demo().taps();
    };
    int first = taps();
    EXPECT_GT(first, 0);
    // Rebuilds the host and the runner by hand, so the second run starts from zero taps; gtest's
    // own TearDown later clears this second set.
    TearDown();
    SetUp();
    EXPECT_EQ(taps(), first);
    EXPECT_FALSE(host->player().pointerPressed());
}
