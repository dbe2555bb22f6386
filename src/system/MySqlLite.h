#pragma once
// Named stores of keyed values that survive a restart. A caller gets a store by name, reads
// and writes its `data` object freely and calls flush() to make the changes lasting. Each
// store is the table "etc_data_<name>" of the run's one database (OneSQL).
//
// After a restart every plain value comes back as the text the database holds: an integer
// as its decimal text, a Boolean as "true" or "false" (both non-empty texts); vectors and
// arrays come back as their own kinds (see OneSQL's serialisation).
//
// In the layer's error state (a storage failure; the error page covers the screen) stores
// start empty, keep their values in memory and flush writes nothing.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Value.h"
#include "storage/SqlStatement.h"
#include "system/OneSQL.h"

class MySqlLite {
public:
    // The store of that name, made and loaded on first use. Only the first store of the run
    // passes `masterTables` and `sdPath` on to the layer. Throws std::invalid_argument for a
    // name that is not a plain identifier (letters, digits, underscore).
    static std::shared_ptr<MySqlLite> getLocal(const std::string& name,
                                               const OneSQL::TableList& masterTables = std::nullopt,
                                               const std::string& sdPath = "");
    // The first store of the registry, or null.
    static std::shared_ptr<MySqlLite> getInstance();
    // Forgets every store and the layer, as a restart of the app does (tests, the runner).
    static void forgetAll();
    static bool isPlainIdentifier(const std::string& name);

    // Use getLocal.
    MySqlLite(const std::string& name, const OneSQL::TableList& masterTables, const std::string& sdPath);
    ~MySqlLite();
    MySqlLite(const MySqlLite&) = delete;
    MySqlLite& operator=(const MySqlLite&) = delete;

    std::string appPrefix;
    std::shared_ptr<OneSQL> oneSQL;
    // The live values (an object); callers own what it holds.
    rt::Value data = rt::Value::makeObject();
    // Each key's value as last loaded or written, never sharing a container with `data`;
    // null for a key whose row was deleted.
    rt::Value dataLast = rt::Value::makeObject();
    bool _traceFlush = false;

    // Writes the keys that changed since the last flush, in one transaction.
    void flush();
    // Whether the layer is in its error state (nothing is read or written any more).
    bool isError() const;

    double getDBSize() const;
    double getSpaceSIze() const;
    std::string getUserDB_PATH() const;
    std::string getbackupDB_PATH() const;
    std::string getMsterDB_PATH() const;
    void backupEXE();
    void _open();
    void _close();
    void execute(const std::string& sql, const rt::Value& params = rt::Value());
    void selectAction(const std::string& sql, const rt::Value& params = rt::Value());
    void selectActionMaster(const std::string& sql, const rt::Value& params = rt::Value());
    int getResultLength() const;
    rt::Value fetchRow();
    void insertAction(const std::string& table, const rt::Value& fields);
    void updateAction(const std::string& table, const rt::Value& fields, const std::string& where,
                      const rt::Value& whereParams = rt::Value());
    void deleteAction(const std::string& table, const std::string& where, const rt::Value& params = rt::Value());
    static std::string getNow();
    static std::string getTime();
    // Flush traces of this store and of the layer on or off.
    void traceFlush(bool on);
    void traceLastSQL() const;
    static void traceRow(const rt::Value& row);
    static bool isDebug();

    // The store's table, quoted for SQL.
    std::string tableName() const;

private:
    void createTable();
    void load();
    void takeRow(const rt::Value& row);
    void prepareStatements();
    void releaseStatements();

    static std::map<std::string, std::shared_ptr<MySqlLite>>& instance_all();

    std::optional<rt::SqlStatement> flushInsStmt;
    std::optional<rt::SqlStatement> flushUpdStmt;
    std::optional<rt::SqlStatement> flushDelStmt;
};
