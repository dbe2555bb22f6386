/*
 * Runs the game's SQLite files: the save database, with one connection for writing and one for
 * reading, the master database and a backup copy of the save. Starting places and checks the
 * files, brings back a lost save and opens the connections; a save that fails to open is replaced
 * from the backup or set aside, tried once. Stores flush their changed values in one transaction,
 * lists being turned into text with a type code. `flushFlg` marks a transaction in progress and
 * `backUpupdFlg` changes the backup lacks. Failures end on an error page, which puts the layer in
 * its error state, where statements and flushes do nothing.
 */
#include "system/OneSQL.h"

#include <cmath>
#include <ctime>
#include <iostream>
#include <stdexcept>

#include "app/Main.h"
#include "common/MyUtil.h"
#include "core/Convert.h"
#include "device/Capabilities.h"
#include "device/NativeApplication.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "events/MouseEvent.h"
#include "storage/FileError.h"
#include "storage/SqlError.h"
#include "system/MySqlLite.h"

namespace {

constexpr std::uint32_t PAGE_COLOR = 0xFFFFFFCC;    // pale yellow
constexpr std::uint32_t BUTTON_COLOR = 0xFF99CCFF;  // light blue
constexpr double PAGE_FONT_SIZE = 24;
constexpr double TEXT_X = 50;
constexpr double TEXT_Y = 50;
constexpr double TEXT_WIDTH = 540;
constexpr double BUTTON_X = 100;
// Padding added to measured text sizes, and the text field's height until its text has been
// measured.
constexpr double MARGIN = 20;

const char* const STEP_ONE = "<br> 【手順その１】<br>アプリを再起動してください。<br>";
const char* const STEP_TWO =
    "<br> 【手順その２】<br>アプリを再起動してもこのエラーが発生する場合は、<br>端末の電源を再起動し、アプリを起動して"
    "ください。<br>";
const char* const IDEOGRAPHIC_SPACE = "\u3000";

// The platform's diagnostic trace: the developer's console, not the boundary trace.
void diagnostic(const std::string& line) { std::clog << "[OneSQL] " << line << '\n'; }

std::shared_ptr<OneSQL>& instanceRef() {
    static std::shared_ptr<OneSQL> instance;
    return instance;
}

bool contains(const std::string& text, const char* word) { return text.find(word) != std::string::npos; }

// A folder or file that refuses writing fails the same way as a full one: the storage, not
// the statement, is at fault. So does a journal that cannot be made beside the database.
bool isStorageFailure(const rt::SqlError& e) {
    return e.isStorageFailure() || e.primaryCode() == SQLITE_READONLY || e.primaryCode() == SQLITE_CANTOPEN;
}

// The file's contents are wrong, wherever they are read.
bool isDamage(const rt::SqlError& e) { return e.primaryCode() == SQLITE_CORRUPT || e.primaryCode() == SQLITE_NOTADB; }

// A file beside `file` for a copy in the making.
rt::File sibling(const rt::File& file, const std::string& suffix) { return rt::File(file.path().string() + suffix); }

// SQLite's rollback journal lies beside its database, under the same name with this suffix.
rt::File journalOf(const rt::File& file) { return sibling(file, "-journal"); }

// Refuses a bad name instead of escaping it. The builders call this while they compose their text,
// so the exception reaches their caller and not the error page.
std::string quoteIdentifier(const std::string& name) {
    if (!MySqlLite::isPlainIdentifier(name)) throw std::invalid_argument("not a plain SQL identifier: " + name);
    return "\"" + name + "\"";
}

// "a,b," with a comma as separator gives "a" and "b"; "a,b" gives only "a", and an empty text
// gives no pieces. A lone separator gives one empty piece, which is how an empty element survives.
std::vector<std::string> splitDroppingLast(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        if (at == std::string::npos) break;
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // The piece after the last separator is dropped, as the writer ends every element with one.
    return pieces;
}

std::string firstCrLfToLf(std::string text) {
    std::size_t at = text.find("\r\n");
    if (at != std::string::npos) text.erase(at, 1);
    return text;
}

// The text form does not keep an array element's type: the number 5 comes back as the text "5",
// and only the two Boolean words are turned back, even where they were texts when written.
rt::Value arrayPiece(const std::string& piece) {
    if (piece == "true") return rt::Value(true);
    if (piece == "false") return rt::Value(false);
    return rt::Value(piece);
}

// Turns a piece back into the vector's element type. In a Boolean vector only the listed words and
// the empty piece are false, so "0" reads as true.
rt::Value vectorPiece(const std::string& piece, rt::VectorElem elem) {
    switch (elem) {
        case rt::VectorElem::Int: return rt::Value(int(rt::toInt32(rt::stringToNumber(piece))));
        case rt::VectorElem::UInt: return rt::Value(rt::toUint32(rt::stringToNumber(piece)));
        case rt::VectorElem::Number: return rt::Value(rt::stringToNumber(piece));
        case rt::VectorElem::Boolean:
            return rt::Value(!(piece == "false" || piece == "null" || piece == "undefined" || piece.empty()));
        case rt::VectorElem::String:
            if (piece == "null" || piece == "undefined") return rt::Value(nullptr);
            return rt::Value(piece);
    }
    return rt::Value();
}

// What an undefined, NaN or "undefined" element becomes in a container of this kind when
// the empty text is put in its place.
rt::Value blankOf(const rt::Value& container) {
    // The blank must be of the vector's own element type: a NaN in a Number vector becomes 0,
    // while in an untyped array it becomes the empty text.
    if (!container.isVector()) return rt::Value("");
    switch (container.vector().elem) {
        case rt::VectorElem::Int: return rt::Value(0);
        case rt::VectorElem::UInt: return rt::Value(std::uint32_t(0));
        case rt::VectorElem::Number: return rt::Value(0.0);
        case rt::VectorElem::Boolean: return rt::Value(false);
        case rt::VectorElem::String: return rt::Value("");
    }
    return rt::Value("");
}

// The kind is tested before the conversion, so a text that merely converts to NaN, such as "abc",
// is kept.
bool needsBlanking(const rt::Value& v) {
    if (v.isUndefined()) return true;
    if (v.kind() == rt::ValueKind::Number && std::isnan(v.toNumber())) return true;
    return v.isString() && v.str() == "undefined";
}

// Gives changeable items even through a const Value, which elementText relies on. The container
// must be an array or a vector.
std::vector<rt::Value>& itemsOf(const rt::Value& container) {
    return container.isArray() ? container.array().items : container.vector().items;
}

// The element at i of a row, blanked in place if need be, then as text.
std::string elementText(const rt::Value& container, std::size_t i) {
    // Blanking changes the caller's own container, not a copy. In a flush this happens before the
    // comparison and the clone, so the live list, the stored text and `dataLast` agree and the
    // same list is not rewritten at the next flush.
    auto& items = itemsOf(container);
    if (needsBlanking(items[i])) items[i] = blankOf(container);
    return items[i].toString();
}

// "[0]=a, [1]=b, " by position (by name for the flush's named parameters); "null" for none.
std::string parameterList(const rt::Value& params) {
    if (params.isNullish()) return "null";
    std::string text;
    if (params.isArray()) {
        for (std::size_t i = 0; i < params.length(); ++i)
            text += "[" + std::to_string(i) + "]=" + params.at(i).toString() + ", ";
    } else if (params.isObject()) {
        for (const auto& [name, value] : params.object().members) text += "[" + name + "]=" + value.toString() + ", ";
    }
    return text;
}

// Builds a text for comparing values, never read back. Texts carry their length so that separators
// inside them cannot blur the borders: the array of "a,b" gives A(1)[s3:a,b,] and the array of "a"
// and "b" gives A(2)[s1:a,s1:b,]. It descends into every container, so none may contain itself.
std::string serialise(const rt::Value& v) {
    switch (v.kind()) {
        case rt::ValueKind::Undefined: return "u";
        case rt::ValueKind::Null: return "z";
        case rt::ValueKind::Boolean: return v.toBoolean() ? "b1" : "b0";
        case rt::ValueKind::Int:
        case rt::ValueKind::UInt:
        // The three number kinds share one form, so an Int 5 and a Number 5 both give "n5;" and
        // count as equal.
        case rt::ValueKind::Number: return "n" + rt::numberToString(v.toNumber()) + ";";
        case rt::ValueKind::String: return "s" + std::to_string(v.str().size()) + ":" + v.str();
        case rt::ValueKind::Array:
        case rt::ValueKind::Vector: {
            // A vector carries its element kind, so an empty Int vector, VVI(0)[], differs from an
            // empty String vector, VVS(0)[].
            std::string out = v.isArray() ? "A" : "V" + OneSQL::getVectorPrefix(v);
            const auto& items = itemsOf(v);
            out += "(" + std::to_string(items.size()) + ")[";
            for (const auto& item : items) out += serialise(item) + ",";
            return out + "]";
        }
        case rt::ValueKind::Object: {
            std::string out = "o{";
            for (const auto& [k, member] : v.object().members)
                out += std::to_string(k.size()) + ":" + k + "=" + serialise(member) + ",";
            return out + "}";
        }
        case rt::ValueKind::Bytes: return "y" + std::to_string(v.length()) + ":" + v.toString();
    }
    return {};
}

}  // namespace

