/*
 * Checks the file layer on a temporary folder: path resolution, size and date, copying, free space
 * and the places of the storage and application folders. Most tests start from a folder object and
 * resolve relative names against it, which may not lead outside. Injected faults and folder
 * overrides are settings shared by the process, so the fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "storage/File.h"
#include "storage/FileError.h"
#include "ServiceTestSupport.h"

using namespace rt;
using testsupport::TempFolder;

namespace {

// Binary mode keeps the bytes as given, and the temporary stream is closed before the function
// returns.
void writeText(const File& f, const std::string& text) { std::ofstream(f.path(), std::ios::binary) << text; }

// A file that cannot be opened reads as an empty string.
std::string readText(const File& f) {
    std::ifstream in(f.path(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        // Copied into a string at once, because the setenv below may invalidate the pointer from
        // getenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value->c_str(), 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive this object; a string literal does.
    const char* name_;
    // Empty means the variable was not set at all, which the destructor restores by unsetting it
    // instead of setting it to "".
    std::optional<std::string> old_;
};

class FileTest : public ::testing::Test {
protected:
    void TearDown() override { File::resetSettings(); }
    TempFolder tmp;
    // Built from tmp, so it must stay declared after it.
    File dir{tmp.path()};
};

// An empty name stands for the folder itself and is allowed. "a/.." would end at the same place
// but is refused, as are absolute paths and other ways up.
TEST_F(FileTest, ResolvePathStaysInsideItsFolder) {
    struct Case { const char* rel; bool ok; } cases[] = {
        {"pomla2.db", true}, {"backup/pomla2.db", true}, {"./a/./b", true}, {"", true},
        {"/etc/passwd", false}, {"../x", false}, {"a/../../x", false}, {"a/..", false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.rel);
        if (!c.ok) {
            EXPECT_THROW(dir.resolvePath(c.rel), FileError);
            continue;
        }
        auto p = dir.resolvePath(c.rel).path();
        auto rel = p.lexically_relative(tmp.path());
        EXPECT_FALSE(rel.empty());
        // A path that left the folder would have ".." as its first component relative to it.
        EXPECT_NE(*rel.begin(), "..");
    }
}

TEST_F(FileTest, MissingFilesHaveNoSizeAndNoDate) {
    File missing = dir.resolvePath("none.db");
    EXPECT_FALSE(missing.exists());
    EXPECT_EQ(missing.size(), 0u);
    EXPECT_FALSE(missing.modificationTimeMs());
    File present = dir.resolvePath("five.bin");
    writeText(present, "12345");
    EXPECT_EQ(present.size(), 5u);
    ASSERT_TRUE(present.modificationTimeMs());
    // The bound tells milliseconds from seconds: a time in seconds would be about a thousand times
    // smaller and fail.
    EXPECT_GT(*present.modificationTimeMs(), 1.5e12);
}

TEST_F(FileTest, CopyReplacesOnlyWhenAllowedAndFailsCleanly) {
    File src = dir.resolvePath("src.db"), dest = dir.resolvePath("dest.db");
    writeText(src, "new contents");
    writeText(dest, "old");

    struct Case { const char* name; bool overwrite; bool injectFailure; bool srcMissing; bool throws; const char* after; } cases[] = {
        {"no overwrite over an existing file", false, false, false, true, "old"},
        {"injected copy failure", true, true, false, true, "old"},
        {"missing source", true, false, true, true, "old"},
        {"overwrite", true, false, false, false, "new contents"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The first field overrides the free space and stays unset here; the second makes the copy
        // fail.
        File::setFaults({std::nullopt, c.injectFailure});
        File from = c.srcMissing ? dir.resolvePath("absent.db") : src;
        if (c.throws) EXPECT_THROW(from.copyTo(dest, c.overwrite), FileError);
        else EXPECT_NO_THROW(from.copyTo(dest, c.overwrite));
        // A copy replaces the whole file or leaves it alone: after a failure the old contents must
        // still be there, even when overwriting was allowed.
        EXPECT_EQ(readText(dest), c.after);
        File::setFaults({});
    }
    File fresh = dir.resolvePath("fresh.db");
    src.copyTo(fresh, false);
    EXPECT_EQ(readText(fresh), "new contents");
}

TEST_F(FileTest, FreeSpaceIsRealUnlessInjected) {
    // The question must also be answered for a folder that has not been created yet.
    EXPECT_GT(dir.resolvePath("not/yet/made").spaceAvailable(), 0u);
    File::setFaults({49'999'999, false});
    EXPECT_EQ(dir.spaceAvailable(), 49'999'999u);
}

TEST_F(FileTest, StorageFolderFollowsDataOptionThenXdgThenHome) {
    std::string home = (tmp.path() / "home").string();
    // Points HOME into the temporary folder, since asking for the storage folder also creates it.
    ScopedEnv h("HOME", home);
    struct Case { std::optional<std::string> xdg; std::filesystem::path expected; } cases[] = {
        {(tmp.path() / "xdg").string(), tmp.path() / "xdg" / "piporakka"},
        {std::string("relative/ignored"), std::filesystem::path(home) / ".local/share/piporakka"},
        {std::nullopt, std::filesystem::path(home) / ".local/share/piporakka"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.expected);
        // Lives for one pass of the loop, so each case starts from the original variable. A
        // relative value is ignored and falls back to HOME.
        ScopedEnv x("XDG_DATA_HOME", c.xdg);
        File storage = File::applicationStorageDirectory();
        EXPECT_EQ(storage.path(), c.expected);
        EXPECT_TRUE(storage.isDirectory());
    }
    // An explicit folder wins over the environment and is used as given, without a "piporakka"
    // folder below it.
    File::setStorageFolder(tmp.path() / "data");
    EXPECT_EQ(File::applicationStorageDirectory().path(), tmp.path() / "data");
}

TEST_F(FileTest, AppFolderDefaultsToTheBuildsAssetsRoot) {
    EXPECT_TRUE(File::applicationDirectory().resolvePath("assets/app.xml").exists());
    File::setAppFolder(tmp.path());
    EXPECT_EQ(File::applicationDirectory().path(), tmp.path());
}

}  // namespace
