/*
 * Exercises named stores of values that are kept in memory and written to a JSON file by flush.
 * Each test points File at its own temporary folder, gets an object by name and works on its data.
 * forgetAll plays the part of a restart: it drops the objects held in memory, so the next getLocal
 * has to read the file. Where tracing matters, a capture of "so" lines is opened just before the
 * step whose lines are counted.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "storage/File.h"
#include "storage/SharedObject.h"
#include "ServiceTestSupport.h"

using namespace rt;
using testsupport::TempFolder;
using testsupport::TraceCapture;

namespace {

class SharedObjectTest : public ::testing::Test {
protected:
    void SetUp() override { File::setStorageFolder(folder.path()); }
    // Held objects and the folder setting outlive a test, so both are dropped here; otherwise a
    // later getLocal of the same name could return an object whose file lay in a deleted folder.
    void TearDown() override {
        SharedObject::forgetAll();
        File::resetSettings();
    }
    // Puts bytes where getLocal(name) will look, without going through SharedObject. The stream is
    // a temporary, closed at the end of the statement, so the file is complete on return.
    void writeRaw(const std::string& name, const std::string& bytes) {
        std::ofstream(folder.path() / (name + ".json"), std::ios::binary) << bytes;
    }
    // As a member it is created before SetUp and deleted after TearDown, so the folder exists as
    // long as File points to it.
    TempFolder folder;
};

TEST_F(SharedObjectTest, DataSurvivesARestartAndEveryFlushIsTraced) {
    TraceCapture so("so");
    auto first = SharedObject::getLocal("quarno_anke");
    EXPECT_EQ(SharedObject::getLocal("quarno_anke"), first);
    // `data` shares its contents with the object: what is set through it is what flush writes.
    Value data = first->data();
    data.set("anke", Value(1));
    data.set("tip", Value("3"));
    data.set("ngArray", Value::makeArray({Value("a"), Value("b")}));
    ASSERT_TRUE(first->flush());

    SharedObject::forgetAll();
    auto again = SharedObject::getLocal("quarno_anke");
    // `first` is still held here, so the new object cannot have the same address by chance.
    EXPECT_NE(again, first);
    EXPECT_EQ(again->data().get("anke").toInt(), 1);
    EXPECT_EQ(again->data().get("tip").str(), "3");
    EXPECT_EQ(again->data().get("ngArray").toString(), "a,b");

    // Just one line, from the flush. Reading an intact file back writes none.
    ASSERT_EQ(so.lines().size(), 1u);
    EXPECT_EQ(so.lines()[0]["name"], "quarno_anke");
    EXPECT_EQ(so.lines()[0]["data"].dump(), R"({"anke":1,"tip":"3","ngArray":["a","b"]})");
}

TEST_F(SharedObjectTest, ADamagedFileReadsAsEmptyAndIsTraced) {
    // Cut-off JSON, two valid texts that are no object, stray bytes and an empty file: all count
    // as damaged.
    const char* damaged[] = {"{\"anke\":", "[1,2,3]", "\"text\"", "\x01\x02\xff garbage", ""};
    for (const char* bytes : damaged) {
        SCOPED_TRACE(bytes);
        writeRaw("store", bytes);
        TraceCapture so("so");
        auto obj = SharedObject::getLocal("store");
        EXPECT_TRUE(obj->data().isObject());
        EXPECT_TRUE(obj->data().object().members.empty());
        ASSERT_EQ(so.lines().size(), 1u);
        EXPECT_TRUE(so.lines()[0].contains("error"));

        obj->data().set("first_launch", Value(1));
        EXPECT_TRUE(obj->flush());
        // Without this the next getLocal would return the object in memory and prove nothing about
        // the file; the second call, below, lets the next case read its own raw bytes.
        SharedObject::forgetAll();
        EXPECT_EQ(SharedObject::getLocal("store")->data().get("first_launch").toInt(), 1);
        SharedObject::forgetAll();
    }
}

TEST_F(SharedObjectTest, NamesNeverLeaveTheStorageFolder) {
    const char* names[] = {"../escape", "..", "a/b", "/etc/passwd", "dir\\name", ".hidden", "100%"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        auto obj = SharedObject::getLocal(name);
        EXPECT_EQ(obj->file().parent_path(), folder.path());
        obj->data().set("k", Value(name));
        ASSERT_TRUE(obj->flush());
        EXPECT_TRUE(std::filesystem::is_regular_file(obj->file()));
    }
    SharedObject::forgetAll();
    // Read only after all names were written: each giving back its own name shows that no two of
    // them share a file.
    for (const char* name : names) EXPECT_EQ(SharedObject::getLocal(name)->data().get("k").str(), name);
    // Where "../escape" would have landed if the name had been used as a path.
    EXPECT_FALSE(std::filesystem::exists(folder.path().parent_path() / "escape.json"));
    EXPECT_THROW(SharedObject::getLocal(""), std::invalid_argument);
    EXPECT_THROW(SharedObject::getLocal(std::string(65, 'x')), std::invalid_argument);
}

TEST_F(SharedObjectTest, AFailedFlushReportsFalseAndKeepsTheData) {
    auto obj = SharedObject::getLocal("blocked");
    std::filesystem::create_directory(obj->file());  // nothing can be renamed over a folder
    obj->data().set("k", Value(2));
    // Opened after getLocal, so the one line counted below comes from the flush.
    TraceCapture so("so");
    EXPECT_FALSE(obj->flush());
    ASSERT_EQ(so.lines().size(), 1u);
    EXPECT_TRUE(so.lines()[0].contains("error"));
    EXPECT_EQ(obj->data().get("k").toInt(), 2);
    std::size_t leftovers = 0;
    // Each comparison adds 1 for an entry other than the blocking folder.
    for (auto& e : std::filesystem::directory_iterator(folder.path())) leftovers += e.path() != obj->file();
    EXPECT_EQ(leftovers, 0u) << "the temporary file was not removed";
}

TEST_F(SharedObjectTest, ClearRemovesTheFile) {
    auto obj = SharedObject::getLocal("gone");
    obj->data().set("k", Value(1));
    ASSERT_TRUE(obj->flush());
    obj->clear();
    // The file is gone at once, with no flush needed.
    EXPECT_FALSE(std::filesystem::exists(obj->file()));
    SharedObject::forgetAll();
    EXPECT_TRUE(SharedObject::getLocal("gone")->data().object().members.empty());
}

}  // namespace