// A failed statement, from SQLite or from a parameter SQLite cannot hold.
struct OneSQL::Failure {
    // Stays 0 for a failure that SQLite did not report, such as a parameter it cannot hold.
    int code = 0;
    std::string message;
    std::string fullText;
    // The full text without the statement it names, for builds that must not show it.
    std::string fullTextWithoutStatement;
    bool storage = false;
    bool damage = false;

    static Failure of(const rt::SqlError& e) {
        // The operation reads like "prepare SELECT ...", so the part before the first space is the
        // verb alone. With no space in it, the whole operation is kept.
        std::string verb = e.operation().substr(0, e.operation().find(' '));
        std::string brief = verb + ": " + e.message() + " (SQLite error " + std::to_string(e.code()) + ")";
        return {e.code(), e.message(), e.fullText(), brief, isStorageFailure(e), isDamage(e)};
    }
    static Failure of(const std::exception& e) { return {0, e.what(), e.what(), e.what(), false, false}; }
};

// A flush statement that failed, with what it was run with.
struct OneSQL::FlushFailure {
    // Thrown through runFlush so that flush can roll back before the failure is reported.
    Failure failure;
    std::string sql;
    rt::Value params;
};

// ---- the layer of the run ----

std::shared_ptr<OneSQL> OneSQL::getInstance(const std::string& name, const TableList& masterTables,
                                            const std::string& sdPath) {
    auto& instance = instanceRef();
    // The first store's call decides the file names, the master tables and the SD path; the
    // arguments of later calls are ignored.
    if (instance) return instance;
    // The name becomes part of the file names and of table names.
    if (!MySqlLite::isPlainIdentifier(name)) throw std::invalid_argument("not a plain identifier: " + name);
    // The layer is stored only after its constructor has ended, so while it starts, current()
    // still gives null.
    instance = std::make_shared<OneSQL>(name, masterTables, sdPath);
    return instance;
}

std::shared_ptr<OneSQL> OneSQL::current() { return instanceRef(); }

// Drops this one reference. Stores that still hold the layer keep it and its connections until the
// last of them goes.
void OneSQL::forgetInstance() { instanceRef().reset(); }

OneSQL::OneSQL(const std::string& name, const TableList& masterTables, const std::string& sdPath) : appPrefix(name) {
    main = Main::getInstance();
    // Must come before start(), whose failing checks show a page and so need its fields and
    // button.
    buildPage();
    listenLifecycle();
    start(masterTables, sdPath);
}

OneSQL::~OneSQL() {
    // The application is held weakly and may already be gone. The listeners capture `this`, so
    // they have to be removed before the object ends.
    if (auto app = lifecycle_.lock()) app->removeEventListenersOf(this);
    mc->removeEventListenersOf(this);
    errBtn->removeEventListenersOf(this);
    if (auto* parent = mc->parent()) parent->removeChild(mc.get());
    closeConnections();
}

// Start, in the order the checks must run: files, first launch, free space, a folder that
// takes writes, a lost save, master file, connections (and the database checked), master
// schema.
void OneSQL::start(const TableList& masterTables, const std::string& sdPath) {
    if (!placeFiles(sdPath)) return;
    // No backup exists yet: this makes onWriteOpen take one as soon as the write connection is
    // open.
    if (!dbFileBackup.exists()) firstFLg = 1;
    // Free space is measured on the volume of `dbFile`, which placeFiles has just set; asked any
    // earlier, there would be no path to measure.
    if (getSpaceSIze() < double(MIN_FREE_SPACE)) {
        disp_err_pop(lowSpaceText(getSpaceSIze()));
        return;
    }
    // Seen only at the first save, a read-only folder would stop saving in the middle of play.
    if (!storageWritable()) {
        disp_err_pop(writeFailText(getSpaceSIze()));
        return;
    }
    // Must precede _open: the write connection creates a missing file, after which a lost save
    // would look like a new game.
    if (!restoreMissingSave()) return;
    dbMster = rt::File::applicationDirectory().resolvePath(appPrefix + "DB_Master.db");
    bool windows = contains(rt::Capabilities::os(), "Windows");
    // On Windows a missing master is let through, since openConnections creates it there.
    // Elsewhere the page appears and _open then returns at its first check.
    if (!windows && !dbMster.exists()) disp_err_pop(masterMissingText());
    _open();
    if (isError()) return;
    if (masterTables) copyMasterSchema(*masterTables);
}

