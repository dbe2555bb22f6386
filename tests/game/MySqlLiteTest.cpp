// The key/value store: what a row holds for every type code and what comes back after a
// restart, which keys a flush writes, and what a failing flush leaves behind.
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "app/Main.h"
#include "ServiceTestSupport.h"
#include "TestSupport.h"
#include "device/Capabilities.h"
#include "device/NativeApplication.h"
#include "display/TextField.h"
#include "storage/File.h"
#include "storage/SqlConnection.h"
#include "system/MySqlLite.h"
#include "system/OneSQL.h"

namespace {

using rt::Value;
using rt::VectorElem;

// Builds a one-level vector from the given items; the element type is stored with the vector, so
// an Int vector of 1 and a Number vector of 1 count as different values.
Value vec(VectorElem elem, std::vector<Value> items) { return Value::makeVector(elem, std::move(items)); }
// Turns each inner list into a vector of its own and wraps them in an outer vector of the same
// element type, made with the extra true argument that vec leaves out. For example {{1, 0}, {0}}
// becomes an outer vector with two rows, of two items and one item.
Value rows(VectorElem elem, std::vector<std::vector<Value>> rs) {
    std::vector<Value> out;
    for (auto& r : rs) out.push_back(vec(elem, std::move(r)));
    return Value::makeVector(elem, std::move(out), true);
}
Value arr(std::vector<Value> items) { return Value::makeArray(std::move(items)); }

// The stores, the file settings, the device profile and the application object are reached through
// static calls, so they outlive a single test. The fixture therefore resets them both before and
// after each test.
class MySqlLiteTest : public rt::test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // Stores left from before are dropped before the folders change, so the first open of the
        // test reads the new storage folder.
        MySqlLite::forgetAll();
        rt::File::resetSettings();
        rt::Capabilities::reset();
        rt::NativeApplication::reset();
        rt::File::setStorageFolder(storage.path());
        rt::File::setAppFolder(app.path());
        // A start checks the free space and refuses anything under 50,000,000 bytes, so the tests
        // run with a fixed billion instead of what the machine's disk has left.
        rt::File::setFaults({.freeSpace = 1'000'000'000});
        // The error page is added to this document, so it has to be in place before a store is
        // opened.
        main = std::make_shared<Main>(Main::Bare{});
        player->setDocument(main);
    }
    void TearDown() override {
        // The temporary folders are members and go only when the fixture is destroyed, after
        // TearDown, so the stores are let go while their files still exist.
        MySqlLite::forgetAll();
        rt::File::resetSettings();
        rt::Capabilities::reset();
        rt::NativeApplication::reset();
        main.reset();
        PlayerTest::TearDown();
    }

    std::shared_ptr<MySqlLite> open(const std::string& name = "pomla2") { return MySqlLite::getLocal(name); }
    // Plays an application restart: with the stores forgotten, getLocal has to load from the file
    // again. A pointer taken earlier still refers to the old store object, so callers assign the
    // result over it.
    std::shared_ptr<MySqlLite> restart(const std::string& name = "pomla2") {
        MySqlLite::forgetAll();
        return open(name);
    }
    // The database is named after the first store opened in a run, so this path is right only
    // while pomla2 is opened first.
    std::filesystem::path dbPath() const { return storage.path() / "pomla2DB.db"; }

    // The row of a key as the file holds it: value and type, or nothing.
    std::optional<std::pair<Value, std::string>> row(const std::string& key, const std::string& store = "pomla2") {
        // A separate read-only connection sees just what has been committed, so the tests judge
        // the file and not the store's memory.
        rt::SqlConnection c(dbPath(), rt::SqlConnection::Mode::ReadOnly);
        // The key is bound as a parameter, but a table name cannot be, so the store name is joined
        // into the statement and must be a plain identifier.
        auto found = c.query("SELECT value, type FROM etc_data_" + store + " WHERE key = ?", Value::makeArray({key}));
        // No row and a row with an empty text are different results: the first gives nothing, the
        // second a pair holding "".
        if (found.empty()) return std::nullopt;
        return std::make_pair(found[0].get("value"), found[0].get("type").toString());
    }

    testsupport::TempFolder storage, app;
    std::shared_ptr<Main> main;
};

// The cases share one store and one flush, then one restart. The rows are checked first, and the
// loaded values afterwards, so a failure shows whether writing or reading went wrong.
TEST_F(MySqlLiteTest, EveryTypeCodeIsWrittenAsItsTextAndReadBackAfterARestart) {
    const double nan = std::nan("");
    struct Case {
        const char* key;
        Value value;
        // P stands for a single value, A for an array, AA for an array that holds arrays. V marks
        // a vector and VV a vector of vectors, followed by the element type: I, S, B, N or UI.
        const char* code;
        // In a one-level list each element ends with a line feed, so an empty array is "" while an
        // array of one empty text is "\n". In a nested list each item ends with a tab and each row
        // with a line feed: {{1, 0}, {0}} gives "1\t0\t\n0\t\n".
        const char* text;
        // Single values come back as texts, 3 as "3" and false as "false". Array elements do too,
        // except that "true" and "false" become flags. Vectors get their element type back, and
        // only a String vector reads "null" as null; an array keeps it as the text "null".
        Value back;   // what the store holds after a restart
        // The flush replaces some elements in the live list itself: in an array, undefined, the
        // text "undefined" and NaN become "", while in a Number vector NaN becomes 0. Left
        // undefined where the case does not check this.
        Value held;   // what `data` holds after the flush (blanking works in place)
    };
    // Some values do not survive the round trip, and the cases pin down how. The text "a\nb" in an
    // array is split into "a" and "b", since the line feed is also the separator. In aaRows the
    // plain "p" beside a row is written without a tab and comes back as an empty row. In aaThird a
    // third level is joined with commas, so {1, 2} returns as the text "1,2".
    std::vector<Case> cases = {
        {"pInt", Value(3), "P", "3", Value("3"), Value()},
        {"pFalse", Value(false), "P", "false", Value("false"), Value()},
        {"pTrue", Value(true), "P", "true", Value("true"), Value()},
        {"pReal", Value(0.1), "P", "0.1", Value("0.1"), Value()},
        {"pText", Value("abc"), "P", "abc", Value("abc"), Value()},
        {"aEmpty", arr({}), "A", "", arr({}), Value()},
        {"aOneEmpty", arr({Value("")}), "A", "\n", arr({Value("")}), Value()},
        {"aMixed", arr({Value(1), Value("true"), Value(), Value(nullptr), Value("undefined"), Value(nan)}), "A",
         "1\ntrue\n\nnull\n\n\n", arr({Value("1"), Value(true), Value(""), Value("null"), Value(""), Value("")}),
         arr({Value(1), Value("true"), Value(""), Value(nullptr), Value(""), Value("")})},
        {"aLineFeed", arr({Value("a\nb")}), "A", "a\nb\n", arr({Value("a"), Value("b")}), Value()},
        {"aaRows", arr({arr({Value(1), Value(false)}), Value("p")}), "AA", "1\tfalse\t\np\n",
         arr({arr({Value("1"), Value(false)}), arr({})}), Value()},
        {"aaThird", arr({arr({arr({Value(1), Value(2)}), Value(3)})}), "AA", "1,2\t3\t\n",
         arr({arr({Value("1,2"), Value("3")})}), Value()},
        {"vi", vec(VectorElem::Int, {Value(1), Value(-2)}), "VI", "1\n-2\n", vec(VectorElem::Int, {Value(1), Value(-2)}),
         Value()},
        {"vvi", rows(VectorElem::Int, {{Value(1), Value(0)}, {Value(0)}}), "VVI", "1\t0\t\n0\t\n",
         rows(VectorElem::Int, {{Value(1), Value(0)}, {Value(0)}}), Value()},
        {"vs", vec(VectorElem::String, {Value("a"), Value(nullptr), Value("null"), Value()}), "VS", "a\nnull\nnull\n\n",
         vec(VectorElem::String, {Value("a"), Value(nullptr), Value(nullptr), Value("")}),
         vec(VectorElem::String, {Value("a"), Value(nullptr), Value("null"), Value("")})},
        {"vvs", rows(VectorElem::String, {{Value("x"), Value("")}}), "VVS", "x\t\t\n",
         rows(VectorElem::String, {{Value("x"), Value("")}}), Value()},
        {"vb", vec(VectorElem::Boolean, {Value(true), Value(false)}), "VB", "true\nfalse\n",
         vec(VectorElem::Boolean, {Value(true), Value(false)}), Value()},
        {"vvb", rows(VectorElem::Boolean, {{Value(false)}, {Value(true), Value(true)}}), "VVB", "false\t\ntrue\ttrue\t\n",
         rows(VectorElem::Boolean, {{Value(false)}, {Value(true), Value(true)}}), Value()},
        {"vn", vec(VectorElem::Number, {Value(1.5), Value(nan), Value(1e21)}), "VN", "1.5\n0\n1e+21\n",
         vec(VectorElem::Number, {Value(1.5), Value(0.0), Value(1e21)}),
         vec(VectorElem::Number, {Value(1.5), Value(0.0), Value(1e21)})},
        {"vvn", rows(VectorElem::Number, {{Value(-0.25)}}), "VVN", "-0.25\t\n", rows(VectorElem::Number, {{Value(-0.25)}}),
         Value()},
        {"vui", vec(VectorElem::UInt, {Value(std::uint32_t(4294967295u))}), "VUI", "4294967295\n",
         vec(VectorElem::UInt, {Value(std::uint32_t(4294967295u))}), Value()},
        {"vvui", rows(VectorElem::UInt, {{Value(std::uint32_t(7))}, {}}), "VVUI", "7\t\n\n",
         rows(VectorElem::UInt, {{Value(std::uint32_t(7))}, {}}), Value()},
        {"viEmpty", vec(VectorElem::Int, {}), "VI", "", vec(VectorElem::Int, {}), Value()},
    };

    auto so = open();
    for (auto& c : cases) so->data.set(c.key, c.value);
    so->flush();
    for (auto& c : cases) {
        SCOPED_TRACE(c.key);
        auto stored = row(c.key);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->second, c.code);
        EXPECT_EQ(stored->first.toString(), c.text);
        if (!c.held.isUndefined()) {
            // Both sides go through arrToStr, so one comparison serves single values, arrays and
            // nested vectors alike.
            EXPECT_EQ(OneSQL::arrToStr(so->data.get(c.key)), OneSQL::arrToStr(c.held));
        }
    }

