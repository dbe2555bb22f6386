// Bad arguments of both front ends: a message that names the option and exit status 2,
// before anything starts (no window, no save folder touched).
#include <gtest/gtest.h>

#include <fstream>

#include "RunnerProcess.h"
#include "ServiceTestSupport.h"

namespace fs = std::filesystem;

// Each case starts a real process of one of the two programs and looks at its exit status and its
// error output, so the checks cover argument handling as a caller meets it.
TEST(Usage, BadArgumentsFailWithAMessageAndStatus2) {
    testsupport::TempFolder tmp;
    // A valid script, so that the option is the one thing wrong in the cases that pass it. The
    // text file stands where a folder is expected, and the temporary folder where a file is.
    fs::path script = tmp.path() / "ok.play", file = tmp.path() / "file.txt";
    std::ofstream(script) << "wait 1\n";
    std::ofstream(file) << "x";
    const std::string folder = tmp.path().string();
    // `mustSay` need only be a part of the error output. The seed of twenty nines is above
    // 18446744073709551615, the largest 64-bit number, so it tests overflow and not spelling.
    struct Case {
        bool desktop;
        std::vector<std::string> args;
        std::string mustSay;
    } cases[] = {
        {true, {"--frames", "abc"}, "--frames"},
        {true, {"--frames", "-5"}, "--frames"},
        {true, {"--frames"}, "--frames needs a value"},
        {true, {"--size", "450x788junk"}, "--size"},
        {true, {"--profile", "amiga"}, "--profile"},
        {true, {"--data", file.string()}, "is not a folder"},
        {false, {folder}, "is a folder"},
        {false, {(tmp.path() / "nowhere.play").string()}, "cannot be read"},
        {false, {"--max-frames", "12abc", script.string()}, "--max-frames"},
        {false, {"--seed", "-1", script.string()}, "--seed"},
        {false, {"--seed", "99999999999999999999", script.string()}, "--seed"},
        {false, {"--profile", "", script.string()}, "--profile"},
        {false, {"--data", file.string(), script.string()}, "is not a folder"},
        {false, {"--trace", folder, script.string()}, "--trace"},
        {false, {"--shots"}, "--shots needs a value"},
        {false, {}, "no script given"},
    };
    int n = 0;
    for (const Case& c : cases) {
        std::string shown = c.desktop ? "piporakka" : "piporakka-run";
        for (const auto& a : c.args) shown += " " + a;
        SCOPED_TRACE(shown);
        // The counter gives each process an output folder of its own. A program that accepted its
        // arguments and kept running would be killed after 60 seconds and report -1, not 2.
        auto run = RunnerProcess(tmp.path() / ("run" + std::to_string(n++)), c.args, {},
                                 c.desktop ? RunnerProcess::desktopBinary() : RunnerProcess::binary())
                       .wait(std::chrono::seconds(60));
        EXPECT_EQ(run.exitCode, 2) << "signal " << run.signal << "\n" << run.err;
        EXPECT_NE(run.err.find(c.mustSay), std::string::npos) << run.err;
    }
}
