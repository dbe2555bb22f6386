/*
 * Loads the five master tables from text files and answers lookups on them. The path is
 * readTables, which normalises each file's text, then parseTables, which splits it into rows and
 * cells, then checkTables, which throws at the first broken rule. Parsing is lenient and keeps row
 * positions or the raw text where the checks and messages need them. Stage lookups go from a
 * select-order number through the stage order table to a custom number, while cards are grouped
 * directly by custom number.
 */
#include "lib/Pro.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "app/MyFuncs.h"
#include "core/Convert.h"

namespace {

constexpr const char* ITEM_TABLE = "ItemTable";
constexpr const char* STAGE_TABLE = "StageTable";
constexpr const char* STAGE_CUSTOM_TABLE = "StageCustomTable";
constexpr const char* HINT_TABLE = "HintTable";
constexpr const char* COLLECTION_TABLE = "CollectionTable";
constexpr char ROW_END = '\r';
constexpr char CELL_END = ',';

// Whether a cell is written as a whole number in decimal, so that reading it as an integer
// cannot quietly turn a typo into 0.
bool isIntegerText(const std::string& cell) {
    std::size_t i = (!cell.empty() && cell[0] == '-') ? 1 : 0;
    if (i == cell.size()) return false;
    return std::all_of(cell.begin() + std::ptrdiff_t(i), cell.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

Pro::Pro(Main* main) : main_(main) {}

void Pro::_init() {
    rt::File app = rt::File::applicationDirectory();
    // Stays outside the try because a read failure already carries its file path.
    parseTables(readTables(app));
    try {
        checkTables();
    } catch (const TableError& e) {
        // The checks name the table and the row; whoever fixes it needs the file as well.
        throw TableError(tableFileOf(e.what(), app) + ": " + e.what());
    }
}

// Finds the file from the start of the message, so it depends on the wording made by fail: the
// table name followed by a space ("HintTable row 3 ...") or a colon ("HintTable: ..."). Requiring
// that next character stops a longer word with the same beginning from matching.
std::string Pro::tableFileOf(const std::string& message, const rt::File& appFolder) {
    for (const char* table : TABLE_NAMES) {
        std::string name = table;
        bool named = message.compare(0, name.size(), name) == 0 && message.size() > name.size() &&
                     (message[name.size()] == ' ' || message[name.size()] == ':');
        if (named) return appFolder.resolvePath(TABLE_FOLDER).resolvePath(name + ".txt").nativePath();
    }
    return appFolder.resolvePath(TABLE_FOLDER).nativePath();
}

// groupCards must come last, as it works on the rows that parseCards has just stored.
void Pro::parseTables(const Texts& texts) {
    parseItems(texts.itemTable);
    parseStageNames(texts.stageTable);
    parseStageOrder(texts.stageCustomTable);
    parseHints(texts.hintTable);
    parseCards(texts.collectionTable);
    groupCards();
}

Pro::Texts Pro::readTables(const rt::File& appFolder) {
    rt::File folder = appFolder.resolvePath(TABLE_FOLDER);
    auto read = [&](const char* table) {
        rt::File file = folder.resolvePath(std::string(table) + ".txt");
        // Binary mode leaves the line endings as they are in the file, for textFieldText to
        // convert.
        std::ifstream in(file.path(), std::ios::binary);
        if (!in) throw TableError(std::string(table) + ": cannot read " + file.nativePath());
        std::ostringstream text;
        text << in.rdbuf();
        return textFieldText(text.str());
    };
    Texts t;
    t.itemTable = read(ITEM_TABLE);
    t.stageTable = read(STAGE_TABLE);
    t.stageCustomTable = read(STAGE_CUSTOM_TABLE);
    t.hintTable = read(HINT_TABLE);
    t.collectionTable = read(COLLECTION_TABLE);
    return t;
}

std::string Pro::textFieldText(const std::string& fileText) {
    std::string_view in(fileText);
    if (in.substr(0, 3) == "\xEF\xBB\xBF") in.remove_prefix(3);
    std::string out;
    out.reserve(in.size());
    for (std::size_t i = 0; i < in.size(); ++i) {
        char c = in[i];
        // For CR LF the index skips the LF while c still holds the CR, so one row end is written.
        // "a\r\nb\n" becomes "a\rb" once the final row end is dropped below.
        if (c == '\r' && i + 1 < in.size() && in[i + 1] == '\n') ++i;
        out += (c == '\n') ? ROW_END : c;
    }
    // A text file ends its last row with a line ending; a text field has none after it.
    if (!out.empty() && out.back() == ROW_END) out.pop_back();
    return out;
}

// ---- parsing ---------------------------------------------------------------------------

std::vector<std::string> Pro::split(const std::string& text, char separator) {
    // Empty parts are kept and there is always at least one part: "a,,b" gives "a", "" and "b",
    // and an empty text gives one empty part. Callers rely on this to keep row positions.
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

// The mark becomes the same character that ends a row, so this may run only after the text has
// been split into rows.
std::string Pro::lineBreaks(const std::string& cell) { return MyFuncs::replaceAll(cell, CHAR_ENTER, std::string(1, ROW_END)); }

// The platform's int(): surrounding white space ignored, no number reads as 0.
int Pro::toInt(const std::string& cell) { return rt::toInt32(rt::stringToNumber(cell)); }

// Empty rows take no item number, so the original row is stored beside each name. With rows "A",
// "" and "B", B is item 1 but its row is 2.
void Pro::parseItems(const std::string& text) {
    itemNames_.clear();
    itemRows_.clear();
    auto rows = split(text, ROW_END);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].empty()) continue;
        itemNames_.push_back(rows[i]);
        itemRows_.push_back(int(i));
    }
}

void Pro::parseStageNames(const std::string& text) {
    stageNames_.clear();
    for (auto& row : split(text, ROW_END))
        if (!row.empty()) stageNames_.push_back(row);
}

void Pro::parseStageOrder(const std::string& text) {
    // The raw rows are kept because toInt reads a typo as 0, which the check could not tell from a
    // real stage 0.
    stageOrderRows_ = split(text, ROW_END);
    stageOrder_.clear();
    for (auto& row : stageOrderRows_) {
        int n = toInt(row);
        stageOrder_.push_back(n >= 0 ? std::optional<int>(n) : std::nullopt);
    }
}

void Pro::parseHints(const std::string& text) {
    hints_.clear();
    for (auto& row : split(text, ROW_END)) {
        std::vector<std::string> list;
        for (auto& cell : split(row, CELL_END))
            if (!cell.empty()) list.push_back(lineBreaks(cell));
        // An empty row still adds an empty list, since the position in hints_ is the custom stage
        // number.
        hints_.push_back(std::move(list));
    }
}

// A card's number is its row, so empty rows between cards stay as empty entries and only those
// after the last filled row are cut. Of five rows where 0 and 2 are filled, three are kept. Empty
// cells are dropped and later cells move left, which is why the columns can be relied on only
// after the five-cell check.
void Pro::parseCards(const std::string& text) {
    collection_.clear();
    cardRows_.clear();
    auto rows = split(text, ROW_END);
    std::size_t count = 0;
    for (std::size_t k = 0; k < rows.size(); ++k)
        if (!rows[k].empty()) count = k + 1;
    for (std::size_t k = 0; k < count; ++k) {
        std::vector<std::string> cells;
        for (auto& cell : split(rows[k], CELL_END))
            if (!cell.empty()) cells.push_back(lineBreaks(cell));
        collection_.push_back(std::move(cells));
        cardRows_.push_back(!rows[k].empty());
    }
}

// Gives each card its position within its stage, in row order. If rows 0 to 3 hold stages 2, 0, 2
// and 2, the group for stage 2 is rows 0, 2 and 3, and the card in row 3 gets index 2.
// getCollectionNo goes the other way, from stage and index to row.
void Pro::groupCards() {
    stageGroups_.clear();
    cardIndex_.assign(collection_.size(), -1);
    for (std::size_t k = 0; k < collection_.size(); ++k) {
        if (collection_[k].empty()) continue;
        auto& group = stageGroups_[toInt(collection_[k][COLLECTION_COLUMN_STAGENO])];
        cardIndex_[k] = int(group.size());
        group.push_back(int(k));
    }
}

// ---- invariants ------------------------------------------------------------------------

void Pro::fail(const char* table, int row, const std::string& what) {
    // A negative row means the whole table is at fault, and the message then names no row.
    std::string where = table;
    if (row >= 0) where += " row " + std::to_string(row) + " (line " + std::to_string(row + 1) + ")";
    throw TableError(where + ": " + what);
}

// The stage count is settled first because the later checks take STAGE_NUM() as their measure.
void Pro::checkTables() const {
    if (ITEM_NUM() == 0) fail(ITEM_TABLE, -1, "has no items");
    if (STAGE_NUM() != STAGE_COUNT)
        fail(STAGE_TABLE, -1, "has " + std::to_string(STAGE_NUM()) + " stage names, the game has " +
                                  std::to_string(STAGE_COUNT) + " stages");
    checkStageOrder();
    checkHints();
    checkCards();
}

// As many rows as stages, each within range and none repeated, means that every custom number
// appears exactly once. Both directions of the translation depend on that.
void Pro::checkStageOrder() const {
    const int rows = int(stageOrderRows_.size());
    if (rows != STAGE_NUM())
        fail(STAGE_CUSTOM_TABLE, -1, "has " + std::to_string(rows) + " rows, one per stage (" +
                                         std::to_string(STAGE_NUM()) + ") is needed");
    std::map<int, int> seen;
    for (int i = 0; i < rows; ++i) {
        const std::string& row = stageOrderRows_[std::size_t(i)];
        if (!isIntegerText(row)) fail(STAGE_CUSTOM_TABLE, i, "\"" + row + "\" is not a stage number");
        int n = toInt(row);
        if (n < 0 || n >= STAGE_NUM())
            fail(STAGE_CUSTOM_TABLE, i, "stage " + row + " is not within 0.." + std::to_string(STAGE_NUM() - 1));
        // When the number is already in the map, emplace inserts nothing and returns the earlier
        // entry, whose value is the row reported.
        if (auto [it, fresh] = seen.emplace(n, i); !fresh)
            fail(STAGE_CUSTOM_TABLE, i, "stage " + row + " is already at row " + std::to_string(it->second));
    }
    // back() has an element here: the row count equals STAGE_NUM(), which checkTables has already
    // compared with 31.
    if (stageOrder_.back() != STAGE_NUM() - 1)
        fail(STAGE_CUSTOM_TABLE, rows - 1, "the last row must hold the bonus run, stage " + std::to_string(STAGE_NUM() - 1));
}

void Pro::checkHints() const {
    const int rows = int(hints_.size());
    if (rows != STAGE_NUM())
        fail(HINT_TABLE, -1, "has " + std::to_string(rows) + " rows, one per stage (" + std::to_string(STAGE_NUM()) +
                                 ") is needed");
    for (int c = 0; c < rows; ++c)
        if (int(hints_[std::size_t(c)].size()) > HINT_NUM_MAX)
            fail(HINT_TABLE, c, "has " + std::to_string(hints_[std::size_t(c)].size()) + " hints, at most " +
                                    std::to_string(HINT_NUM_MAX) + " are shown");
}

void Pro::checkCards() const {
    // A row of commas alone counts as filled although it has no cells, so it goes on to the
    // five-cell check and fails there.
    for (std::size_t k = 0; k < collection_.size(); ++k)
        if (cardRows_[k]) checkCardRow(int(k), collection_[k]);
}

void Pro::checkCardRow(int row, const std::vector<std::string>& cells) const {
    // Must come before the column checks, which index the cells without testing the size.
    if (cells.size() != 5)
        fail(COLLECTION_TABLE, row, "has " + std::to_string(cells.size()) +
                                        " filled cells; a card has five: stage, title, rarity, type, hint");
    static const char* const columns[] = {"stage", "title", "rarity", "type", "hint"};
    auto integerCell = [&](int column, int low, int high, const std::string& meaning) {
        const std::string& cell = cells[std::size_t(column)];
        int n = toInt(cell);
        // The text test catches what toInt would accept: "x" reads as 0, which is a valid stage
        // and a valid type.
        if (!isIntegerText(cell) || n < low || n > high)
            fail(COLLECTION_TABLE, row, std::string(columns[column]) + " \"" + cell + "\" is not " + meaning);
    };
    integerCell(COLLECTION_COLUMN_STAGENO, 0, STAGE_NUM() - 1, "a stage number 0.." + std::to_string(STAGE_NUM() - 1));
    integerCell(COLLECTION_COLUMN_RARE, COLLECTION_RARE_1, COLLECTION_RARE_3, "1, 2 or 3");
    integerCell(COLLECTION_COLUMN_TYPE, COLLECTION_TYPE_ITEM, COLLECTION_TYPE_CLEAR, "0, 1 or 2");
    // The range check above lets the last stage through, so with 31 stages number 30 is refused
    // here.
    if (toInt(cells[COLLECTION_COLUMN_STAGENO]) == STAGE_NUM() - 1)
        fail(COLLECTION_TABLE, row, "the bonus run (stage " + std::to_string(STAGE_NUM() - 1) + ") has no cards");
}

// ---- lookups ---------------------------------------------------------------------------

int Pro::getItemNo(const rt::Value& name) const {
    if (!name.isString() || name.str().empty()) return -1;
    auto it = std::find(itemNames_.begin(), itemNames_.end(), name.str());
    return it == itemNames_.end() ? -1 : int(it - itemNames_.begin());
}

std::string Pro::getItemName(int itemNo) const {
    return (itemNo >= 0 && itemNo < ITEM_NUM()) ? itemNames_[std::size_t(itemNo)] : std::string();
}

int Pro::itemRow(int itemNo) const {
    return (itemNo >= 0 && itemNo < ITEM_NUM()) ? itemRows_[std::size_t(itemNo)] : -1;
}

std::string Pro::getStageName(int selectNo) const {
    if (selectNo < 0 || selectNo >= STAGE_NUM()) return {};
    // Names are stored by custom number. If order row 0 holds 4, select number 0 gets the name at
    // position 4.
    int custom = transrateStageCustomNo(selectNo);
    return (custom >= 0 && custom < STAGE_NUM()) ? stageNames_[std::size_t(custom)] : std::string();
}

const std::vector<std::string>* Pro::getStageHintArray(int selectNo) const {
    if (selectNo < 0 || selectNo >= int(hints_.size())) return nullptr;
    int custom = transrateStageCustomNo(selectNo);
    // The pointer leads into hints_, so it is good only until the tables are parsed again.
    return (custom >= 0 && custom < int(hints_.size())) ? &hints_[std::size_t(custom)] : nullptr;
}

int Pro::transrateStageCustomNo(int selectNo) const {
    if (selectNo < 0 || selectNo >= int(stageOrder_.size())) return -1;
    // An order row that was negative counts as custom stage 0.
    return stageOrder_[std::size_t(selectNo)].value_or(0);
}

// The reverse of transrateStageCustomNo, by a search through the order. An empty entry equals no
// integer, so a negative customNo finds nothing and gives -1.
int Pro::transrateCustomToStageNo(int customNo) const {
    for (std::size_t i = 0; i < stageOrder_.size(); ++i)
        if (stageOrder_[i] == customNo) return int(i);
    return -1;
}

int Pro::getCollectionNo(int customNo, int index) const {
    auto it = stageGroups_.find(customNo);
    if (it == stageGroups_.end() || index < 0 || index >= int(it->second.size())) return -1;
    return it->second[std::size_t(index)];
}

// The common gate for card lookups: null for a number out of range and for a row without cells.
// The pointer lasts until the next parse.
const std::vector<std::string>* Pro::card(int cardNo) const {
    if (cardNo < 0 || cardNo >= COLLECTION_NUM() || collection_[std::size_t(cardNo)].empty()) return nullptr;
    return &collection_[std::size_t(cardNo)];
}

std::string Pro::cardCell(int cardNo, int column) const {
    const auto* cells = card(cardNo);
    // The column is tested because parseTables alone does not guarantee five cells.
    return (cells && column < int(cells->size())) ? (*cells)[std::size_t(column)] : std::string();
}

int Pro::getCollectionStageNo(int cardNo) const {
    return card(cardNo) ? toInt(cardCell(cardNo, COLLECTION_COLUMN_STAGENO)) : -1;
}

int Pro::getCollectionStageIndex(int cardNo) const { return card(cardNo) ? cardIndex_[std::size_t(cardNo)] : -1; }

int Pro::getStageCollectionNum(int customNo) const {
    auto it = stageGroups_.find(customNo);
    return it == stageGroups_.end() ? 0 : int(it->second.size());
}

std::string Pro::getCollectionTitle(int cardNo) const { return cardCell(cardNo, COLLECTION_COLUMN_TITLE); }

std::string Pro::getCollectionHint(int cardNo) const { return cardCell(cardNo, COLLECTION_COLUMN_HINT); }

int Pro::getCollectionRare(int cardNo) const {
    // 0 can stand for no card because rarities start at 1; for the type below, 0 is a real value,
    // so -1 is used.
    return card(cardNo) ? toInt(cardCell(cardNo, COLLECTION_COLUMN_RARE)) : 0;
}

int Pro::getCollectionType(int cardNo) const {
    return card(cardNo) ? toInt(cardCell(cardNo, COLLECTION_COLUMN_TYPE)) : -1;
}