    so = restart();
    for (auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(OneSQL::arrToStr(so->data.get(c.key)), OneSQL::arrToStr(c.back));
        // After a load, dataLast has to equal data, or the next flush would write rows that nobody
        // changed.
        EXPECT_EQ(OneSQL::arrToStr(so->dataLast.get(c.key)), OneSQL::arrToStr(c.back));
        if (OneSQL::isArray(c.back)) {
            // Equal content is not enough for lists: data and dataLast must be separate objects.
            // If they shared one, a change made in place would alter both and the flush would find
            // no difference.
            EXPECT_FALSE(so->data.get(c.key).strictEquals(so->dataLast.get(c.key)));
        }
    }
    // Flags come back as non-empty texts, both of them.
    EXPECT_TRUE(so->data.get("pFalse").toBoolean());
    EXPECT_EQ(so->data.get("pInt").toInt(), 3);
    // A key without a row reads as undefined, which converts to 0.
    EXPECT_EQ(so->data.get("missing").toInt(), 0);
}

// Each case runs on a new database: a first state is flushed, a change is made, and the backup
// flag shows whether the second flush wrote. A third flush then checks that dataLast caught up.
TEST_F(MySqlLiteTest, FlushWritesOnlyTheKeysThatChanged) {
    struct Case {
        const char* name;
        std::function<void(Value& data)> before;  // flushed (and, with `restartBetween`, reloaded) first
        bool restartBetween;
        std::function<void(Value& data)> change;
        // Single values are compared loosely, so 5 against 5.0, 5 against "5" and 1 against true
        // write nothing. Lists are compared by element and by vector kind, so an Int vector of 1
        // replaced by a Number vector of 1 is written although its text stays "1\n".
        bool writes;
        // When nothing is written the old text stays, which is why the row still says "true" after
        // the key was set to 1. Null and undefined remove the row, but a key erased from data is
        // not looked at by the flush, so its row remains.
        std::optional<std::string> text;  // the row's value afterwards, or no row
    };
    // The value is copied at each call, so the store gets a list of its own and a change made in
    // place cannot reach the one captured by the case.
    auto setK = [](Value v) { return [v](Value& d) { d.set("k", v.deepCopy()); }; };
    auto nothing = [](Value&) {};
    // The restart cases depend on what a load gives back. A stored 3 returns as "3", which equals
    // 3 loosely, so nothing is written. An array {5} returns as {"5"}, and elements are compared
    // by type, so the same array is written again. An Int vector returns with its numbers and is
    // left alone. Over an empty text 0 counts as equal, over "abc" it does not.
    std::vector<Case> cases = {
        {"insert", nothing, false, setK(Value(5)), true, "5"},
        {"update", setK(Value(5)), false, setK(Value(6)), true, "6"},
        {"unchanged", setK(Value(5)), false, setK(Value(5)), false, "5"},
        {"int equals the same real", setK(Value(5)), false, setK(Value(5.0)), false, "5"},
        {"text against its number", setK(Value("5")), false, setK(Value(5)), false, "5"},
        {"flag against its number", setK(Value(true)), false, setK(Value(1)), false, "true"},
        {"delete", setK(Value(5)), false, setK(Value(nullptr)), true, std::nullopt},
        {"delete again while null", setK(Value(nullptr)), false, nothing, true, std::nullopt},
        {"undefined deletes", setK(Value(5)), false, setK(Value()), true, std::nullopt},
        {"null then a value inserts", setK(Value(nullptr)), false, setK(Value(2)), true, "2"},
        {"erased key keeps its row", setK(Value(5)), false, [](Value& d) { d.object().erase("k"); }, false, "5"},
        {"element changed in place", setK(vec(VectorElem::Int, {Value(0), Value(0)})), false,
         [](Value& d) { d.get("k").vector().items[1] = Value(1); }, true, "0\n1\n"},
        {"same vector again", setK(vec(VectorElem::Int, {Value(0)})), false, setK(vec(VectorElem::Int, {Value(0)})),
         false, "0\n"},
        {"vector kind changed", setK(vec(VectorElem::Int, {Value(1)})), false, setK(vec(VectorElem::Number, {Value(1)})),
         true, "1\n"},
        {"plain to vector", setK(Value(1)), false, setK(vec(VectorElem::Int, {Value(1)})), true, "1\n"},
        {"nested row changed", setK(rows(VectorElem::Int, {{Value(1)}, {Value(2)}})), false,
         [](Value& d) { d.get("k").vector().items[1].vector().items.push_back(Value(3)); }, true, "1\t\n2\t3\t\n"},
        {"after a restart: 3 over \"3\"", setK(Value(3)), true, setK(Value(3)), false, "3"},
        {"after a restart: 4 over \"3\"", setK(Value(3)), true, setK(Value(4)), true, "4"},
        {"after a restart: the text \"3\" over \"3\"", setK(Value(3)), true, setK(Value("3")), false, "3"},
        {"after a restart: 0 over the empty text", setK(Value("")), true, setK(Value(0)), false, ""},
        {"after a restart: 0 over a word", setK(Value("abc")), true, setK(Value(0)), true, "0"},
        {"after a restart: the same vector", setK(rows(VectorElem::Int, {{Value(1), Value(0)}})), true,
         setK(rows(VectorElem::Int, {{Value(1), Value(0)}})), false, "1\t0\t\n"},
        {"after a restart: array numbers read as texts", setK(arr({Value(5)})), true, setK(arr({Value(5)})), true,
         "5\n"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        MySqlLite::forgetAll();
        // The old file may go only after the stores are forgotten; the next open then creates the
        // database anew.
        std::filesystem::remove(dbPath());
        auto so = open();
        c.before(so->data);
        so->flush();
        if (c.restartBetween) so = restart();
        c.change(so->data);
        // The first flush has normally set the flag already, so it is cleared here to leave only
        // the second flush's mark.
        so->oneSQL->backUpupdFlg = 0;  // every write sets it
        so->flush();
        EXPECT_EQ(so->oneSQL->backUpupdFlg == 1, c.writes);
        auto stored = row("k");
        EXPECT_EQ(stored.has_value(), c.text.has_value());
        if (stored && c.text) {
            EXPECT_EQ(stored->first.toString(), *c.text);
        }
        // What was written is what the next flush compares with, as its own copy.
        so->oneSQL->backUpupdFlg = 0;
        so->flush();
        // A key that is present but null is deleted again at each flush, so that flush counts as a
        // write. An erased key also reads as nullish, and looking it up among the members tells
        // the two apart.
        bool rewritesNull = so->data.get("k").isNullish() && so->data.object().find("k");
        EXPECT_EQ(so->oneSQL->backUpupdFlg == 1, rewritesNull);
        Value held = so->data.get("k");
        if (OneSQL::isArray(held)) {
            // The copy taken by a flush must be separate from the live list, just as after a load.
            EXPECT_FALSE(held.strictEquals(so->dataLast.get("k")));
        }
    }
}

TEST_F(MySqlLiteTest, ARowOfAnUnknownTypeCodeIsSkippedOnLoadAndItsKeyCanStillBeWritten) {
    // Opening the store once creates its table, which the raw insert below needs.
    open();
    {
        // The block closes this second connection before the store is opened again.
        rt::SqlConnection other(dbPath(), rt::SqlConnection::Mode::ReadWrite);
        other.exec("INSERT INTO etc_data_pomla2 VALUES ('k', 'x', 'ZZ')");
    }
    auto so = restart();
    EXPECT_TRUE(so->data.get("k").isUndefined());
    // The skipped row still occupies the key in the table although data does not know it. The
    // write therefore has to replace that row, where a plain insert would clash with it.
    so->data.set("k", 5);
    so->flush();
    EXPECT_FALSE(so->isError()) << so->oneSQL->textF->htmlText();
    auto stored = row("k");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->first.toString(), "5");
    EXPECT_EQ(stored->second, "P");
}

