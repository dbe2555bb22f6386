/*
 * Keeps named stores of keyed values in memory and mirrors each in one table through the shared
 * OneSQL layer. getLocal makes and registers a store; building it creates the table, prepares the
 * write statements, loads the rows into `data` and `dataLast`, and only then asks for a backup. A
 * flush hands both objects and the statements to the layer, which writes the differences and
 * brings `dataLast` up to date. The statements belong to the layer's write connection, so the
 * store lends the layer a callback that drops them before it closes. Queries, paths and backups
 * pass straight through to the layer.
 */
#include "system/MySqlLite.h"

#include <stdexcept>

// A function-local static is built at the first call, so the registry is ready however early a
// store is asked for. The reference lets callers change the registry itself.
std::map<std::string, std::shared_ptr<MySqlLite>>& MySqlLite::instance_all() {
    static std::map<std::string, std::shared_ptr<MySqlLite>> stores;
    return stores;
}

std::shared_ptr<MySqlLite> MySqlLite::getLocal(const std::string& name, const OneSQL::TableList& masterTables,
                                               const std::string& sdPath) {
    auto& stores = instance_all();
    // A name already registered returns here, so the other two arguments of a later call have no
    // effect.
    if (auto it = stores.find(name); it != stores.end()) return it->second;
    // The name becomes part of a table name and of the database's file names.
    if (!isPlainIdentifier(name)) throw std::invalid_argument("a store name must be a plain identifier: " + name);
    // Registered only once fully built: a constructor that throws leaves no entry, and the next
    // call tries again.
    auto store = std::make_shared<MySqlLite>(name, masterTables, sdPath);
    stores.emplace(name, store);
    return store;
}

// The map is ordered by name, so with stores "b" and then "a" made, this gives "a", not the one
// made first.
std::shared_ptr<MySqlLite> MySqlLite::getInstance() {
    auto& stores = instance_all();
    return stores.empty() ? nullptr : stores.begin()->second;
}

// Drops the registry's references only. A store that a caller still holds stays alive and keeps
// the old layer alive with it, while the next getLocal builds a new layer.
void MySqlLite::forgetAll() {
    instance_all().clear();
    OneSQL::forgetInstance();
}

// Plain ASCII ranges keep the locale out of it and refuse the bytes of multi-byte characters,
// quotes, dots and slashes. A leading digit passes, which is fine in a table name because
// tableName quotes it.
bool MySqlLite::isPlainIdentifier(const std::string& name) {
    if (name.empty()) return false;
    for (char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        if (!plain) return false;
    }
    return true;
}

MySqlLite::MySqlLite(const std::string& name, const OneSQL::TableList& masterTables, const std::string& sdPath)
    : appPrefix(name), oneSQL(OneSQL::getInstance(name, masterTables, sdPath)) {
    // The callback holds a bare `this`, so the destructor has to take it back.
    oneSQL->addStatementOwner(this, [this] { releaseStatements(); });
    createTable();
    // After the create: SQLite cannot prepare a statement on a table that does not exist yet.
    prepareStatements();
    load();
    oneSQL->backupLoaded();
}

// Without this, a later close would call into a destroyed store. The statements are declared after
// `oneSQL` and so are destroyed before the store lets go of the layer.
MySqlLite::~MySqlLite() { oneSQL->removeStatementOwner(this); }

std::string MySqlLite::tableName() const { return "\"etc_data_" + appPrefix + "\""; }

void MySqlLite::createTable() {
    oneSQL->execute("CREATE TABLE IF NOT EXISTS " + tableName() +
                    " (\"key\" TEXT NOT NULL PRIMARY KEY ASC, \"value\" TEXT, \"type\" TEXT)");
}

void MySqlLite::prepareStatements() {
    // A row the load skipped (a type code written by other software) still holds its key:
    // the first write of that key replaces it instead of failing on the primary key.
    flushInsStmt = oneSQL->prepareWrite("INSERT OR REPLACE INTO " + tableName() +
                                        " (\"key\", \"value\", \"type\") VALUES (:key, :value, :type)");
    flushUpdStmt = oneSQL->prepareWrite("UPDATE " + tableName() +
                                        " SET \"value\" = :value, \"type\" = :type WHERE \"key\" = :key");
    flushDelStmt = oneSQL->prepareWrite("DELETE FROM " + tableName() + " WHERE \"key\" = :key");
}

// Run by the layer just before it closes its connections; the next flush finds the members empty
// and prepares them again.
void MySqlLite::releaseStatements() {
    flushInsStmt.reset();
    flushUpdStmt.reset();
    flushDelStmt.reset();
}