bool OneSQL::placeFiles(const std::string& sdPath) {
    rt::File storage = rt::File::applicationStorageDirectory();
    dbFileBackup = storage.resolvePath(appPrefix + "DB_BACKUP.db");
    // The card is used only with a path given and a manufacturer text that names Android. The
    // backup stays in the app's own storage either way.
    SD = !sdPath.empty() && contains(rt::Capabilities::manufacturer(), "Android");
    if (!SD) {
        dbFile = storage.resolvePath(appPrefix + "DB.db");
        return true;
    }
    dbFile = rt::File(std::filesystem::path(sdPath) / (appPrefix + "DB.db"));
    // With neither file it is a first launch, and with a database on the card there is nothing to
    // ask. Only a backup without its database stops the start and offers the restore button.
    if (dbFile.exists() || !dbFileBackup.exists()) return true;
    disp_err_pop(sdMissingText(fileDateToString(dbFileBackup)), SD_BUTTON_TEXT, [this] { backupToSD(); });
    return false;
}

// Recreates the listed tables of the master in the save database, definitions only, without rows.
// It runs at each start that gives a list, so every statement must tolerate that its table or
// index exists.
void OneSQL::copyMasterSchema(const std::vector<std::string>& tables) {
    auto listed = [&tables](const rt::Value& name) {
        for (const auto& t : tables)
            if (name.isString() && name.str() == t) return true;
        return false;
    };
    // Changes the text only where it begins with `from`. Of the two index forms at most one fits:
    // "CREATE UNIQUE INDEX" does not begin with "CREATE INDEX", nor the other way round.
    auto replacePrefix = [](std::string sql, const std::string& from, const std::string& to) {
        if (sql.compare(0, from.size(), from) == 0) sql.replace(0, from.size(), to);
        return sql;
    };
    // Indexes that SQLite makes by itself for PRIMARY KEY and UNIQUE have no SQL text; they come
    // with the table and are left out here.
    selectActionMaster("SELECT type, name, tbl_name, sql FROM sqlite_master WHERE sql IS NOT NULL");
    // A copy is needed because each execute below replaces `result`.
    std::vector<rt::Value> rows = result;
    for (const auto& row : rows) {
        if (row.get("type").toString() != "table" || !listed(row.get("name"))) continue;
        execute(replacePrefix(row.get("sql").toString(), "CREATE TABLE", "CREATE TABLE IF NOT EXISTS"));
    }
    // A second pass, because an index can be created only when its table exists, and the rows may
    // list them in another order.
    for (const auto& row : rows) {
        if (row.get("type").toString() != "index" || !listed(row.get("tbl_name"))) continue;
        std::string sql = replacePrefix(row.get("sql").toString(), "CREATE INDEX", "CREATE INDEX IF NOT EXISTS");
        execute(replacePrefix(sql, "CREATE UNIQUE INDEX", "CREATE UNIQUE INDEX IF NOT EXISTS"));
    }
}

// ---- connections ----

void OneSQL::_open() {
    if (isError()) return;
    openConnections();
    // Checked only when every connection opened, since otherwise the failure is already known.
    if (openErrFlg == ERR_NONE) checkOpenedDatabase();
    bool databaseFailed = openErrFlg == ERR_READ_OPEN || openErrFlg == ERR_WRITE_OPEN;
    if (databaseFailed && autoRekabari == 0) {
        // Set before the attempt, so the nested _open cannot start another recovery: a second
        // failure falls through to the page.
        autoRekabari = 1;
        if (tryRecovery()) {
            _open();
            return;
        }
    }
    if (openErrFlg == ERR_MASTER_OPEN) {
        disp_err_pop(masterFailText());
    } else if (databaseFailed) {
        showSaveDataFailure(openErrFlg);
    }
}

// The restore button is offered only with a backup that can restore.
void OneSQL::showSaveDataFailure(int code) {
    if (isSound(dbFileBackup))
        disp_err_pop(saveDataFailText(code, fileDateToString(dbFileBackup)), BACKUP_BUTTON_TEXT, [this] { _backup(); });
    else
        disp_err_pop(saveDataFailText(code, std::nullopt));
}

// Opening reads only the header and the schema: a damaged page of a table or an index would
// show at some later statement, or only in a backup copied from the file. So the whole file
// is checked once it is open.
void OneSQL::checkOpenedDatabase() {
    if (!connIns) return;
    std::string found;
    try {
        // A sound file gives the single row "ok"; otherwise each row names a problem, and all are
        // joined for the trace.
        for (const auto& row : connIns->query("PRAGMA integrity_check")) found += row.get("integrity_check").toString();
        if (found == "ok") return;
        damaged_ = true;
    } catch (const rt::SqlError& e) {
        found = e.fullText();
        // A check that could not run, for instance on a locked file, is a failed opening but not
        // damage, so it never leads to a fresh save.
        damaged_ = isDamage(e);
    }
    diagnostic("the database fails its check: " + found);
    // The connections must let go of the file before recovery renames or replaces it, and the
    // retry has to open the new file.
    closeConnections();
    openErrFlg = ERR_READ_OPEN;
}

void OneSQL::openConnections() {
    using Mode = rt::SqlConnection::Mode;
    auto open = [this](std::unique_ptr<rt::SqlConnection>& connection, const rt::File& file, Mode mode, int code) {
        // A connection that is already open is kept, so a repeated call opens only what is
        // missing.
        if (connection) return;
        try {
            connection = std::make_unique<rt::SqlConnection>(file.path(), mode);
        } catch (const rt::SqlError& e) {
            diagnostic("open failed: " + e.fullText());
            openErrFlg = code;
            // A folder standing where the save should be counts as damage, so recovery may move it
            // aside. A failing master says nothing about the save.
            if (code != ERR_MASTER_OPEN) damaged_ = damaged_ || isDamage(e) || file.isDirectory();
        }
    };
    // The write connection goes first because it creates the file; the read-only one cannot open a
    // file that does not exist.
    open(connIns, dbFile, Mode::ReadWriteCreate, ERR_WRITE_OPEN);
    if (connIns) onWriteOpen();
    open(conn, dbFile, Mode::ReadOnly, ERR_READ_OPEN);
    bool windows = contains(rt::Capabilities::os(), "Windows");
    open(connMaster, dbMster, windows ? Mode::ReadWriteCreate : Mode::ReadOnly, ERR_MASTER_OPEN);
}

// Recovery from the backup is automatic only when the backup is at least as new as the file
// that failed; the page offers it otherwise. With no backup that can restore, a damaged file
// is kept aside and the player goes on with a fresh save.
bool OneSQL::tryRecovery() {
    // Without a usable backup, only proven damage allows a new save. A file that merely failed to
    // open is left in place and the page is shown.
    if (!isSound(dbFileBackup)) return damaged_ && startFresh();
    auto dbTime = dbFile.modificationTimeMs();
    auto backupTime = dbFileBackup.modificationTimeMs();
    // An unknown time counts as a reason to ask the player. Equal times still restore
    // automatically.
    if (!dbTime || !backupTime || *dbTime > *backupTime) return false;
    if (!restoreBackup()) return false;
    // _open judges its retry by this flag, so the old failure must be cleared first.
    openErrFlg = ERR_NONE;
    damaged_ = false;
    return true;
}

bool OneSQL::startFresh() {
    closeConnections();
    // If the damaged file cannot be moved, nothing is started over it: the caller goes on to the
    // error page.
    if (dbFile.exists() && !setAside(dbFile)) return false;
    // The backup was found unusable too. Once it is out of the way, the flag has the new database
    // backed up when it opens.
    if (dbFileBackup.exists() && setAside(dbFileBackup)) firstFLg = 1;
    openErrFlg = ERR_NONE;
    damaged_ = false;
    return true;
}

