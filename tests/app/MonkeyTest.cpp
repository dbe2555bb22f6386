// Seeded random input through the whole game: the title, the select screen, the records
// scene and every stage of the build, each in a process of its own (under the sanitizers in CI), on each
// device profile in turn. No run may crash, fail a command, leave a save that does not open
// again or report anything at exit.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>
#include <vector>

#include "pomlastage/IFPomlaStage.h"
#include "RunnerProcess.h"
#include "SaveFile.h"
#include "ServiceTestSupport.h"
#include "display/ClassRegistry.h"
#include "lib/Pro.h"
#include "storage/File.h"

namespace {

// Ticks per part: about 20,000 a seed with every stage in the build.
constexpr int TITLE_TICKS = 2000;
constexpr int SELECT_TICKS = 3000;
constexpr int RECORDS_TICKS = 2000;
constexpr int STAGE_TICKS = 1600;
constexpr int LAST_MONKEY_STAGE = 30;  // every custom stage number; those not in the build are skipped
// Long enough for any scene change the monkey started to pass its curtain before the part
// ends.
constexpr int SETTLE_TICKS = 120;

void writeText(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

bool registered(const std::string& cls) { return rt::ClassRegistry::instance().has(cls); }

// The select-order numbers of the custom stages, from the build's own tables.
Pro stageTables() {
    Pro pro(nullptr);
    pro.parseTables(Pro::readTables(rt::File(RunnerProcess::sourceDir())));
    return pro;
}

// One part of the run: a fresh start of the game on the run's save folder, the way to the
// screen, then the monkey there.
struct Part {
    std::string name;
    std::string script;
};

std::vector<Part> monkeyParts(std::uint64_t seed) {
    std::vector<Part> parts;
    auto add = [&](const std::string& name, const std::string& way, int ticks) {
        std::ostringstream s;
        s << "until @scene.logo_mc max 200\n" << way << "monkey " << ticks << " " << seed * 100 + parts.size()
          << "\nwait " << SETTLE_TICKS << "\necho part done\n";
        parts.push_back({name, s.str()});
    };
    add("title", "", TITLE_TICKS);
    add("select", "wait 30\ntap @scene.start_btn\nwait 30\n", SELECT_TICKS);
    if (registered("DataScene")) add("records", "wait 30\nopen-records\nwait 60\n", RECORDS_TICKS);
    else std::cout << "note: no records scene in this build; the monkey skips it\n";
    Pro pro = stageTables();
    for (int custom = 0; custom <= LAST_MONKEY_STAGE; ++custom) {
        std::string cls = IFPomlaStage::stageClassName(custom);
        if (!registered(cls) || !registered("GameScene")) {
            std::cout << "note: " << cls << " is not in this build; the monkey skips it\n";
            continue;
        }
        add("stage " + std::to_string(custom),
            "play-stage " + std::to_string(pro.transrateCustomToStageNo(custom)) + "\nwait 100\nuntil @stage max 1200\n", STAGE_TICKS);
    }
    return parts;
}

// The stage class a run stopped on because the build lacks it, or "".
std::string missingStage(const std::string& err) {
    const std::string prefix = std::string("class \"") + IFPomlaStage::CLASS_PREFIX;
    auto at = err.find(prefix);
    if (at == std::string::npos || err.find("\" is not registered", at) == std::string::npos) return "";
    auto end = err.find('"', at + 7);
    std::string cls = err.substr(at + 7, end - at - 7);
    return registered(cls) ? "" : cls;
}

struct Run {
    std::uint64_t seed;
    const char* profile;
};

class Monkey : public ::testing::TestWithParam<Run> {
protected:
    testsupport::TempFolder tmp;
};

}  // namespace

TEST_P(Monkey, PlaysThroughWithoutAFaultAndTheSaveOpensAfterwards) {
    auto data = tmp.path() / "data";
    auto started = std::chrono::steady_clock::now();
    int n = 0;
    const auto [seed, profile] = GetParam();
    for (const Part& part : monkeyParts(seed)) {
        SCOPED_TRACE(part.name);
        auto folder = tmp.path() / ("part" + std::to_string(n++));
        std::filesystem::create_directories(folder);
        writeText(folder / "monkey.play", part.script);
        auto run = RunnerProcess::run(folder / "run", {"--data", data.string(), "--seed", std::to_string(seed),
                                                      "--profile", profile, (folder / "monkey.play").string()});
        EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
        // A select button of this build can lead to a stage whose class has not landed yet;
        // that stops the game there. Said, and the next part goes on.
        if (std::string missing = missingStage(run.err); run.exitCode != 0 && !missing.empty()) {
            std::cout << "note: in the " << part.name << " part the monkey reached " << missing
                      << ", which is not in this build yet\n";
        } else {
            EXPECT_EQ(run.exitCode, 0) << "signal " << run.signal << "\n" << run.out << run.err;
            EXPECT_NE(run.out.find("part done"), std::string::npos) << run.out;
        }
        // Each part starts on what the one before left: the save must open every time.
        ASSERT_EQ(SaveFile::in(data).integrity(), "ok");
    }
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "monkey seed " << seed << " on " << profile << ": " << seconds << " s\n";
    auto again = tmp.path() / "again.play";
    writeText(again, "until @scene.logo_mc max 200\nwait 24\n");
    auto reopened = RunnerProcess::run(tmp.path() / "again", {"--data", data.string(), "--profile", profile, again.string()});
    EXPECT_EQ(reopened.exitCode, 0) << reopened.out << reopened.err;
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey,
                         ::testing::Values(Run{1, "windows"}, Run{2, "ios"}, Run{3, "android"}, Run{4, "windows"},
                                           Run{5, "ios"}, Run{6, "android"}),
                         [](const auto& info) { return "seed" + std::to_string(info.param.seed) + "_" + info.param.profile; });