// The rows sit in the layer's single result set, which fetchRow walks until it gives null. takeRow
// must therefore run no statement of its own, as that would replace the rows still to come.
void MySqlLite::load() {
    oneSQL->selectAction("SELECT * FROM " + tableName());
    if (oneSQL->isError()) return;
    for (rt::Value row = oneSQL->fetchRow(); !row.isNull(); row = oneSQL->fetchRow()) takeRow(row);
}

void MySqlLite::takeRow(const rt::Value& row) {
    std::string key = row.get("key").toString();
    rt::Value value = row.get("value");
    std::string code = row.get("type").toString();
    std::string text = value.isNullish() ? "" : value.toString();
    if (code == "P") {
        // Plain values come back as the database holds them, unconverted.
        dataLast.set(key, value);
        data.set(key, value);
    } else if (code == "A" || code == "AA") {
        rt::Value last = OneSQL::csvToArray(text, code);
        dataLast.set(key, last);
        // `data` gets its own copy. With a shared container, a change made inside the array would
        // show in `dataLast` too, and the flush would never see a difference.
        data.set(key, OneSQL::clone(last, code));
    } else if (OneSQL::getVectorClass(code)) {
        rt::Value last = OneSQL::csvToVector(text, code);
        dataLast.set(key, last);
        data.set(key, OneSQL::cloneVector(last, code));
    }
    // A row of any other code was written by other software: skipped (the insert of a flush
    // replaces it once the key is written).
}

void MySqlLite::flush() {
    // `data` is public and may have been replaced by something other than an object, which has no
    // members to walk.
    if (oneSQL->isError() || !data.isObject()) return;
    if (!flushInsStmt || !flushUpdStmt || !flushDelStmt) prepareStatements();
    if (!flushInsStmt || !flushUpdStmt || !flushDelStmt) return;  // the page shows why
    oneSQL->flush(data, dataLast, *flushInsStmt, *flushUpdStmt, *flushDelStmt);
}

bool MySqlLite::isError() const { return oneSQL->isError(); }

double MySqlLite::getDBSize() const { return oneSQL->getDBSize(); }
double MySqlLite::getSpaceSIze() const { return oneSQL->getSpaceSIze(); }
std::string MySqlLite::getUserDB_PATH() const { return oneSQL->getUserDB_PATH(); }
std::string MySqlLite::getbackupDB_PATH() const { return oneSQL->getbackupDB_PATH(); }
std::string MySqlLite::getMsterDB_PATH() const { return oneSQL->getMsterDB_PATH(); }
void MySqlLite::backupEXE() { oneSQL->backupEXE(); }
void MySqlLite::_open() { oneSQL->_open(); }
void MySqlLite::_close() { oneSQL->_close(); }

void MySqlLite::execute(const std::string& sql, const rt::Value& params) { oneSQL->execute(sql, params); }
void MySqlLite::selectAction(const std::string& sql, const rt::Value& params) { oneSQL->selectAction(sql, params); }
void MySqlLite::selectActionMaster(const std::string& sql, const rt::Value& params) {
    oneSQL->selectActionMaster(sql, params);
}
int MySqlLite::getResultLength() const { return oneSQL->getResultLength(); }
rt::Value MySqlLite::fetchRow() { return oneSQL->fetchRow(); }

void MySqlLite::insertAction(const std::string& table, const rt::Value& fields) { oneSQL->insertAction(table, fields); }
void MySqlLite::updateAction(const std::string& table, const rt::Value& fields, const std::string& where,
                             const rt::Value& whereParams) {
    oneSQL->updateAction(table, fields, where, whereParams);
}
void MySqlLite::deleteAction(const std::string& table, const std::string& where, const rt::Value& params) {
    oneSQL->deleteAction(table, where, params);
}
std::string MySqlLite::getNow() { return OneSQL::getNow(); }
std::string MySqlLite::getTime() { return OneSQL::getTime(); }

void MySqlLite::traceFlush(bool on) {
    // The layer's flag is shared, so the last call made on whichever store decides for the whole
    // layer.
    _traceFlush = on;
    oneSQL->traceFlush = on;
}
void MySqlLite::traceLastSQL() const { oneSQL->traceLastSQL(); }
void MySqlLite::traceRow(const rt::Value& row) { OneSQL::traceRow(row); }
bool MySqlLite::isDebug() { return OneSQL::isDebug(); }