// A missing or empty file beside a backup is a lost save, not a new game: the next backup
// would otherwise copy the empty state over the progress it holds.
bool OneSQL::restoreMissingSave() {
    // A folder in the file's place is not a lost save; it is left for the opening to fail on.
    bool lost = !dbFile.exists() || (!dbFile.isDirectory() && dbFile.size() == 0);
    if (!lost || !dbFileBackup.exists()) return true;
    if (!isSound(dbFileBackup)) {
        // The flag lets the new game have a first backup. The start goes on even when the rename
        // fails.
        if (setAside(dbFileBackup)) firstFLg = 1;
        return true;
    }
    if (restoreBackup()) return true;
    // The progress is in the backup only: nothing may be saved over it in this run.
    disp_err_pop(writeFailText(getSpaceSIze()));
    return false;
}

// Writing is tried for real: permission bits do not tell about read-only volumes.
bool OneSQL::storageWritable() const {
    rt::File folder(dbFile.path().parent_path());
    // The folder counts as well as the file, because SQLite writes its journal beside the
    // database. A missing file passes, as it will be created, and so does a folder in its place,
    // which recovery deals with later.
    return folder.writable() && (!dbFile.exists() || dbFile.isDirectory() || dbFile.writable());
}

void OneSQL::onWriteOpen() {
    // Only the first opening counts; the reopening after _close and _open takes no further copy
    // here.
    if (writeOpened_) return;
    writeOpened_ = true;
    if (firstFLg == 1) copyDatabaseToBackup();
}

void OneSQL::_close() {
    if (!isError()) closeConnections();
}

void OneSQL::closeConnections() {
    // Statements hold their connection's file open: release them first.
    auto owners = statementOwners_;
    // Walks a copy, so a callback that adds or removes an owner does not disturb the loop.
    for (auto& [owner, release] : owners) release();
    connIns.reset();
    conn.reset();
    connMaster.reset();
}

std::optional<rt::SqlStatement> OneSQL::prepareWrite(const std::string& sql) {
    if (isError()) return std::nullopt;
    try {
        // A closed connection is raised as an SQLite error to share the reporting below.
        if (!connIns) throw rt::SqlError(SQLITE_MISUSE, "the write connection is closed", "prepare " + sql);
        return connIns->prepare(sql);
    } catch (const rt::SqlError& e) {
        reportFailure(Failure::of(e), sql, rt::Value());
    }
    return std::nullopt;
}

void OneSQL::addStatementOwner(const void* owner, std::function<void()> release) {
    // An owner has at most one callback: registering again replaces the earlier one.
    removeStatementOwner(owner);
    statementOwners_.emplace_back(owner, std::move(release));
}

void OneSQL::removeStatementOwner(const void* owner) {
    std::erase_if(statementOwners_, [owner](const auto& entry) { return entry.first == owner; });
}

// ---- backup and restore ----

bool OneSQL::isSound(const rt::File& file) {
    if (!file.exists() || file.isDirectory()) return false;
    try {
        // Opened read-only so that checking leaves the file as it is. The connection closes when
        // the function returns, so callers may rename or replace the file straight away.
        rt::SqlConnection connection(file.path(), rt::SqlConnection::Mode::ReadOnly);
        auto rows = connection.query("PRAGMA integrity_check");
        // More than one row means several problems, so only a single "ok" will do.
        return rows.size() == 1 && rows[0].get("integrity_check").toString() == "ok";
    } catch (const rt::SqlError& e) {
        diagnostic("check of " + file.nativePath() + ": " + e.fullText());
        return false;
    }
}

// Renames a file that cannot be used to the next free "<name>_DAMAGED<n>.db" beside it, with
// its journal: nothing the player saved is ever deleted. Nothing when the rename fails.
std::optional<rt::File> OneSQL::setAside(const rt::File& file) const {
    std::string stem = file.path().stem().string();
    std::string extension = file.path().extension().string();
    rt::File folder(file.path().parent_path());
    for (int n = 1;; ++n) {
        rt::File aside = folder.resolvePath(stem + "_DAMAGED" + std::to_string(n) + extension);
        // A number counts as taken when only a journal bears it, because SQLite would take that
        // journal as belonging to the file moved there. With "saveDB_DAMAGED1.db" present, the
        // next is "saveDB_DAMAGED2.db".
        if (aside.exists() || journalOf(aside).exists()) continue;
        try {
            file.moveTo(aside, false);
            // A journal left by a write that never finished belongs to that file: the next open
            // would roll it into whatever takes the file's place.
            if (journalOf(file).exists()) journalOf(file).moveTo(journalOf(aside), false);
        } catch (const rt::FileError& e) {
            diagnostic(std::string("cannot set aside: ") + e.what());
            return std::nullopt;
        }
        diagnostic(file.nativePath() + " kept as " + aside.nativePath());
        return aside;
    }
}

// The backup takes the database's place; the file it replaces is kept aside. The copy is
// made beside the database first, so a failing copy leaves everything as it was.
bool OneSQL::restoreBackup() {
    // Open connections would go on working with the file that is about to be replaced.
    closeConnections();
    rt::File staged = sibling(dbFile, "-restore");
    try {
        dbFileBackup.copyTo(staged, true);
        // When the old file cannot be kept, the restore is given up and the staged copy removed,
        // leaving the old file in its place.
        if (dbFile.exists() && !setAside(dbFile)) {
            staged.deleteFile();
            return false;
        }
        // The staged copy lies in the same folder, so the last step is a move and not another long
        // copy that could stop halfway.
        staged.moveTo(dbFile, true);
        return true;
    } catch (const rt::FileError& e) {
        diagnostic(std::string("restore copy failed: ") + e.what());
        staged.deleteFile();
        return false;
    }
}

// Only a copy that passes the check replaces the backup: a damaged one would leave no file
// to restore from.
void OneSQL::copyDatabaseToBackup() {
    // A copy taken inside a transaction would catch half of it.
    if (flushFlg == 1 || (connIns && connIns->inTransaction())) return;
    rt::File staged = sibling(dbFileBackup, "-new");
    try {
        dbFile.copyTo(staged, true);
        // The copy is checked, not the source, which also catches a copy that went wrong on the
        // way.
        if (!isSound(staged)) {
            diagnostic("the database fails its check: the backup is kept as it is");
            staged.deleteFile();
            return;
        }
        // A sound backup is simply replaced below. One that fails its check is kept under another
        // name first, and if that is impossible nothing changes.
        if (dbFileBackup.exists() && !isSound(dbFileBackup) && !setAside(dbFileBackup)) {
            staged.deleteFile();
            return;
        }
        staged.moveTo(dbFileBackup, true);
        // Cleared only on success, so after a failed copy the next backupEXE tries again.
        backUpupdFlg = 0;
    } catch (const rt::FileError& e) {
        diagnostic(std::string("backup copy failed: ") + e.what());
        staged.deleteFile();
    }
}

