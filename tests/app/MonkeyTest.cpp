// Seeded random input through the whole game: the title, the select screen, the records
// scene and stages 0 to 7, each in a process of its own (under the sanitizers in CI). No
// run may crash, fail a command or leave a save that does not open again.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <sstream>

#include "IFPomlaStage.h"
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
constexpr int LAST_MONKEY_STAGE = 7;  // custom stage numbers 0..7
// Long enough for any scene change the monkey started to pass its curtain.
constexpr int SETTLE_TICKS = 120;

void writeText(const std::filesystem::path& p, const std::string& text) { std::ofstream(p) << text; }

bool registered(const std::string& cls) { return rt::ClassRegistry::instance().has(cls); }

// The select-order numbers of the custom stages, from the build's own tables.
Pro stageTables() {
    Pro pro(nullptr);
    pro.parseTables(Pro::readTables(rt::File(RunnerProcess::sourceDir())));
    return pro;
}

std::string monkeyScript(std::uint64_t seed) {
    std::ostringstream s;
    std::uint64_t part = seed * 100;
    auto monkey = [&](int ticks) { s << "monkey " << ticks << " " << part++ << "\nwait " << SETTLE_TICKS << "\n"; };
    s << "until @scene.logo_mc max 200\n";
    monkey(TITLE_TICKS);
    s << "to-scene TitleScene\nwait " << SETTLE_TICKS << "\ntap @scene.start_btn\nwait 30\n";
    monkey(SELECT_TICKS);
    if (registered("DataScene")) {
        s << "to-scene TitleScene\nwait " << SETTLE_TICKS << "\nopen-records\nwait 60\n";
        monkey(RECORDS_TICKS);
    } else {
        std::cout << "note: no records scene in this build; the monkey skips it\n";
    }
    Pro pro = stageTables();
    for (int custom = 0; custom <= LAST_MONKEY_STAGE; ++custom) {
        std::string cls = IFPomlaStage::stageClassName(custom);
        if (!registered(cls) || !registered("GameScene")) {
            std::cout << "note: " << cls << " is not in this build; the monkey skips it\n";
            continue;
        }
        s << "play-stage " << pro.transrateCustomToStageNo(custom) << "\nuntil @stage max 1200\n";
        monkey(STAGE_TICKS);
    }
    s << "echo monkey done\n";
    return s.str();
}

class Monkey : public ::testing::TestWithParam<std::uint64_t> {
protected:
    testsupport::TempFolder tmp;
};

}  // namespace

TEST_P(Monkey, PlaysThroughWithoutAFaultAndTheSaveOpensAfterwards) {
    auto script = tmp.path() / "monkey.play";
    writeText(script, monkeyScript(GetParam()));
    auto data = tmp.path() / "data";
    auto started = std::chrono::steady_clock::now();
    auto run = RunnerProcess::run(tmp.path() / "run", {"--data", data.string(), "--seed", std::to_string(GetParam()),
                                                      script.string()});
    auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::cout << "monkey seed " << GetParam() << ": " << seconds << " s\n";
    ASSERT_EQ(run.exitCode, 0) << "signal " << run.signal << "\n" << run.out << run.err;
    EXPECT_NE(run.out.find("monkey done"), std::string::npos) << run.out;
    EXPECT_EQ(run.err.find("runtime error"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;

    EXPECT_EQ(SaveFile::in(data).integrity(), "ok");
    auto again = tmp.path() / "again.play";
    writeText(again, "until @scene.logo_mc max 200\nwait 24\n");
    auto reopened = RunnerProcess::run(tmp.path() / "again", {"--data", data.string(), again.string()});
    EXPECT_EQ(reopened.exitCode, 0) << reopened.out << reopened.err;
}

INSTANTIATE_TEST_SUITE_P(Seeds, Monkey, ::testing::Values(1, 2, 3));
