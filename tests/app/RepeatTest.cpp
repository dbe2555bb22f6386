// The README's promise: the same script, data and seed give the same trace, byte for byte.
// Requests go out at start-up and again at the loaders' retries; their answers must land on
// the same frames however fast the network and the workers happen to be.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <thread>

#include "AppCopy.h"
#include "LoopbackServer.h"
#include "RunnerProcess.h"
#include "ServiceTestSupport.h"

namespace {

// Through the title into the select screen, then long enough for two rounds of retries.
constexpr const char* SCRIPT =
    "until @scene.logo_mc max 200\nwait 30\ntap @scene.start_btn\nwait 30\ntap @scene..stage1\nwait 760\n";

// Runs the script twice on fresh save folders; the two traces.
std::pair<std::string, std::string> twoRuns(const testsupport::TempFolder& tmp, const AppCopy& app) {
    appcopy::writeText(tmp.path() / "repeat.play", SCRIPT);
    std::string traces[2];
    for (int i = 0; i < 2; ++i) {
        auto folder = tmp.path() / ("run" + std::to_string(i));
        auto trace = folder / "trace.jsonl";
        auto run = RunnerProcess::run(folder, {"--data", (folder / "data").string(), "--seed", "5", "--trace",
                                               trace.string(), (tmp.path() / "repeat.play").string()},
                                      std::chrono::minutes(3), app.dir());
        EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
        traces[i] = appcopy::readText(trace);
    }
    return {traces[0], traces[1]};
}

// The first line where two traces part, for the failure message.
std::string firstDifference(const std::string& a, const std::string& b) {
    std::size_t at = std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
    std::size_t from = a.rfind('\n', at);
    from = from == std::string::npos ? 0 : from + 1;
    return a.substr(from, a.find('\n', at) - from) + "\n  against\n" + b.substr(from, b.find('\n', at) - from);
}

}  // namespace

TEST(Repeat, WithoutAServerEveryRequestFailsOnTheSameFrames) {
    testsupport::TempFolder tmp;
    AppCopy app(tmp.path() / "app");
    auto [first, second] = twoRuns(tmp, app);
    EXPECT_NE(first.find(R"("op":"ioError")"), std::string::npos);
    EXPECT_TRUE(first == second) << firstDifference(first, second);
}

TEST(Repeat, ALoopbackServerThatAnswersAtItsOwnPaceChangesNothing) {
    std::mutex mutex;
    std::minstd_rand jitter(std::random_device{}());
    testsupport::LoopbackServer server([&](const std::string&) {
        int ms;
        {
            std::lock_guard lock(mutex);
            ms = int(jitter() % 120);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return testsupport::LoopbackServer::Reply{200, "ok=1"};
    });
    testsupport::TempFolder tmp;
    AppCopy app(tmp.path() / "app");
    std::string host = "127.0.0.1:" + std::to_string(server.port());
    app.updateSettings({{"domain", host}, {"push_domain", host}});
    auto [first, second] = twoRuns(tmp, app);
    EXPECT_NE(first.find(R"("op":"complete")"), std::string::npos);
    EXPECT_TRUE(first == second) << firstDifference(first, second);
}
