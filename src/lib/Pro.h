#pragma once
// The game's read-only master data: the five editor tables (items, stage names, stage order,
// stage hints, collection cards), parsed once at start-up, and the constants that several
// parts of the game share. It also fixes the numbering of stages, items and cards.
//
// Lookups never raise errors: an out-of-range number answers -1, 0, false, nothing or the
// empty text as each operation says. A table that breaks the invariants the game relies on is
// refused by `_init` with a TableError naming the table and the row.
#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Value.h"
#include "storage/File.h"

class Main;

class Pro {
public:
    // A table that cannot be read or that breaks an invariant; the message names the table
    // and, where there is one, the row (counted from 0, as the game counts rows).
    class TableError : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    // The five tables' texts, each as a text field gives it: rows separated by a carriage
    // return.
    struct Texts {
        std::string itemTable;
        std::string stageTable;
        std::string stageCustomTable;
        std::string hintTable;
        std::string collectionTable;
    };

    static constexpr int STAGE_RELEASE_NUM = 5;
    static constexpr int HINT_NUM_MAX = 3;
    static constexpr std::array<const char*, 3> HINT_NAME = {"提示１", "提示２", "提示３"};
    static constexpr std::array<int, 3> REVIEW_YUDO_STAGE_NUM_ARRAY = {5, 20, 31};
    static constexpr int COLLECTION_RARE_1 = 1;
    static constexpr int COLLECTION_RARE_2 = 2;
    static constexpr int COLLECTION_RARE_3 = 3;
    static constexpr int COLLECTION_RARE_NUM = 3;
    static constexpr int COLLECTION_TYPE_ITEM = 0;
    static constexpr int COLLECTION_TYPE_GAMEOVER = 1;
    static constexpr int COLLECTION_TYPE_CLEAR = 2;
    static constexpr int COLLECTION_COLUMN_STAGENO = 0;
    static constexpr int COLLECTION_COLUMN_TITLE = 1;
    static constexpr int COLLECTION_COLUMN_RARE = 2;
    static constexpr int COLLECTION_COLUMN_TYPE = 3;
    static constexpr int COLLECTION_COLUMN_HINT = 4;
    static constexpr const char* CHAR_ENTER = "@";

    // The stage count that the select pages, the save state and the stage classes are built for.
    static constexpr int STAGE_COUNT = 31;
    // The folder of the table files, below the application folder, and their names.
    static constexpr const char* TABLE_FOLDER = "assets/tables";
    static constexpr std::array<const char*, 5> TABLE_NAMES = {"ItemTable", "StageTable", "StageCustomTable",
                                                               "HintTable", "CollectionTable"};

    explicit Pro(Main* main);

    // Reads the five tables from the application folder, parses them and checks them.
    // Throws TableError naming the file, the row and what is wrong. Called once, before the
    // icon bitmaps and the save state.
    void _init();

    // The parsing steps alone, on given texts (no invariants checked).
    void parseTables(const Texts& texts);
    // Throws TableError at the first broken invariant: 31 stages; an order row for every
    // stage holding each custom stage number once, the bonus run last; a hint row for every
    // stage with at most three hints; every card row with its five cells, a rarity of 1 to
    // 3, a type of 0 to 2 and a stage below the bonus run; no empty row between cards.
    void checkTables() const;

    // Reads the table files of a folder (normally the application folder).
    static Texts readTables(const rt::File& appFolder);
    // A file's text as a text field gives it: the byte-order mark dropped, every line ending
    // (CR LF, LF or CR) a carriage return, and the one that ends the file's last row dropped.
    static std::string textFieldText(const std::string& fileText);

    // Read-only counts, set by the parse.
    int STAGE_NUM() const { return int(stageNames_.size()); }
    int ITEM_NUM() const { return int(itemNames_.size()); }
    int COLLECTION_NUM() const { return int(collection_.size()); }

    // Item number of the first row equal to `name`; -1 when `name` is not text, is empty or
    // matches no row.
    int getItemNo(const rt::Value& name) const;
    std::string getItemName(int itemNo) const;

    // By select-order number.
    std::string getStageName(int selectNo) const;
    // Null when out of range; an empty list when the stage's hint row is empty.
    const std::vector<std::string>* getStageHintArray(int selectNo) const;
    int transrateStageCustomNo(int selectNo) const;
    int transrateCustomToStageNo(int customNo) const;

    // Cards.
    int getCollectionNo(int customNo, int index) const;
    int getCollectionStageNo(int cardNo) const;
    int getCollectionStageIndex(int cardNo) const;
    int getStageCollectionNum(int customNo) const;
    std::string getCollectionTitle(int cardNo) const;
    std::string getCollectionHint(int cardNo) const;
    int getCollectionRare(int cardNo) const;
    int getCollectionType(int cardNo) const;

    // The row of the item table that holds an item (for messages about its picture).
    int itemRow(int itemNo) const;

private:
    static std::vector<std::string> split(const std::string& text, char separator);
    static std::string lineBreaks(const std::string& cell);
    static int toInt(const std::string& cell);
    [[noreturn]] static void fail(const char* table, int row, const std::string& what);
    // The file of the table a check message names (the tables folder when it names none).
    static std::string tableFileOf(const std::string& message, const rt::File& appFolder);

    void parseItems(const std::string& text);
    void parseStageNames(const std::string& text);
    void parseStageOrder(const std::string& text);
    void parseHints(const std::string& text);
    void parseCards(const std::string& text);
    void groupCards();

    void checkStageOrder() const;
    void checkHints() const;
    void checkCards() const;
    void checkCardRow(int row, const std::vector<std::string>& cells) const;

    const std::vector<std::string>* card(int cardNo) const;
    std::string cardCell(int cardNo, int column) const;

    Main* main_;
    std::vector<std::string> itemNames_;
    std::vector<int> itemRows_;
    std::vector<std::string> stageNames_;
    std::vector<std::optional<int>> stageOrder_;  // empty where a row was negative
    std::vector<std::string> stageOrderRows_;     // as written, for the check
    std::vector<std::vector<std::string>> hints_;
    std::vector<std::vector<std::string>> collection_;  // the filled cells of each row
    std::vector<bool> cardRows_;  // false where the row is empty: no card stands there
    std::map<int, std::vector<int>> stageGroups_;
    std::vector<int> cardIndex_;  // each card's index within its stage, -1 for no card
};