void OneSQL::backupEXE() {
    // With nothing written since the last good copy, repeated suspend events cost no copying.
    if (isError() || backUpupdFlg == 0) return;
    copyDatabaseToBackup();
}

void OneSQL::backupLoaded() {
    // Unlike backupEXE this does not ask whether anything was written: a store has just loaded,
    // and the backup is renewed from that state.
    if (isError()) return;
    copyDatabaseToBackup();
}

void OneSQL::_backup() {
    // The flag stays set, so further presses of the button cannot start a second restore over the
    // first.
    if (backFlg == 1) return;
    backFlg = 1;
    if (!isSound(dbFileBackup) || !restoreBackup()) {
        disp_err_pop(restoreFailedText());
        return;
    }
    backUpupdFlg = 0;
    // Success ends on a page too. It holds the layer in its error state, so the values still in
    // memory cannot be flushed over the restored save before the restart.
    disp_err_pop(restoreSucceededText());
}

void OneSQL::backupToSD() { _backup(); }

// Suspend and exit are where a mobile app may die unseen, so the backup follows the last
// writes there: at the event itself, and after any flush that the event's other handlers run
// until the app comes back.
void OneSQL::listenLifecycle() {
    auto& app = rt::NativeApplication::instance();
    lifecycle_ = app.shared_from_this();
    app.addEventListener(rt::Event::DEACTIVATE, this, [this](rt::Event&) { onSuspend(); });
    app.addEventListener(rt::Event::EXITING, this, [this](rt::Event&) { onSuspend(); });
    app.addEventListener(rt::Event::ACTIVATE, this, [this](rt::Event&) { suspended_ = false; });
}

void OneSQL::onSuspend() {
    // Stays set until the app is activated again; in between, each successful flush is followed by
    // a backup at once.
    suspended_ = true;
    backupEXE();
}

// ---- statements ----

void OneSQL::execute(const std::string& sql, const rt::Value& params) { execute_in(Target::createStmt, sql, params); }

void OneSQL::selectAction(const std::string& sql, const rt::Value& params) {
    execute_in(Target::selectStmt, sql, params);
}

void OneSQL::selectActionMaster(const std::string& sql, const rt::Value& params) {
    execute_in(Target::masterStmt, sql, params);
}

// Writes go to the write connection and selects to the read-only one, so a statement that changes
// data fails in selectAction. Gives null for a connection that is closed.
rt::SqlConnection* OneSQL::connectionOf(Target target) const {
    switch (target) {
        case Target::createStmt: return connIns.get();
        case Target::selectStmt: return conn.get();
        case Target::masterStmt: return connMaster.get();
    }
    return nullptr;
}

void OneSQL::execute_in(Target target, const std::string& sql, const rt::Value& params) {
    if (isError()) return;
    // Noted before the run, so traceLastSQL also shows a statement that failed.
    lastSql = sql;
    try {
        rt::SqlConnection* connection = connectionOf(target);
        if (!connection) throw rt::SqlError(SQLITE_MISUSE, "the connection is closed", "run " + sql);
        rt::SqlStatement statement = connection->prepare(sql);
        // The rows go into a local first: if the run throws, the previous result and the fetch
        // position stay. A success replaces them, even for a statement without rows, so fetch what
        // you need before the next execute.
        std::vector<rt::Value> rows = statement.run(params);
        result = std::move(rows);
        resultRows = int(result.size());
        fetchCnt = 0;
    } catch (const rt::SqlError& e) {
        reportFailure(Failure::of(e), sql, params);
    } catch (const std::invalid_argument& e) {
        reportFailure(Failure::of(e), sql, params);
    }
}

void OneSQL::reportFailure(const Failure& failure, const std::string& sql, const rt::Value& params) {
    // Storage comes before the other kinds, since a full or read-only volume calls for the page
    // with the free space and not for a restore.
    if (failure.storage) {
        disp_err_pop(writeFailText(getSpaceSIze()));
        return;
    }
    if (failure.damage) {
        // Damage met by a statement: the same way out as damage met at opening.
        diagnostic("damage found: " + failure.fullText);
        showSaveDataFailure(ERR_READ_OPEN);
        return;
    }
    diagnostic("statement failed: " + sql);
    diagnostic("parameters: " + parameterList(params));
    diagnostic("error " + std::to_string(failure.code) + ": " + failure.message);
    diagnostic(failure.fullText);
    // The trace above gets everything, while the page names the statement only when
    // `showStatements` is on.
    const std::string& fullText = showStatements ? failure.fullText : failure.fullTextWithoutStatement;
    disp_err_pop(sqlErrorText(sql, params, failure.code, failure.message, fullText, showStatements));
}

rt::Value OneSQL::fetchRow() {
    // Gives each row once, in order, then null, which ends the callers' loops. The position goes
    // back to the start only with the next successful statement.
    if (isError() || fetchCnt >= int(result.size())) return rt::Value(nullptr);
    return result[std::size_t(fetchCnt++)];
}

int OneSQL::getResultLength() const { return isError() ? 0 : resultRows; }

// ---- a store's flush ----

void OneSQL::flush(const rt::Value& data, const rt::Value& dataLast, rt::SqlStatement& insert,
                   rt::SqlStatement& update, rt::SqlStatement& del) {
    if (isError() || !connIns) return;
    // While this is set, runBuilder opens no transaction of its own and no backup is copied. Every
    // way out has to clear it.
    flushFlg = 1;
    std::vector<std::pair<std::string, rt::Value>> done;
    try {
        connIns->begin();
    } catch (const rt::SqlError& e) {
        flushFlg = 0;
        reportFailure(Failure::of(e), "BEGIN", rt::Value());
        return;
    }
    try {
        runFlush(data, dataLast, insert, update, del, done);
        connIns->commit();
    } catch (const FlushFailure& f) {
        // Rolled back before the report, so no transaction is open when the page takes over.
        abandonFlush();
        reportFailure(f.failure, f.sql, f.params);
        return;
    } catch (const rt::SqlError& e) {
        abandonFlush();
        reportFailure(Failure::of(e), "COMMIT", rt::Value());
        return;
    }
    flushFlg = 0;
    // Done only after the commit: a flush that failed leaves `dataLast` at what the database
    // really holds.
    for (auto& [key, copy] : done) dataLast.set(key, std::move(copy));
    if (traceFlush) diagnostic("flush: " + std::to_string(done.size()) + " keys written");
    // `flushFlg` must already be cleared here, or the copy would be refused.
    if (suspended_) backupEXE();
}

void OneSQL::abandonFlush() {
    try {
        // SQLite may have rolled back by itself, for example on a full disk, and this call then
        // fails. That is only traced, so that the first error is the one reported.
        connIns->rollback();
    } catch (const rt::SqlError& e) {
        diagnostic("rollback failed: " + e.fullText());
    }
    flushFlg = 0;
}