// Both stores share one database layer, each with its own table, and the file is named after the
// store opened first.
TEST_F(MySqlLiteTest, ARestartKeepsTheValuesOfEveryStoreInTheFirstStoresDatabase) {
    auto so = open("pomla2");
    auto save = open("pomla_data");
    EXPECT_EQ(MySqlLite::getLocal("pomla2"), so);
    EXPECT_EQ(save->oneSQL, so->oneSQL);
    // getInstance still gives the first store after a second one has been opened.
    EXPECT_EQ(MySqlLite::getInstance(), so);
    so->data.set("ini", 1);
    so->data.set("soundNg", 0);
    save->data.set("_clearList", vec(VectorElem::Int, {Value(1), Value(0), Value(1)}));
    save->data.set("_cardList", rows(VectorElem::Int, {{Value(1), Value(0)}, {Value(0)}}));
    save->data.set("_tutorialFlg", false);
    so->flush();
    save->flush();

    // The stores are reopened in the same order, because a different first store would lead to a
    // different file.
    MySqlLite::forgetAll();
    so = open("pomla2");
    save = open("pomla_data");
    EXPECT_EQ(so->data.get("ini").toString(), "1");
    EXPECT_EQ(so->data.get("soundNg").toInt(), 0);
    EXPECT_EQ(OneSQL::arrToStr(save->data.get("_clearList")),
              OneSQL::arrToStr(vec(VectorElem::Int, {Value(1), Value(0), Value(1)})));
    EXPECT_EQ(OneSQL::arrToStr(save->data.get("_cardList")),
              OneSQL::arrToStr(rows(VectorElem::Int, {{Value(1), Value(0)}, {Value(0)}})));
    EXPECT_EQ(save->data.get("_tutorialFlg").toString(), "false");

    // The first store of a run names the database: opened first, the save state has one of
    // its own, without the app store's table.
    MySqlLite::forgetAll();
    save = open("pomla_data");
    so = open("pomla2");
    EXPECT_TRUE(std::filesystem::exists(storage.path() / "pomla_dataDB.db"));
    EXPECT_TRUE(so->data.object().members.empty());
    EXPECT_TRUE(save->data.object().members.empty());
}

