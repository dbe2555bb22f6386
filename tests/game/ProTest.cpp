// Master tables: each table's parse quirks, the out-of-range answers, the load check of the
// invariants, and the shipped tables.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Main.h"
#include "lib/Pro.h"
#include "storage/File.h"

namespace {

// Joins with a carriage return between rows and none after the last. A trailing one would add an
// empty row, which the stage order table counts.
std::string rows(const std::vector<std::string>& r) {
    std::string out;
    for (std::size_t i = 0; i < r.size(); ++i) out += (i ? "\r" : "") + r[i];
    return out;
}

// Tables that keep every invariant: 31 stages in their own order, three hints each, and
// two cards for stage 0 and one for stage 1.
Pro::Texts validTexts() {
    // Each test starts from these tables and spoils one thing, so what it sees comes from its own
    // change.
    std::vector<std::string> names, order, hints;
    for (int i = 0; i < Pro::STAGE_COUNT; ++i) {
        names.push_back("stage" + std::to_string(i));
        order.push_back(std::to_string(i));
        hints.push_back("h1,h2,h3");
    }
    // The order is items, stage names, stage order, hints, cards. A card's cells are stage, title,
    // rarity, type and hint.
    return {rows({"A", "B"}), rows(names), rows(order), rows(hints),
            rows({"0,t0,1,0,x", "0,t1,2,1,y", "1,t2,3,2,z"})};
}

class ProTest : public ::testing::Test {
protected:
    // Parses without running the load check, so that tests can look at what broken tables turn
    // into.
    Pro parsed(const Pro::Texts& t) {
        Pro pro(&main);
        pro.parseTables(t);
        return pro;
    }
    // Each Pro is given a pointer to this object, so it has to live as long as the test does.
    Main main{Main::Bare{}};
};

TEST_F(ProTest, ItemTableSkipsEmptyRowsAndFindsTheFirstOfEqualNames) {
    Pro::Texts t = validTexts();
    t.itemTable = rows({"A", "", "B", "A"});
    Pro pro = parsed(t);
    // The empty row takes no number, so the items are A, B, A at 0, 1, 2. Searching for A gives
    // the first, while number 2 still answers with its own name, and itemRow keeps the link back
    // to the row in the file.
    EXPECT_EQ(pro.ITEM_NUM(), 3);
    EXPECT_EQ(pro.getItemNo("A"), 0);
    EXPECT_EQ(pro.getItemNo(std::string("B")), 1);
    EXPECT_EQ(pro.getItemName(2), "A");
    EXPECT_EQ(pro.itemRow(1), 2);  // B stands on the third row
    // A number is not taken as an item number here: Value(1) finds nothing although item 1 exists.
    for (const rt::Value& bad : {rt::Value(""), rt::Value("C"), rt::Value(1), rt::Value(), rt::Value(nullptr)})
        EXPECT_EQ(pro.getItemNo(bad), -1) << bad.toString();
    EXPECT_EQ(pro.getItemName(-1), "");
    EXPECT_EQ(pro.getItemName(3), "");
}

TEST_F(ProTest, StageOrderKeepsEveryRowAndReadsEmptyOrTextAsZero) {
    Pro::Texts t = validTexts();
    t.stageCustomTable = rows({"2", "", "x", "-1", " 4 "});
    Pro pro = parsed(t);
    struct Case { int select, custom; };
    // Unlike the item table, empty rows keep their place. Rows 1, 2 and 3 (empty, a word and a
    // negative) answer 0, the spaces around 4 are ignored, and positions outside the table answer
    // -1.
    for (Case c : {Case{0, 2}, {1, 0}, {2, 0}, {3, 0}, {4, 4}, {5, -1}, {-1, -1}})
        EXPECT_EQ(pro.transrateStageCustomNo(c.select), c.custom) << c.select;
    EXPECT_EQ(pro.transrateCustomToStageNo(2), 0);
    EXPECT_EQ(pro.transrateCustomToStageNo(0), 1);  // the negative row holds nothing
    EXPECT_EQ(pro.transrateCustomToStageNo(4), 4);
    EXPECT_EQ(pro.transrateCustomToStageNo(7), -1);
    // Names are looked up through the order: position 0 holds stage 2, so the answer is the name
    // on row 2.
    EXPECT_EQ(pro.getStageName(0), "stage2");
}

TEST_F(ProTest, HintRowsAreAllKeptAndDropEmptyCells) {
    Pro::Texts t = validTexts();
    // In the first row each @ becomes a line break and the empty cell between the commas is
    // dropped, which leaves two hints.
    t.hintTable = rows({"a@b@,,c", "", "one"});
    Pro pro = parsed(t);
    ASSERT_NE(pro.getStageHintArray(0), nullptr);
    EXPECT_EQ(*pro.getStageHintArray(0), (std::vector<std::string>{"a\rb\r", "c"}));
    ASSERT_NE(pro.getStageHintArray(1), nullptr);
    // An empty row gives an empty list, while a row beyond the table gives a null pointer; callers
    // have to tell the two apart.
    EXPECT_TRUE(pro.getStageHintArray(1)->empty());
    EXPECT_EQ(*pro.getStageHintArray(2), (std::vector<std::string>{"one"}));
    EXPECT_EQ(pro.getStageHintArray(3), nullptr);
    EXPECT_EQ(pro.getStageHintArray(-1), nullptr);
}

TEST_F(ProTest, CardsAreNumberedByRowAndIndexedWithinTheirStage) {
    Pro::Texts t = validTexts();
    // Only rows 0, 7, 9 and 12 are filled. A card's number is its row, gaps included, so the count
    // is 13, and the two empty rows added after the last card do not raise it.
    std::vector<std::string> r(13);
    r[0] = "0,first@title,1,0,look@up";
    r[7] = "3,a,1,0,h";
    r[9] = "3,b,2,1,h";
    r[12] = "3,c,3,2,h";
    t.collectionTable = rows(r) + "\r\r";
    Pro pro = parsed(t);
    EXPECT_EQ(pro.COLLECTION_NUM(), 13);
    EXPECT_EQ(pro.getCollectionTitle(0), "first\rtitle");
    EXPECT_EQ(pro.getCollectionHint(0), "look\rup");
    // Within stage 3 the cards are counted without the gaps: rows 7, 9 and 12 become index 0, 1
    // and 2, and getCollectionNo goes the other way, from (3, 1) to 9.
    EXPECT_EQ(pro.getCollectionStageIndex(7), 0);
    EXPECT_EQ(pro.getCollectionStageIndex(9), 1);
    EXPECT_EQ(pro.getCollectionStageIndex(12), 2);
    EXPECT_EQ(pro.getCollectionNo(3, 1), 9);
    EXPECT_EQ(pro.getCollectionNo(3, 3), -1);
    EXPECT_EQ(pro.getCollectionNo(3, -1), -1);
    EXPECT_EQ(pro.getStageCollectionNum(3), 3);
    EXPECT_EQ(pro.getCollectionRare(9), 2);
    EXPECT_EQ(pro.getCollectionType(12), 2);
    EXPECT_EQ(pro.getCollectionStageNo(12), 3);
    // Row 8 is empty: no card there, and out-of-range numbers answer the same way.
    for (int k : {8, -1, 13}) {
        EXPECT_EQ(pro.getCollectionStageNo(k), -1) << k;
        EXPECT_EQ(pro.getCollectionStageIndex(k), -1) << k;
        EXPECT_EQ(pro.getCollectionRare(k), 0) << k;
        EXPECT_EQ(pro.getCollectionType(k), -1) << k;
        EXPECT_EQ(pro.getCollectionTitle(k), "") << k;
        EXPECT_EQ(pro.getCollectionHint(k), "") << k;
    }
    EXPECT_EQ(pro.getStageCollectionNum(30), 0);
    EXPECT_EQ(pro.getCollectionNo(30, 0), -1);
}

TEST_F(ProTest, AnEmptyCardCellShiftsTheLaterCellsLeft) {
    Pro::Texts t = validTexts();
    // Dropping the empty cell leaves 0, 2, 1, hint. The title becomes "2", the rarity 1, and the
    // hint cell is gone. The parse accepts this, and the load check is what rejects a row with
    // four cells.
    t.collectionTable = "0,,2,1,hint";
    Pro pro = parsed(t);
    EXPECT_EQ(pro.getCollectionTitle(0), "2");
    EXPECT_EQ(pro.getCollectionRare(0), 1);
    EXPECT_EQ(pro.getCollectionHint(0), "");
    EXPECT_THROW(pro.checkTables(), Pro::TableError);
}

TEST_F(ProTest, StageLookupsAnswerEmptyOutOfRange) {
    Pro pro = parsed(validTexts());
    EXPECT_EQ(pro.STAGE_NUM(), 31);
    EXPECT_EQ(pro.getStageName(30), "stage30");
    EXPECT_EQ(pro.getStageName(31), "");
    EXPECT_EQ(pro.getStageName(-1), "");
    EXPECT_EQ(pro.transrateStageCustomNo(31), -1);
}

TEST_F(ProTest, FileTextBecomesTextFieldText) {
    struct Case { std::string file, text; };
    // Every kind of line end becomes one carriage return, a leading byte order mark is removed,
    // and just one final line end is dropped: two of them leave one behind.
    for (const Case& c : {Case{"a\r\nb\nc\rd\n", "a\rb\rc\rd"}, {"\xEF\xBB\xBFx\n", "x"}, {"a\n\n", "a\r"},
                          {"a", "a"}, {"", ""}})
        EXPECT_EQ(Pro::textFieldText(c.file), c.text) << c.file;
}

TEST_F(ProTest, TheLoadCheckNamesTheTableAndRowOfABrokenInvariant) {
    // The change is applied to a valid set of tables, and message is a part that the error must
    // contain, so the remaining wording may vary.
    struct Case {
        const char* what;
        std::function<void(Pro::Texts&)> change;
        std::string message;  // a part of the error's text
    };
    // Builds the plain order 0 to 30 with one row replaced. The returned function outlives this
    // call, so it holds row and value by copy.
    auto setOrderRow = [](int row, std::string value) {
        return [row, value](Pro::Texts& t) {
            std::vector<std::string> r;
            for (int i = 0; i < 31; ++i) r.push_back(i == row ? value : std::to_string(i));
            t.stageCustomTable = rows(r);
        };
    };
    const std::vector<Case> cases = {
        {"no items", [](Pro::Texts& t) { t.itemTable = ""; }, "ItemTable"},
        {"30 stage names", [](Pro::Texts& t) { t.stageTable = t.stageTable.substr(0, t.stageTable.rfind('\r')); },
         "StageTable: has 30 stage names"},
        {"30 order rows", [](Pro::Texts& t) { t.stageCustomTable = t.stageCustomTable.substr(0, t.stageCustomTable.rfind('\r')); },
         "StageCustomTable: has 30 rows"},
        {"a trailing empty order row", [](Pro::Texts& t) { t.stageCustomTable += "\r"; }, "StageCustomTable: has 32 rows"},
        {"a word for a stage", setOrderRow(4, "four"), "StageCustomTable row 4 (line 5)"},
        {"an empty order row", setOrderRow(6, ""), "StageCustomTable row 6"},
        {"a negative stage", setOrderRow(2, "-1"), "StageCustomTable row 2"},
        {"a stage beyond the tables", setOrderRow(3, "31"), "StageCustomTable row 3"},
        {"a stage twice", setOrderRow(5, "4"), "StageCustomTable row 5 (line 6): stage 4 is already at row 4"},
        {"the bonus run not last", [](Pro::Texts& t) {
             std::vector<std::string> r;
             // Swaps the last two stages. Each stage still appears exactly once, so the rule that
             // stage 30 comes last is the one broken.
             for (int i = 0; i < 31; ++i) r.push_back(std::to_string(i == 29 ? 30 : i == 30 ? 29 : i));
             t.stageCustomTable = rows(r);
         }, "StageCustomTable row 30"},
        {"30 hint rows", [](Pro::Texts& t) { t.hintTable = t.hintTable.substr(0, t.hintTable.rfind('\r')); },
         "HintTable: has 30 rows"},
        {"four hints", [](Pro::Texts& t) { t.hintTable = "a,b,c,d" + t.hintTable.substr(t.hintTable.find('\r')); },
         "HintTable row 0"},
        {"four card cells", [](Pro::Texts& t) { t.collectionTable = rows({"0,t0,1,0,x", "0,t1,2,1"}); },
         "CollectionTable row 1 (line 2): has 4 filled cells"},
        {"an empty card cell", [](Pro::Texts& t) { t.collectionTable = "0,,1,0,x"; }, "CollectionTable row 0 (line 1): has 4 filled cells"},
        {"a row of separators only", [](Pro::Texts& t) { t.collectionTable = rows({"0,t,1,0,x", ",,,,"}); },
         "CollectionTable row 1 (line 2): has 0 filled cells"},
        {"rarity 0", [](Pro::Texts& t) { t.collectionTable = "0,t,0,0,x"; }, "CollectionTable row 0 (line 1): rarity"},
        {"rarity 4", [](Pro::Texts& t) { t.collectionTable = "0,t,4,0,x"; }, "rarity \"4\""},
        {"type 3", [](Pro::Texts& t) { t.collectionTable = "0,t,1,3,x"; }, "type \"3\""},
        {"a word for a type", [](Pro::Texts& t) { t.collectionTable = "0,t,1,clear,x"; }, "type \"clear\""},
        {"stage 31", [](Pro::Texts& t) { t.collectionTable = "31,t,1,0,x"; }, "stage \"31\""},
        {"stage -1", [](Pro::Texts& t) { t.collectionTable = "-1,t,1,0,x"; }, "stage \"-1\""},
        {"a card of the bonus run", [](Pro::Texts& t) { t.collectionTable = rows({"0,t,1,0,x", "30,t,1,0,x"}); },
         "CollectionTable row 1 (line 2): the bonus run"},
    };
    // The unchanged tables must pass first; otherwise the errors below would prove nothing about
    // the changes.
    EXPECT_NO_THROW(parsed(validTexts()).checkTables());
    for (const Case& c : cases) {
        Pro::Texts t = validTexts();
        c.change(t);
        Pro pro = parsed(t);
        try {
            pro.checkTables();
            // Records the failure and goes on, so one accepted case does not hide the results of
            // the others.
            ADD_FAILURE() << c.what << ": accepted";
        } catch (const Pro::TableError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.what << ": " << e.what();
        }
    }
}

// The check reads a row as the parse does: an empty row is no card, and empty cells are gone
// before the cells are counted.
TEST_F(ProTest, TheLoadCheckAcceptsWhatTheParseMakesFiveCellCardsOf) {
    struct Case { const char* what; std::string table; int cards; };
    // Cells are counted after the empty ones are dropped, so six cells with one empty make a good
    // card. An empty row between cards still uses a number, which is why two cards with a gap
    // count as 3, while empty rows at the end add nothing.
    const std::vector<Case> cases = {
        {"a gap between cards", rows({"0,t,1,0,x", "", "1,u,2,1,y"}), 3},
        {"a trailing separator", rows({"0,t,1,0,x,", "1,u,2,1,y"}), 2},
        {"an empty cell among six", rows({"0,t,,1,0,x"}), 1},
        {"empty rows after the last card", rows({"0,t,1,0,x", "", ""}), 1},
    };
    for (const Case& c : cases) {
        Pro::Texts t = validTexts();
        t.collectionTable = c.table;
        Pro pro = parsed(t);
        EXPECT_NO_THROW(pro.checkTables()) << c.what;
        EXPECT_EQ(pro.COLLECTION_NUM(), c.cards) << c.what;
        EXPECT_EQ(pro.getCollectionTitle(0), "t") << c.what;
        EXPECT_EQ(pro.getCollectionHint(0), "x") << c.what;
    }
}

TEST_F(ProTest, AMissingTableFileIsNamed) {
    // This folder holds no tables, and the item table is the first one reported.
    rt::File empty = rt::File::applicationDirectory().resolvePath("tests");
    try {
        Pro::readTables(empty);
        ADD_FAILURE() << "read";
    } catch (const Pro::TableError& e) {
        // rfind with position 0 matches only at the start, so the message has to begin with the
        // table's name.
        EXPECT_EQ(std::string(e.what()).rfind("ItemTable: cannot read", 0), 0u) << e.what();
    }
}

TEST_F(ProTest, TheShippedTablesPassTheCheckAndNumberTheBuiltStages) {
    Pro pro(&main);
    // Loads the real files and runs the check. An assertion is used because the lookups below have
    // no meaning if this throws.
    ASSERT_NO_THROW(pro._init());
    EXPECT_EQ(pro.STAGE_NUM(), 31);
    for (int n = 0; n < pro.STAGE_NUM(); ++n) {
        EXPECT_FALSE(pro.getStageName(n).empty()) << n;
        // Stops here on a null pointer, since the next line reads through it.
        ASSERT_NE(pro.getStageHintArray(n), nullptr) << n;
        EXPECT_EQ(pro.getStageHintArray(n)->size(), 3u) << n;
    }
    EXPECT_EQ(pro.transrateStageCustomNo(30), 30);
    // A missing item answers -1, so 0 or more means the name is in the table; the exact number is
    // left free.
    EXPECT_GE(pro.getItemNo("SWITCH"), 0);
    EXPECT_GE(pro.getItemNo("ESACASE"), 0);
    EXPECT_EQ(pro.getStageCollectionNum(0), 4);
    EXPECT_EQ(pro.getStageCollectionNum(1), 3);
    // The cards that end the stages carry their ending's type.
    EXPECT_EQ(pro.getCollectionType(pro.getCollectionNo(0, 2)), Pro::COLLECTION_TYPE_CLEAR);
    // The second argument is the index within the stage, not the card number, so these
    // expectations hold even if the rows of other stages move.
    EXPECT_EQ(pro.getCollectionType(pro.getCollectionNo(1, 0)), Pro::COLLECTION_TYPE_GAMEOVER);
    EXPECT_EQ(pro.getCollectionType(pro.getCollectionNo(1, 2)), Pro::COLLECTION_TYPE_CLEAR);
}

}  // namespace