// Compares each key of `data` with its last saved value and runs an insert, a delete or an update,
// or nothing. Only keys present in `data` are visited, so a row is deleted by setting its key to
// null. The results gather in `done` until the commit has gone through.
void OneSQL::runFlush(const rt::Value& data, const rt::Value& dataLast, rt::SqlStatement& insert,
                      rt::SqlStatement& update, rt::SqlStatement& del,
                      std::vector<std::pair<std::string, rt::Value>>& done) {
    // A caller's handler never runs inside: the members are not changed while walked.
    for (const auto& [key, value] : data.object().members) {
        // Encoded before the comparison, as encoding blanks elements in place and the comparison
        // should see the blanked list.
        auto [code, text] = encode(value);
        rt::Value last = dataLast.get(key);
        if (last.isNullish() && !value.isNullish()) {
            runFlushStatement(insert, keyValueType(key, text, code));
            done.emplace_back(key, clone(value, code));
        } else if (value.isNullish()) {
            // The row goes, and the null noted in `dataLast` makes a later value of the same key
            // an insert again.
            rt::Value params = rt::Value::makeObject();
            params.set("key", key);
            runFlushStatement(del, params);
            done.emplace_back(key, rt::Value(nullptr));
        } else if (changed(value, last)) {
            runFlushStatement(update, keyValueType(key, text, code));
            done.emplace_back(key, clone(value, code));
        }
    }
}

rt::Value OneSQL::keyValueType(const std::string& key, const std::string& text, const std::string& code) {
    rt::Value params = rt::Value::makeObject();
    // The member names must match the placeholders :key, :value and :type of the store's
    // statements.
    params.set("key", key);
    params.set("value", text);
    params.set("type", code);
    return params;
}

void OneSQL::runFlushStatement(rt::SqlStatement& statement, const rt::Value& params) {
    if (traceFlush) diagnostic("flush: " + statement.sql() + " " + params.get("key").toString());
    try {
        statement.run(params);
    } catch (const rt::SqlError& e) {
        throw FlushFailure{Failure::of(e), statement.sql(), params};
    }
    // Set before the commit. After a rollback it stays set, which costs at most one unneeded copy.
    backUpupdFlg = 1;
}

// ---- general statement builders ----

std::string OneSQL::getNow() { return "#datetime('now', 'localtime')#"; }
std::string OneSQL::getTime() { return "#strftime('%s', 'now')#"; }

// Only the layer's own raw expressions go into the text; any other value is a parameter, so
// no value can change the statement.
std::string OneSQL::valueSql(const rt::Value& value, rt::Value& params) const {
    // The whole value must equal one of the two markers. Its first and last characters are then
    // cut off, leaving datetime('now', 'localtime') for getNow.
    if (value.isString() && (value.str() == getNow() || value.str() == getTime()))
        return value.str().substr(1, value.str().size() - 2);
    // Parameters are added in the order in which their question marks enter the text, because they
    // are matched by position.
    params.array().items.push_back(value);
    return "?";
}

// For table t with a = 5 and b = getNow() the text is INSERT INTO "t" ("a", "b") VALUES (?,
// datetime('now', 'localtime')), with 5 as the only parameter.
void OneSQL::insertAction(const std::string& table, const rt::Value& fields) {
    if (isError()) return;
    std::string names, values;
    rt::Value params = rt::Value::makeArray();
    for (const auto& [field, value] : fields.object().members) {
        if (!names.empty()) {
            names += ", ";
            values += ", ";
        }
        names += quoteIdentifier(field);
        values += valueSql(value, params);
    }
    runBuilder("INSERT INTO " + quoteIdentifier(table) + " (" + names + ") VALUES (" + values + ")", params);
}

void OneSQL::updateAction(const std::string& table, const rt::Value& fields, const std::string& where,
                          const rt::Value& whereParams) {
    if (isError()) return;
    std::string sets;
    rt::Value params = rt::Value::makeArray();
    for (const auto& [field, value] : fields.object().members) {
        if (!sets.empty()) sets += ", ";
        sets += quoteIdentifier(field) + " = " + valueSql(value, params);
    }
    // The WHERE text follows the SET list, so its parameters must follow the ones collected there.
    if (whereParams.isArray())
        for (const auto& p : whereParams.array().items) params.array().items.push_back(p);
    std::string sql = "UPDATE " + quoteIdentifier(table) + " SET " + sets;
    // An empty condition updates every row of the table. A given one goes in as written, so its
    // values belong in `whereParams`.
    if (!where.empty()) sql += " WHERE " + where;
    runBuilder(sql, params);
}

void OneSQL::deleteAction(const std::string& table, const std::string& where, const rt::Value& params) {
    if (isError()) return;
    std::string sql = "DELETE FROM " + quoteIdentifier(table);
    // As with the update, an empty condition takes in every row.
    if (!where.empty()) sql += " WHERE " + where;
    runBuilder(sql, params);
}

void OneSQL::runBuilder(const std::string& sql, const rt::Value& params) {
    // Inside a flush the statement joins the flush's transaction and is committed or rolled back
    // with it. With the write connection closed none is begun, and execute reports the failure.
    bool own = flushFlg == 0 && connIns;
    if (own) {
        try {
            connIns->begin();
        } catch (const rt::SqlError& e) {
            reportFailure(Failure::of(e), sql, params);
            return;
        }
    }
    execute(sql, params);
    if (isError()) {
        // execute has already shown the page; what is left is to end the transaction begun here.
        // One that belongs to a flush is left for the flush to end.
        if (own) abandonFlush();
        return;
    }
    backUpupdFlg = 1;
    if (!own) return;
    try {
        connIns->commit();
    } catch (const rt::SqlError& e) {
        abandonFlush();
        reportFailure(Failure::of(e), sql, params);
    }
}

// ---- the error page ----

void OneSQL::buildPage() {
    mc = std::make_shared<rt::Sprite>();
    bitmap = std::make_shared<rt::Bitmap>();
    mc->addChild(bitmap);

    textF = std::make_shared<rt::TextField>();
    textF->multiline = true;
    textF->selectable = false;
    textF->setWordWrap(true);
    rt::TextFormat format;
    format.size = PAGE_FONT_SIZE;
    textF->setFormat(format);
    textF->setX(TEXT_X);
    textF->setY(TEXT_Y);
    textF->setFieldSize(TEXT_WIDTH, MARGIN);
    mc->addChild(textF);

    errBtn = std::make_shared<rt::Sprite>();
    // A single pixel of the button colour, which showButton stretches to the size of the label.
    errBtnBitMap = std::make_shared<rt::Bitmap>(std::make_shared<rt::BitmapData>(1, 1, false, BUTTON_COLOR));
    errBtn->addChild(errBtnBitMap);
    errBtnText = std::make_shared<rt::TextField>();
    errBtnText->selectable = false;
    // The label covers the button, so it must not take the mouse events in its place.
    errBtnText->setMouseEnabled(false);
    errBtnText->setFormat(format);
    errBtn->addChild(errBtnText);
    errBtn->setX(BUTTON_X);
    errBtn->setVisible(false);
    errBtn->buttonMode = true;
    // A click comes only when press and release both hit the button.
    errBtn->addEventListener(rt::MouseEvent::CLICK, this, [this](rt::Event&) {
        if (!errLastFunc) return;
        auto action = errLastFunc;  // the action may show a page, which detaches it
        action();
    });
    mc->addChild(errBtn);
    mc->setVisible(false);
}

