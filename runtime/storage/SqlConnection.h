#pragma once
// A synchronous connection to one SQLite file. Opening really reads the file: SQLite opens
// lazily, so the constructor reads the header and the schema at once, and a file that is no
// readable database fails here rather than at its first statement.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <sqlite3.h>
#include <string_view>
#include <vector>

#include "core/Value.h"
#include "storage/SqlStatement.h"

namespace rt {

class SqlConnection {
public:
    enum class Mode {
        ReadOnly,
        ReadWrite,        // the file must exist
        ReadWriteCreate,  // made when missing
    };

    SqlConnection(const std::filesystem::path& file, Mode mode);  // throws SqlError
    ~SqlConnection();
    SqlConnection(SqlConnection&& other) noexcept;
    SqlConnection& operator=(SqlConnection&& other) noexcept;
    SqlConnection(const SqlConnection&) = delete;
    SqlConnection& operator=(const SqlConnection&) = delete;

    SqlStatement prepare(std::string_view sql) const;
    // Prepares, runs with `params` and returns the rows.
    std::vector<Value> query(std::string_view sql, const Value& params = Value()) const;
    // One or more statements without parameters or rows (schema changes, pragmas).
    void exec(std::string_view sql) const;

    void begin() const;
    void commit() const;
    // Safe when SQLite has already ended the transaction itself (it does on a full disk or
    // an I/O error).
    void rollback() const;
    bool inTransaction() const;
    // Runs `work` between begin and commit; rolls back and rethrows when it throws, or when
    // the commit fails.
    void transaction(const std::function<void()>& work) const;

    std::int64_t lastInsertRowId() const;
    int changes() const;
    const std::filesystem::path& file() const { return file_; }

private:
    void close();

    sqlite3* db_ = nullptr;
    std::filesystem::path file_;
};

}  // namespace rt
