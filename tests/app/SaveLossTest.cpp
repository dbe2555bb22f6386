// A save file that is gone when the game starts (deleted, or left empty) while its backup
// holds the progress: the game starts on the backup's progress and keeps the backup.
#include <gtest/gtest.h>

#include <fstream>

#include "RunnerProcess.h"
#include "SaveFile.h"
#include "ServiceTestSupport.h"

namespace {

namespace fs = std::filesystem;

TEST(SaveLoss, ALostSaveFileStartsOnTheProgressItsBackupHolds) {
    testsupport::TempFolder tmp;
    auto start = tmp.path() / "start.play";
    std::ofstream(start) << "until @scene.logo_mc max 200\nwait 24\nexit\n";
    auto run = [&](const std::string& name, const fs::path& data, const fs::path& script) {
        auto result = RunnerProcess::run(tmp.path() / name, {"--data", data.string(), script.string()});
        EXPECT_EQ(result.exitCode, 0) << name << "\n" << result.out << result.err;
    };
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty" : "deleted");
        auto data = tmp.path() / (empty ? "empty" : "deleted");
        run("clear", data, RunnerProcess::sourceDir() / "tests/app/clear-once.play");
        // The next start copies the save with its clear to the backup.
        run("backup", data, start);
        SaveFile backup(data / "pomla2DB_BACKUP.db");
        ASSERT_EQ(backup.value("_stageClearNum"), "1");

        fs::remove(data / "pomla2DB.db");
        if (empty) std::ofstream(data / "pomla2DB.db");
        run("again", data, start);
        EXPECT_EQ(SaveFile::in(data).value("_stageClearNum"), "1");
        EXPECT_EQ(backup.value("_stageClearNum"), "1");
    }
}

}  // namespace