void OneSQL::disp_err_pop(const std::string& text, const std::string& buttonText, std::function<void()> action) {
    // A page without a button must not keep the action of the page before it.
    errLastFunc = nullptr;
    // This is what stops the layer: the statement calls and flushes test isError() first and from
    // now on do nothing.
    openErrFlg = ERR_PAGE;
    textF->setFieldSize(TEXT_WIDTH, MARGIN);
    textF->setHtmlText(text);
    // The height depends on how the text wraps at the fixed width, so it can be measured only
    // after the text is set. A text 200 high gives a field of 220.
    textF->setFieldSize(TEXT_WIDTH, textF->textHeight() + MARGIN);
    layoutPage();
    if (buttonText.empty())
        errBtn->setVisible(false);
    else
        showButton(buttonText, std::move(action));
    mc->setVisible(true);
    // The frame handler keeps the page above whatever is added to the display later.
    mc->addEventListener(rt::Event::ENTER_FRAME, this, [this](rt::Event&) { play_loop(); });
}

// The page covers exactly the visible display, which is the design size until the screen is
// fitted.
void OneSQL::layoutPage() {
    // Without a Main the design size is used; the page is then laid out but attached to nothing.
    int width = main ? main->displayWidth : Main::stageWidth;
    int height = main ? main->displaynHeight : Main::stageHeight;
    auto data = bitmap->bitmapData();
    // A bitmap of the right size is used again, so a page that follows another does not allocate a
    // full-screen image.
    if (!data || data->width() != width || data->height() != height)
        bitmap->setBitmapData(std::make_shared<rt::BitmapData>(width, height, false, PAGE_COLOR));
    // Centres the page on the design area: with a stage 640 wide and a display 800 wide, x is -80,
    // so it sticks out 80 on either side.
    mc->setX((Main::stageWidth - width) / 2.0);
    mc->setY((Main::stageHeight - height) / 2.0);
    if (main) main->addChild(mc);
}

void OneSQL::showButton(const std::string& buttonText, std::function<void()> action) {
    errBtnText->setHtmlText(buttonText);
    errBtnText->setFieldSize(errBtnText->textWidth() + MARGIN, errBtnText->textHeight() + MARGIN);
    // The bitmap is one pixel in size, so the scale equals the button's width and height.
    errBtnBitMap->setScaleX(errBtnText->fieldWidth());
    errBtnBitMap->setScaleY(errBtnText->fieldHeight());
    // Placed right under the text, so the text field must have its final height by now.
    errBtn->setY(textF->y() + textF->fieldHeight());
    errBtn->setVisible(true);
    errLastFunc = std::move(action);
}

void OneSQL::play_loop() {
    // setChildIndex needs the page to be a child of `main`; it may have no parent or another one.
    // The last index is the one drawn on top.
    if (!main || mc->parent() != main) return;
    main->setChildIndex(mc.get(), main->numChildren() - 1);
}

// ---- page texts ----

std::string OneSQL::lowSpaceText(double freeBytes) {
    // The 50MB is written into the text and has to be kept in step with MIN_FREE_SPACE by hand.
    return "空き容量が不足しています。<br>50MB 以上の空き容量が必要です<br>残容量：" + MyUtil::numberFormat(freeBytes) +
           " byte";
}

std::string OneSQL::masterMissingText() { return "マスターデータが存在しません"; }

std::string OneSQL::masterFailText() {
    return std::string("<br> エラーコード：3") + IDEOGRAPHIC_SPACE +
           "マスターデータの読み込みに失敗しました。<br>下記の手順を実施して下さい。<br>" + STEP_ONE + STEP_TWO;
}

std::string OneSQL::saveDataFailText(int code, const std::optional<std::string>& backupDate) {
    std::string steps = "<br> エラーコード：" + std::to_string(code) + IDEOGRAPHIC_SPACE + "\t" +
                        "セーブデータの読み込みに失敗しました。<br>下記の手順を実施して下さい。<br>" + STEP_ONE + STEP_TWO;
    // The third step tells the player to press the restore button, so it appears only with a
    // backup date, which showSaveDataFailure passes exactly when it offers that button.
    if (!backupDate) return steps;
    return steps + "<br> 【手順その3】<br>端末を再起動してもこのエラーが発生する場合は、<br>バックアップデータを使用します。<br>" +
           "バックアップデータを使用するボタンを押してください。<br>バックアップは  【" + *backupDate +
           "】 までのデータになります。以降のデータは消失します。<br>" +
           "<br>※ボタンを押した後は、<br>画面が切り替わるまでしばらくお待ちください。";
}

std::string OneSQL::writeFailText(double freeBytes) {
    return "データの書き込みに失敗しました。<br>ストレージの空き容量が不足している可能性があります。<br>残容量：" +
           MyUtil::numberFormat(freeBytes) + " byte";
}

std::string OneSQL::sqlErrorText(const std::string& sql, const rt::Value& params, int errorCode,
                                 const std::string& message, const std::string& fullText, bool showStatement) {
    std::string text = "SQLエラー<br>-------------------<br>";
    // The statement is escaped because the page reads its text as HTML. Without `showStatement`,
    // the parameters are left out along with it.
    if (showStatement) {
        text += htmlSafe(sql) + " <br>-------------------<br>" + "<br>" + parameterList(params);
    }
    return text + "<br>" + std::to_string(errorCode) + "<br>" + message + "<br>" + fullText;
}

std::string OneSQL::restoreSucceededText() {
    return "バックアップデータからの復旧に成功しました。<br>アプリを再起動してください。";
}

std::string OneSQL::restoreFailedText() { return "バックアップデータから復旧できませんでした。"; }

std::string OneSQL::sdMissingText(const std::string& backupDate) {
    return "SDカードにデータが存在していませんが、本体にバックアップデータが存在します。<br>"
           "バックアップデータを使用する場合はボタンを押してください<br>バックアップファイルの最終更新日時" +
           backupDate;
}

// Works through the text once, character by character, so an ampersand that belongs to a
// replacement is not replaced again. Bytes of Japanese text pass unchanged.
std::string OneSQL::htmlSafe(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#039;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string OneSQL::fileDateToString(const rt::File& file) {
    auto ms = file.modificationTimeMs();
    // A file without a known time gives an empty date, and the page simply shows none.
    if (!ms) return "";
    std::time_t seconds = std::time_t(std::floor(*ms / 1000.0));
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 is January 2024.
    // Numbers are not padded, so five past nine reads 9時5分.
    return std::to_string(local.tm_year + 1900) + "年" + std::to_string(local.tm_mon + 1) + "月" +
           std::to_string(local.tm_mday) + "日 " + std::to_string(local.tm_hour) + "時" +
           std::to_string(local.tm_min) + "分" + std::to_string(local.tm_sec) + "秒";
}

// ---- files ----

