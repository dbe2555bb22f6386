#pragma once
// The one database layer of the run. It names the database files after the first store,
// holds the three SQLite connections (write, read-only, master), runs the stores' statements
// and their flush transactions, keeps a backup copy of the database, restores from it, and
// reports every storage failure on a full-screen page. After a failure it refuses all
// further work until the app is restarted, so the stores live on in memory only.
//
// It also owns the value serialisation of the stores: which values a row can hold, their
// texts and type codes, and the copies and comparisons of the change detection.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/Value.h"
#include "storage/File.h"
#include "storage/SqlConnection.h"
#include "storage/SqlStatement.h"

namespace rt {
class Bitmap;
class EventDispatcher;
class Sprite;
class TextField;
}  // namespace rt
class Main;

class OneSQL {
public:
    // openErrFlg: any value but ERR_NONE stops every operation.
    static constexpr int ERR_NONE = 0;
    static constexpr int ERR_READ_OPEN = 1;    // the read-only connection failed to open
    static constexpr int ERR_WRITE_OPEN = 2;   // the write connection failed to open
    static constexpr int ERR_MASTER_OPEN = 3;  // the master connection failed to open
    static constexpr int ERR_PAGE = 4;         // the error page is showing

    static constexpr std::uint64_t MIN_FREE_SPACE = 50'000'000;

    // A list of master table names whose definitions are copied into the database.
    using TableList = std::optional<std::vector<std::string>>;

    // The layer of the run: made by the first call, which names the files after `name`
    // (a plain identifier); later calls ignore their arguments.
    static std::shared_ptr<OneSQL> getInstance(const std::string& name, const TableList& masterTables = std::nullopt,
                                               const std::string& sdPath = "");
    // The layer if one was made, else null.
    static std::shared_ptr<OneSQL> current();
    // Drops the layer as a restart of the app does: connections closed, page taken away.
    static void forgetInstance();

    // The start; use getInstance.
    OneSQL(const std::string& name, const TableList& masterTables, const std::string& sdPath);
    ~OneSQL();
    OneSQL(const OneSQL&) = delete;
    OneSQL& operator=(const OneSQL&) = delete;

    bool isError() const { return openErrFlg != ERR_NONE; }

    // Statement runners: positional parameters (an array, or undefined for none) on the
    // write, read-only or master connection. A failure shows the page.
    void execute(const std::string& sql, const rt::Value& params = rt::Value());
    void selectAction(const std::string& sql, const rt::Value& params = rt::Value());
    void selectActionMaster(const std::string& sql, const rt::Value& params = rt::Value());
    // The next row of the last result (an object from column name to value), or null after
    // the last row and in the error state.
    rt::Value fetchRow();
    // Rows of the last result; 0 in the error state.
    int getResultLength() const;

    // A statement prepared on the write connection for a store's flush; nothing in the error
    // state, and nothing (with the page shown) when it cannot be prepared. `owner` releases
    // its statements through `release` before the write connection closes.
    std::optional<rt::SqlStatement> prepareWrite(const std::string& sql);
    void addStatementOwner(const void* owner, std::function<void()> release);
    void removeStatementOwner(const void* owner);

    // A store's flush, in one transaction on the write connection: inserts, updates and
    // deletes only the keys that changed. When a statement or the commit fails, the
    // transaction is rolled back, `dataLast` keeps what it held and the page shows.
    void flush(const rt::Value& data, const rt::Value& dataLast, rt::SqlStatement& insert, rt::SqlStatement& update,
               rt::SqlStatement& del);

    // Opens whatever connection is not open; failures recover once from the backup or show
    // the page.
    void _open();
    // Closes all three connections (the stores' statements first) unless in the error state.
    void _close();
    // Copies the database onto the backup when anything was written since the last one.
    void backupEXE();
    // Copies the database onto the backup after a store's load succeeded.
    void backupLoaded();
    // Whether a file is a database that passes SQLite's integrity check.
    static bool isSound(const rt::File& file);

    // General statement builders: one statement in a transaction of its own (or in the
    // flush's). Table and field names must be plain identifiers (std::invalid_argument
    // otherwise); field values are parameters, apart from the raw expressions getNow() and
    // getTime(). `where` is the condition without its WHERE, with positional parameters.
    void insertAction(const std::string& table, const rt::Value& fields);
    void updateAction(const std::string& table, const rt::Value& fields, const std::string& where,
                      const rt::Value& whereParams = rt::Value());
    void deleteAction(const std::string& table, const std::string& where, const rt::Value& params = rt::Value());
    static std::string getNow();
    static std::string getTime();

    // Shows the page with a text (HTML: <br> breaks) and, with a button text, a button whose
    // tap calls `action`. Enters the error state.
    void disp_err_pop(const std::string& text, const std::string& buttonText = "",
                      std::function<void()> action = nullptr);
    // Restore from the backup (the button's action), at most once a run.
    void _backup();
    void backupToSD();
    // A file's modification date in local time: "2024年3月5日 7時4分9秒".
    static std::string fileDateToString(const rt::File& file);

    double getDBSize() const;
    double getSpaceSIze() const;
    std::string getUserDB_PATH() const;
    std::string getbackupDB_PATH() const;
    std::string getMsterDB_PATH() const;

    // True in a build with diagnostic traces (a debug build).
    static bool isDebug();
    static std::string escape(const std::string& text);
    static std::string trim(const std::string& text);
    void traceLastSQL() const;
    static void traceRow(const rt::Value& row);