// The name becomes part of a table name and cannot be bound as a parameter, so it is checked
// instead. Letters, digits and the underscore pass; an empty name, spaces, quotes, a hyphen or
// other scripts throw.
TEST_F(MySqlLiteTest, AStoreNameThatIsNoPlainIdentifierIsRefused) {
    for (const char* name : {"", "a b", "x\"; DROP TABLE t; --", "名前", "a-b"}) {
        SCOPED_TRACE(name);
        EXPECT_THROW(MySqlLite::getLocal(name), std::invalid_argument);
    }
    // The refusal comes before a database layer exists, so a bad name leaves nothing open.
    EXPECT_FALSE(OneSQL::current());
    EXPECT_NO_THROW(open("Store_2"));
}

// The two failures are of different classes: storage that takes no more data, and a statement that
// cannot run. Both must end the transaction, keep dataLast at the last stored state and show their
// own page.
TEST_F(MySqlLiteTest, AFailedFlushRollsBackKeepsDataLastAndShowsThePage) {
    struct Case {
        const char* name;
        std::function<void(MySqlLite&)> breakIt;
        std::function<std::string(MySqlLite&)> pageStart;  // the page text's beginning
    };
    std::vector<Case> cases = {
        {"a full database",
         [](MySqlLite& so) {
             // The page limit is set to the pages in use now, so the file cannot grow and the
             // 200,000 characters written later find no room.
             so.selectAction("PRAGMA page_count");
             int pages = so.fetchRow().get("page_count").toInt();
             so.execute("PRAGMA max_page_count = " + std::to_string(pages));
         },
         [](MySqlLite& so) { return OneSQL::writeFailText(so.getSpaceSIze()); }},
        {"a statement error", [](MySqlLite& so) { so.execute("DROP TABLE etc_data_pomla2"); },
         [](MySqlLite&) {
             // The key already has a row, so the flush tries an UPDATE, and the missing table
             // makes it fail. The quotes in the statement are escaped before they reach the page.
             return std::string("SQLエラー<br>-------------------<br>") +
                    OneSQL::htmlSafe("UPDATE \"etc_data_pomla2\" SET \"value\" = :value, \"type\" = :type "
                                     "WHERE \"key\" = :key");
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        MySqlLite::forgetAll();
        std::filesystem::remove(dbPath());
        auto so = open();
        so->data.set("kept", 1);
        so->flush();
        c.breakIt(*so);
        // Preparing the failure must not itself raise the error state, or the flush below would be
        // skipped instead of failing.
        ASSERT_FALSE(so->isError());
        // The change from 1 to 2 needs no new page, while "big" does. The two go into one
        // transaction, so the failure of one must also undo the other.
        so->data.set("kept", 2);
        so->data.set("big", std::string(200000, 'x'));
        so->flush();

        EXPECT_EQ(so->oneSQL->openErrFlg, OneSQL::ERR_PAGE);
        EXPECT_EQ(so->oneSQL->flushFlg, 0);
        // dataLast may move on only after a commit; otherwise later comparisons would assume
        // values that the file does not hold.
        EXPECT_EQ(so->dataLast.get("kept").toInt(), 1);
        EXPECT_TRUE(so->dataLast.get("big").isUndefined());
        std::string page = so->oneSQL->textF->htmlText();
        EXPECT_EQ(page.substr(0, c.pageStart(*so).size()), c.pageStart(*so));
        EXPECT_TRUE(so->oneSQL->mc->visible());
        // The transaction was ended: the file takes another writer at once.
        rt::SqlConnection other(dbPath(), rt::SqlConnection::Mode::ReadWrite);
        // BEGIN IMMEDIATE asks for the write lock at once, so it would throw if the failed flush
        // still held it.
        EXPECT_NO_THROW(other.exec("BEGIN IMMEDIATE; ROLLBACK"));
        MySqlLite::forgetAll();
        // Nothing of the failed transaction reached the file.
        if (std::string(c.name) == "a full database") {
            EXPECT_EQ(row("kept")->first.toString(), "1");
            EXPECT_FALSE(row("big"));
        }
    }
}

TEST_F(MySqlLiteTest, InTheErrorStateAStoreStartsEmptyAndAFlushWritesNothing) {
    auto so = open();
    so->data.set("ini", 1);
    so->flush();
    so = restart();
    // Showing a page is what puts the layer into the error state, and the second store uses the
    // same layer, so it starts in that state.
    so->oneSQL->disp_err_pop("x");
    auto save = open("pomla_data");
    EXPECT_TRUE(save->isError());
    EXPECT_TRUE(save->data.object().members.empty());

    so->data.set("ini", 9);
    so->flush();
    // The skipped flush leaves dataLast at the loaded text "1", in step with the file.
    EXPECT_EQ(so->dataLast.get("ini").toString(), "1");
    EXPECT_EQ(so->data.get("ini").toInt(), 9);  // in memory for the rest of the run
    MySqlLite::forgetAll();
    EXPECT_EQ(row("ini")->first.toString(), "1");
}

}  // namespace