double OneSQL::getDBSize() const { return double(dbFile.size()); }
// The volume is that of the save, so with the save on a card this is the card's space and not that
// of the app's storage.
double OneSQL::getSpaceSIze() const { return double(dbFile.spaceAvailable()); }
std::string OneSQL::getUserDB_PATH() const { return dbFile.nativePath(); }
std::string OneSQL::getbackupDB_PATH() const { return dbFileBackup.nativePath(); }
std::string OneSQL::getMsterDB_PATH() const { return dbMster.nativePath(); }

// ---- diagnostics ----

bool OneSQL::isDebug() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
}

// Doubles each single quote, as SQL asks for inside a text literal: it's becomes it''s. The
// surrounding quotes are left to the caller.
std::string OneSQL::escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        out += c;
        if (c == '\'') out += '\'';
    }
    return out;
}

std::string OneSQL::trim(const std::string& text) {
    // Only the end is trimmed, and only of spaces and line ends; leading blanks and tabs stay.
    std::size_t end = text.size();
    while (end > 0 && (text[end - 1] == ' ' || text[end - 1] == '\n' || text[end - 1] == '\r')) --end;
    return text.substr(0, end);
}

void OneSQL::traceLastSQL() const { diagnostic(lastSql); }

void OneSQL::traceRow(const rt::Value& row) {
    std::string line;
    if (row.isObject())
        for (const auto& [name, value] : row.object().members) line += name + " : " + value.toString() + ", ";
    diagnostic(line);
}

// ---- value serialisation ----

bool OneSQL::isArray(const rt::Value& value) { return value.isArray() || value.isVector(); }

// Ends each element with a line feed and, in rows, each cell with a tab. The array 1, 2 gives code
// "A" and two lines; the rows (1, 2) and (3) give "AA" and the lines "1 tab 2 tab" and "3 tab".
// Elements must not contain these separators themselves, as reading splits at every one.
std::pair<std::string, std::string> OneSQL::arrayTOcsv(const rt::Value& value) {
    std::string code = "A";
    std::string text;
    auto& items = itemsOf(value);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (isArray(items[i])) {
            code = "AA";
            text += arrayTOcsv2(items[i]) + "\n";
        } else {
            text += elementText(value, i) + "\n";
        }
    }
    // A vector's code comes from its own kind and not from its items, so an empty nested vector is
    // still known as nested when it is read back.
    if (value.isVector()) code = getVectorPrefix(value);
    return {code, text};
}

std::string OneSQL::arrayTOcsv2(const rt::Value& row) {
    std::string text;
    for (std::size_t i = 0; i < itemsOf(row).size(); ++i) text += elementText(row, i) + "\t";
    return text;
}

// A flat UInt vector gives "VUI" and a nested Int vector "VVI". The codes are stored with the
// rows, so changing one makes existing saves unreadable.
std::string OneSQL::getVectorPrefix(const rt::Value& vector) {
    if (!vector.isVector()) return "";
    const auto& v = vector.vector();
    std::string kind;
    switch (v.elem) {
        case rt::VectorElem::Int: kind = "I"; break;
        case rt::VectorElem::String: kind = "S"; break;
        case rt::VectorElem::Boolean: kind = "B"; break;
        case rt::VectorElem::Number: kind = "N"; break;
        case rt::VectorElem::UInt: kind = "UI"; break;
    }
    return (v.nested ? "VV" : "V") + kind;
}

std::optional<OneSQL::VectorClass> OneSQL::getVectorClass(const std::string& code) {
    // Must list every code that getVectorPrefix can make: a row whose code is missing here is
    // skipped when a store loads.
    static const std::pair<const char*, VectorClass> codes[] = {
        {"VI", {rt::VectorElem::Int, false}},      {"VVI", {rt::VectorElem::Int, true}},
        {"VS", {rt::VectorElem::String, false}},   {"VVS", {rt::VectorElem::String, true}},
        {"VB", {rt::VectorElem::Boolean, false}},  {"VVB", {rt::VectorElem::Boolean, true}},
        {"VN", {rt::VectorElem::Number, false}},   {"VVN", {rt::VectorElem::Number, true}},
        {"VUI", {rt::VectorElem::UInt, false}},    {"VVUI", {rt::VectorElem::UInt, true}},
    };
    for (const auto& [name, cls] : codes)
        if (code == name) return cls;
    return std::nullopt;
}

rt::Value OneSQL::csvToArray(const std::string& text, const std::string& code) {
    rt::Value out = rt::Value::makeArray();
    // An empty list was written as an empty text and comes back as an empty list.
    if (text.empty()) return out;
    for (const auto& piece : splitDroppingLast(firstCrLfToLf(text), '\n')) {
        if (code != "AA") {
            out.array().items.push_back(arrayPiece(piece));
            continue;
        }
        rt::Value row = rt::Value::makeArray();
        for (const auto& cell : splitDroppingLast(piece, '\t')) row.array().items.push_back(arrayPiece(cell));
        out.array().items.push_back(row);
    }
    return out;
}

rt::Value OneSQL::csvToVector(const std::string& text, const std::string& code) {
    auto cls = getVectorClass(code);
    if (!cls) return rt::Value();
    // The element kind and the nesting come from the code alone, so even an empty text gives a
    // vector of the right kind.
    rt::Value out = rt::Value::makeVector(cls->elem, {}, cls->nested);
    if (text.empty()) return out;
    for (const auto& piece : splitDroppingLast(firstCrLfToLf(text), '\n')) {
        if (!cls->nested) {
            out.vector().items.push_back(vectorPiece(piece, cls->elem));
            continue;
        }
        // Rows take the element kind of the outer vector but are flat themselves.
        rt::Value row = rt::Value::makeVector(cls->elem);
        for (const auto& cell : splitDroppingLast(piece, '\t')) row.vector().items.push_back(vectorPiece(cell, cls->elem));
        out.vector().items.push_back(row);
    }
    return out;
}

rt::Value OneSQL::clone(const rt::Value& value, const std::string& code) {
    if (value.isVector()) return cloneVector(value, code);
    return value.deepCopy();
}

// The copy keeps the vector's own kind; a nested vector gets a new outer vector of copied rows.
rt::Value OneSQL::cloneVector(const rt::Value& vector, const std::string&) { return vector.deepCopy(); }

std::string OneSQL::arrToStr(const rt::Value& value) { return serialise(value); }

std::pair<std::string, std::string> OneSQL::encode(const rt::Value& value) {
    if (isArray(value)) return arrayTOcsv(value);
    // The stored form is text whatever the value was. A null gets here too, but its text is not
    // used, because runFlush deletes the row instead.
    return {"P", value.toString()};
}

bool OneSQL::changed(const rt::Value& value, const rt::Value& last) {
    bool valueList = isArray(value);
    // A list and a plain value always differ, and the row then needs a new type code as well.
    if (valueList != isArray(last)) return true;
    // Compares contents, so a change made inside a list is seen. An array element that was loaded
    // as the text "1" and is now the number 1 gives "n1;" against "s1:1" and is written again.
    if (valueList) return arrToStr(value) != arrToStr(last);
    return !value.looseEquals(last);
}
