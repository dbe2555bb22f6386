// A runner that saves over and over is killed with SIGKILL at random points of its run (a
// seeded series). Afterwards the database must be sound, every save that had committed
// before the kill must still be there, and the game must start on it again.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <vector>

#include "RunnerProcess.h"
#include "SaveFile.h"
#include "ServiceTestSupport.h"

namespace {

constexpr int KILLS = 24;
constexpr std::uint64_t SERIES_SEED = 20261227;
// Every how many kills the game is started again on what the kill left.
constexpr int RESTART_EVERY = 6;

// "committed KEY VALUE" lines, in order.
using Commits = std::vector<std::pair<std::string, std::string>>;

Commits commitsIn(const std::string& text, const std::string& prefix) {
    Commits out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string first, marker, key, value;
        if (!prefix.empty()) words >> first;
        words >> marker >> key >> value;
        if ((prefix.empty() || first == prefix) && marker == "committed" && !key.empty()) out.emplace_back(key, value);
    }
    return out;
}

std::string readText(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// For each key: after the last commit the run reported, the file may hold that value or one
// that a later save of the script writes (it may have committed too), nothing older.
void expectCommitsKept(const SaveFile& save, const Commits& reported, const Commits& script, int kill) {
    std::map<std::string, std::size_t> lastReported;
    for (std::size_t i = 0; i < reported.size(); ++i) lastReported[reported[i].first] = i;
    for (const auto& [key, index] : lastReported) {
        auto held = save.value(key);
        ASSERT_TRUE(held) << "kill " << kill << ": the committed " << key << " is gone";
        bool allowed = false;
        for (std::size_t i = index; i < script.size(); ++i)
            allowed = allowed || (script[i].first == key && script[i].second == *held);
        EXPECT_TRUE(allowed) << "kill " << kill << ": " << key << " holds " << *held << " after commit " << index
                             << " wrote " << reported[index].second;
    }
}

class SaveKill : public ::testing::Test {
protected:
    std::filesystem::path script = RunnerProcess::sourceDir() / "tests/app/saves.play";
    testsupport::TempFolder tmp;
};

}  // namespace

TEST_F(SaveKill, AKilledRunLeavesASoundSaveWithEveryCommittedWrite) {
    Commits scripted = commitsIn(readText(script), "echo");
    ASSERT_FALSE(scripted.empty());

    // A whole run first: how long the window for the kills is, and that the script works.
    auto started = std::chrono::steady_clock::now();
    auto whole = RunnerProcess::run(tmp.path() / "whole", {"--data", (tmp.path() / "whole-data").string(), script.string()});
    auto span = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    ASSERT_EQ(whole.exitCode, 0) << whole.out << whole.err;
    ASSERT_EQ(commitsIn(whole.out, ""), scripted);

    auto restart = tmp.path() / "restart.play";
    std::ofstream(restart) << "until @scene.logo_mc max 200\nwait 24\n";

    std::mt19937_64 rng(SERIES_SEED);
    std::uniform_int_distribution<std::int64_t> when(0, span.count());
    for (int kill = 0; kill < KILLS; ++kill) {
        auto folder = tmp.path() / ("kill" + std::to_string(kill));
        auto data = folder / "data";
        auto run = RunnerProcess(folder, {"--data", data.string(), script.string()})
                       .killAfter(std::chrono::microseconds(when(rng)));
        Commits reported = commitsIn(run.out, "");
        SaveFile save = SaveFile::in(data);
        if (!save.exists()) {
            EXPECT_TRUE(reported.empty()) << "kill " << kill << ": commits reported, no database";
            continue;
        }
        ASSERT_EQ(save.integrity(), "ok") << "kill " << kill;
        expectCommitsKept(save, reported, scripted, kill);
        if (kill % RESTART_EVERY != 0) continue;
        auto again = RunnerProcess::run(folder / "again", {"--data", data.string(), restart.string()});
        EXPECT_EQ(again.exitCode, 0) << "kill " << kill << ": the game does not run on what the kill left\n"
                                     << again.out << again.err;
    }
}