    // The page texts.
    static std::string lowSpaceText(double freeBytes);
    static std::string masterMissingText();
    static std::string masterFailText();
    // Without a backup date (no backup that can restore) the text ends after the second step.
    static std::string saveDataFailText(int code, const std::optional<std::string>& backupDate);
    static std::string writeFailText(double freeBytes);
    // `params` null or undefined: run without a parameter list. `showStatement`: the statement
    // and its parameters go into the text (debug builds).
    static std::string sqlErrorText(const std::string& sql, const rt::Value& params, int errorCode,
                                    const std::string& message, const std::string& fullText, bool showStatement);
    static std::string restoreSucceededText();
    static std::string restoreFailedText();
    static std::string sdMissingText(const std::string& backupDate);
    static std::string htmlSafe(const std::string& text);
    static constexpr const char* BACKUP_BUTTON_TEXT = "バックアップデータを使う";
    static constexpr const char* SD_BUTTON_TEXT = "バックアップデータをSDカードにコピー";

    // Value serialisation. Type codes: "P", "A", "AA", "VI", "VVI", "VS", "VVS", "VB", "VVB",
    // "VN", "VVN", "VUI", "VVUI".
    struct VectorClass {
        rt::VectorElem elem;
        bool nested;
    };
    static bool isArray(const rt::Value& value);
    // Type code and text of an array or vector. Blanks undefined, NaN and "undefined"
    // elements in place first.
    static std::pair<std::string, std::string> arrayTOcsv(const rt::Value& value);
    // The text of one row, without its line feed.
    static std::string arrayTOcsv2(const rt::Value& row);
    static std::string getVectorPrefix(const rt::Value& vector);
    static std::optional<VectorClass> getVectorClass(const std::string& code);
    static rt::Value csvToArray(const std::string& text, const std::string& code);
    static rt::Value csvToVector(const std::string& text, const std::string& code);
    static rt::Value clone(const rt::Value& value, const std::string& code);
    static rt::Value cloneVector(const rt::Value& vector, const std::string& code);
    // The complete serialisation of an array-like value, kinds included, for comparison.
    static std::string arrToStr(const rt::Value& value);
    // Type code and text of any value that a row can hold ("P" for a plain value).
    static std::pair<std::string, std::string> encode(const rt::Value& value);
    // The flush's change test: deep for arrays and vectors, loose for plain values.
    static bool changed(const rt::Value& value, const rt::Value& last);

    // State.
    std::string appPrefix;
    rt::File dbFile;
    rt::File dbFileBackup;
    rt::File dbMster;
    int openErrFlg = ERR_NONE;
    int firstFLg = 0;
    int autoRekabari = 0;
    int backUpupdFlg = 0;
    int flushFlg = 0;
    int backFlg = 0;
    std::vector<rt::Value> result;
    int resultRows = 0;
    int fetchCnt = 0;
    std::string lastSql;
    // Whether the statement-error page names the statement and its parameters (debug builds).
    bool showStatements = isDebug();
    bool SD = false;
    bool traceFlush = false;

    // The page, built once and hidden until a failure.
    std::shared_ptr<rt::Sprite> mc;
    std::shared_ptr<rt::Bitmap> bitmap;
    std::shared_ptr<rt::TextField> textF;
    std::shared_ptr<rt::Sprite> errBtn;
    std::shared_ptr<rt::Bitmap> errBtnBitMap;
    std::shared_ptr<rt::TextField> errBtnText;
    std::function<void()> errLastFunc;
    Main* main = nullptr;

private:
    enum class Target { createStmt, selectStmt, masterStmt };
    struct Failure;
    struct FlushFailure;

    void start(const TableList& masterTables, const std::string& sdPath);
    bool placeFiles(const std::string& sdPath);
    void copyMasterSchema(const std::vector<std::string>& tables);
    void openConnections();
    bool tryRecovery();
    bool restoreMissingSave();
    void checkOpenedDatabase();
    bool startFresh();
    void showSaveDataFailure(int code);
    bool storageWritable() const;
    std::optional<rt::File> setAside(const rt::File& file) const;
    void onWriteOpen();
    void closeConnections();
    void execute_in(Target target, const std::string& sql, const rt::Value& params);
    rt::SqlConnection* connectionOf(Target target) const;
    void reportFailure(const Failure& failure, const std::string& sql, const rt::Value& params);
    void runFlush(const rt::Value& data, const rt::Value& dataLast, rt::SqlStatement& insert,
                  rt::SqlStatement& update, rt::SqlStatement& del, std::vector<std::pair<std::string, rt::Value>>& done);
    void runFlushStatement(rt::SqlStatement& statement, const rt::Value& params);
    static rt::Value keyValueType(const std::string& key, const std::string& text, const std::string& code);
    void abandonFlush();
    void runBuilder(const std::string& sql, const rt::Value& params);
    std::string valueSql(const rt::Value& value, rt::Value& params) const;
    bool restoreBackup();
    void copyDatabaseToBackup();

    void buildPage();
    void layoutPage();
    void showButton(const std::string& buttonText, std::function<void()> action);
    void play_loop();
    void listenLifecycle();
    void onSuspend();

    std::unique_ptr<rt::SqlConnection> connIns;
    std::unique_ptr<rt::SqlConnection> conn;
    std::unique_ptr<rt::SqlConnection> connMaster;
    std::vector<std::pair<const void*, std::function<void()>>> statementOwners_;
    std::weak_ptr<rt::EventDispatcher> lifecycle_;
    bool writeOpened_ = false;
    // The database file itself cannot be read (damaged, or no file at all), as against a
    // failure of the storage.
    bool damaged_ = false;
    bool suspended_ = false;
};
