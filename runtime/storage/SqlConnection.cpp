/*
 * Owns one SQLite handle and turns its error codes into SqlError. Queries go through a fresh
 * SqlStatement each time, while exec passes text without parameters straight to SQLite. The begin,
 * commit and rollback calls are plain SQL on the same handle, and transaction ties them to a
 * callback. The handle is opened without SQLite's own mutexes, so two threads must not use a
 * connection at once.
 */
#include "storage/SqlConnection.h"

#include "storage/SqlError.h"

namespace rt {

namespace {

int openFlags(SqlConnection::Mode mode) {
    switch (mode) {
        case SqlConnection::Mode::ReadOnly: return SQLITE_OPEN_READONLY;
        // Without the CREATE flag a missing file is an error instead of a new, empty database.
        case SqlConnection::Mode::ReadWrite: return SQLITE_OPEN_READWRITE;
        case SqlConnection::Mode::ReadWriteCreate: return SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    }
    return SQLITE_OPEN_READONLY;
}

}  // namespace

SqlConnection::SqlConnection(const std::filesystem::path& file, Mode mode) : file_(file) {
    // No URI names and no shared cache: the path is always a plain file name.
    int flags = openFlags(mode) | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_PRIVATECACHE;
    int rc = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        // SQLite usually hands back a handle even when opening fails, and it holds the details; it
        // is null when memory ran out.
        std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        int code = db_ ? sqlite3_extended_errcode(db_) : rc;
        // The destructor does not run when a constructor throws, so the handle is closed here,
        // after the message was copied out of it.
        close();
        throw SqlError(code, message, "open " + file_.string());
    }
    sqlite3_extended_result_codes(db_, 1);
    try {
        // Forces the first real read; the error is rethrown below under "open" so that it names
        // the file, not this query.
        query("SELECT count(*) FROM sqlite_master");
    } catch (const SqlError& e) {
        close();
        throw SqlError(e.code(), e.message(), "open " + file_.string());
    }
}

SqlConnection::~SqlConnection() { close(); }

SqlConnection::SqlConnection(SqlConnection&& other) noexcept : db_(other.db_), file_(std::move(other.file_)) {
    other.db_ = nullptr;
}

SqlConnection& SqlConnection::operator=(SqlConnection&& other) noexcept {
    if (this != &other) {
        // The old handle goes first, or overwriting db_ would leak it.
        close();
        db_ = other.db_;
        file_ = std::move(other.file_);
        other.db_ = nullptr;
    }
    return *this;
}

void SqlConnection::close() {
    // v2 waits for statements still alive instead of failing with SQLITE_BUSY.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

SqlStatement SqlConnection::prepare(std::string_view sql) const { return SqlStatement(db_, sql); }

std::vector<Value> SqlConnection::query(std::string_view sql, const Value& params) const {
    return prepare(sql).run(params);
}

void SqlConnection::exec(std::string_view sql) const {
    // sqlite3_exec wants zero-terminated text, which a string_view does not promise.
    std::string text(sql);
    char* error = nullptr;
    int rc = sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error);
    if (rc == SQLITE_OK) return;
    std::string message = error ? error : sqlite3_errstr(rc);
    // The message belongs to SQLite's allocator and was copied above; freeing null does nothing.
    sqlite3_free(error);
    throw SqlError(sqlite3_extended_errcode(db_), message, "run " + text);
}

void SqlConnection::begin() const { exec("BEGIN"); }
void SqlConnection::commit() const { exec("COMMIT"); }

void SqlConnection::rollback() const {
    // SQLite reports an error for ROLLBACK outside a transaction, hence the check.
    if (inTransaction()) exec("ROLLBACK");
}

// Autocommit is off exactly between BEGIN and the end of the transaction.
bool SqlConnection::inTransaction() const { return db_ && !sqlite3_get_autocommit(db_); }

void SqlConnection::transaction(const std::function<void()>& work) const {
    // Stands outside the try: BEGIN inside an open transaction fails, and that outer transaction
    // must not be rolled back here.
    begin();
    try {
        work();
        // Inside the try because a failed COMMIT, for example on a busy database, can leave the
        // transaction open.
        commit();
    } catch (...) {
        try {
            rollback();
        } catch (const SqlError&) {
            // the first failure is the one worth reporting
        }
        throw;
    }
}

std::int64_t SqlConnection::lastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }
int SqlConnection::changes() const { return sqlite3_changes(db_); }

}  // namespace rt
