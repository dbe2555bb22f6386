/*
 * Exercises the SQLite wrapper against real database files in a temporary folder. The fixture
 * supplies the path, a store with one table, and row(), which builds the named parameters that the
 * insert statements bind. The tests cover opening, value conversion, repeated runs of a prepared
 * statement, rollback, and the sorting of errors into storage failures and others.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sqlite3.h>

#include "storage/SqlConnection.h"
#include "storage/SqlError.h"
#include "ServiceTestSupport.h"

using namespace rt;
using testsupport::TempFolder;
using Mode = SqlConnection::Mode;

namespace {

class SqlTest : public ::testing::Test {
protected:
    std::filesystem::path db() const { return tmp.path() / "pomla2.db"; }
    // IF NOT EXISTS lets this run again on the same file. The TEXT type of the value column turns
    // stored numbers into text, which later checks rely on.
    SqlConnection makeStore() const {
        SqlConnection c(db(), Mode::ReadWriteCreate);
        c.exec("CREATE TABLE IF NOT EXISTS etc_data_pomla2 (key TEXT NOT NULL PRIMARY KEY ASC, value TEXT, type TEXT)");
        return c;
    }
    // The property names match the parameter names without their : or @, so one row serves both
    // spellings.
    static Value row(const char* key, Value value, const char* type) {
        Value o = Value::makeObject();
        o.set("key", Value(key));
        o.set("value", std::move(value));
        o.set("type", Value(type));
        return o;
    }
    TempFolder tmp;
};

// SQLite itself opens a file lazily and reports such damage only at the first read, so a failure
// here means the constructor has already touched the contents.
TEST_F(SqlTest, AFileThatIsNoDatabaseFailsAtOpen) {
    std::string garbage(4096, 'x');
    // The explicit 16 keeps the zero byte that ends the file signature. These bytes pass the
    // signature check and fail on the header fields behind it.
    std::string badHeader = std::string("SQLite format 3\0", 16) + std::string(4080, '\xee');
    struct Case { const char* name; const std::string* bytes; Mode mode; } cases[] = {
        {"text, read-only", &garbage, Mode::ReadOnly},
        {"text, read-write", &garbage, Mode::ReadWrite},
        {"text, create", &garbage, Mode::ReadWriteCreate},
        {"broken header, read-only", &badHeader, Mode::ReadOnly},
        {"broken header, create", &badHeader, Mode::ReadWriteCreate},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(db(), std::ios::binary | std::ios::trunc) << *c.bytes;
        try {
            SqlConnection conn(db(), c.mode);
            ADD_FAILURE() << "opened a damaged file";
        } catch (const SqlError& e) {
            EXPECT_TRUE(e.primaryCode() == SQLITE_NOTADB || e.primaryCode() == SQLITE_CORRUPT) << e.fullText();
            EXPECT_FALSE(e.isStorageFailure());
            EXPECT_EQ(e.operation().rfind("open ", 0), 0u);
            EXPECT_NE(e.fullText().find(e.message()), std::string::npos);
        }
    }
}

// The order matters: the two failing opens come first so that the exists check can show they left
// no file, and the last read-only open succeeds because the one before it made the file.
TEST_F(SqlTest, OpenModesDecideWhetherAMissingFileIsMade) {
    EXPECT_THROW(SqlConnection(db(), Mode::ReadOnly), SqlError);
    EXPECT_THROW(SqlConnection(db(), Mode::ReadWrite), SqlError);
    EXPECT_FALSE(std::filesystem::exists(db()));
    EXPECT_NO_THROW(SqlConnection(db(), Mode::ReadWriteCreate));
    EXPECT_NO_THROW(SqlConnection(db(), Mode::ReadOnly));
}

TEST_F(SqlTest, ColumnsComeBackAsTheirValueKinds) {
    SqlConnection c(db(), Mode::ReadWriteCreate);
    // Int stops at 32 bits: 2147483648 is 2^31, one past the largest, and becomes Number, while
    // -2147483648 still fits.
    struct Case { const char* expr; ValueKind kind; const char* text; } cases[] = {
        {"7", ValueKind::Int, "7"},
        {"2147483648", ValueKind::Number, "2147483648"},
        {"-2147483648", ValueKind::Int, "-2147483648"},
        {"1.5", ValueKind::Number, "1.5"},
        {"'1'", ValueKind::String, "1"},
        {"'かな'", ValueKind::String, "かな"},
        {"NULL", ValueKind::Null, "null"},
        {"x'0102'", ValueKind::Bytes, "\x01\x02"},
    };
    for (auto& c2 : cases) {
        SCOPED_TRACE(c2.expr);
        auto rows = c.query(std::string("SELECT ") + c2.expr + " AS v");
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].get("v").kind(), c2.kind);
        EXPECT_EQ(rows[0].get("v").toString(), c2.text);
    }
}

TEST_F(SqlTest, OneStatementRunsManyTimesWithNamedOrPositionalParameters) {
    SqlConnection c = makeStore();
    struct Case { const char* sql; } inserts[] = {
        {"INSERT OR REPLACE INTO etc_data_pomla2 (key, value, type) VALUES (:key, :value, :type)"},
        {"INSERT OR REPLACE INTO etc_data_pomla2 (key, value, type) VALUES (@key, @value, @type)"},
    };
    for (auto& ins : inserts) {
        SCOPED_TRACE(ins.sql);
        c.exec("DELETE FROM etc_data_pomla2");
        SqlStatement st = c.prepare(ins.sql);
        st.run(row("install", Value(1), "int"));
        st.run(row("pushFlg", Value(2.0), "Number"));
        st.run(row("lastAppData", Value("abc"), "String"));
        st.run(row("install", Value(3), "int"));  // replaces the first
        auto rows = c.query("SELECT key, value FROM etc_data_pomla2 ORDER BY key");
        // Four runs leave three rows. Sorted by key they are install, lastAppData and pushFlg, so
        // index 2 holds what was bound as 2.0.
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0].get("key").str(), "install");
        EXPECT_EQ(rows[0].get("value").str(), "3");  // a text column keeps plain values as text
        EXPECT_EQ(rows[2].get("value").str(), "2");   // a whole Number is stored without ".0"
    }
    auto byPosition = c.query("SELECT value FROM etc_data_pomla2 WHERE key = ? AND type = ?",
                              Value::makeArray({Value("lastAppData"), Value("String")}));
    ASSERT_EQ(byPosition.size(), 1u);
    EXPECT_EQ(byPosition[0].get("value").str(), "abc");

    // Three wrong bindings for one parameter: a name the statement doesn't have, more values than
    // parameters, and an array where a plain value is needed. The last is expected as
    // std::invalid_argument.
    SqlStatement st = c.prepare("SELECT :key AS k");
    Value wrongName = Value::makeObject();
    wrongName.set("nope", Value(1));
    EXPECT_THROW(st.run(wrongName), SqlError);
    EXPECT_THROW(st.run(Value::makeArray({Value(1), Value(2)})), SqlError);
    Value nested = Value::makeObject();
    nested.set("key", Value::makeArray());
    EXPECT_THROW(st.run(nested), std::invalid_argument);
}

TEST_F(SqlTest, AFailedTransactionRollsBack) {
    SqlConnection writer = makeStore();
    // A separate connection sees committed rows only, so it can tell whether the writer's rows
    // were really kept.
    SqlConnection reader(db(), Mode::ReadOnly);
    SqlStatement insert = writer.prepare("INSERT INTO etc_data_pomla2 (key, value, type) VALUES (:key, :value, :type)");
    try {
        writer.transaction([&] {
            insert.run(row("a", Value("1"), "String"));
            insert.run(row("b", Value("2"), "String"));
            insert.run(row("a", Value("3"), "String"));  // the key is taken
        });
        ADD_FAILURE() << "the duplicate key was accepted";
    } catch (const SqlError& e) {
        EXPECT_EQ(e.primaryCode(), SQLITE_CONSTRAINT);
        EXPECT_FALSE(e.isStorageFailure());
    }
    // The exception must not leave the transaction open, as SQLite refuses a BEGIN inside another.
    // The insert statement runs again below, so it also has to survive its own failed run.
    EXPECT_FALSE(writer.inTransaction());
    EXPECT_TRUE(reader.query("SELECT * FROM etc_data_pomla2").empty());

    writer.transaction([&] { insert.run(row("c", Value("4"), "String")); });
    EXPECT_EQ(reader.query("SELECT * FROM etc_data_pomla2").size(), 1u);
}

TEST_F(SqlTest, AFullDiskIsAStorageFailureAndOtherErrorsAreNot) {
    SqlConnection writer = makeStore();
    writer.exec("CREATE TABLE big (b BLOB)");
    SqlConnection reader(db(), Mode::ReadOnly);
    // Set after both tables exist, so creating them isn't limited. With 4096-byte pages, 8 pages
    // hold 32768 bytes and the 100000-byte blob can't fit.
    writer.exec("PRAGMA max_page_count = 8");  // what a full volume looks like to SQLite
    struct Case { const char* name; std::function<void()> run; bool storage; int primary; } cases[] = {
        {"full", [&] { writer.transaction([&] { writer.query("INSERT INTO big VALUES (zeroblob(100000))"); }); }, true, SQLITE_FULL},
        {"read-only", [&] { reader.exec("DELETE FROM etc_data_pomla2"); }, false, SQLITE_READONLY},
        {"syntax", [&] { writer.prepare("SELEC 1"); }, false, SQLITE_ERROR},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.run();
            ADD_FAILURE() << "no error";
        } catch (const SqlError& e) {
            EXPECT_EQ(e.primaryCode(), c.primary) << e.fullText();
            EXPECT_EQ(e.isStorageFailure(), c.storage);
        }
        // SQLite may end the transaction by itself when the database is full; either way none may
        // be left open for the next case.
        EXPECT_FALSE(writer.inTransaction());
    }
    // These are extended result codes with SQLITE_IOERR in the low byte: SQLITE_IOERR_WRITE is
    // 778, and 778 & 255 is 10.
    EXPECT_TRUE(SqlError::isStorageFailureCode(SQLITE_IOERR_WRITE));
    EXPECT_TRUE(SqlError::isStorageFailureCode(SQLITE_IOERR_FSYNC));
}

}  // namespace
