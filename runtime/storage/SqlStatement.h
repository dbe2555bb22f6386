#pragma once
// A prepared statement, made once and run many times with new parameter values. Parameters
// are bound from Values, by name (":key", "@key", "$key", or the bare name, which finds
// whichever of those the text uses) or by position (0 is the first placeholder). Rows come
// back as objects from column name to Value. A statement must not outlive its connection.
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <vector>

#include "core/Value.h"

namespace rt {

class SqlStatement {
public:
    SqlStatement(sqlite3* db, std::string_view sql);  // throws SqlError
    ~SqlStatement();
    SqlStatement(SqlStatement&& other) noexcept;
    SqlStatement& operator=(SqlStatement&& other) noexcept;
    SqlStatement(const SqlStatement&) = delete;
    SqlStatement& operator=(const SqlStatement&) = delete;

    // Throws SqlError for a name or position the statement does not have, and
    // std::invalid_argument for a value SQLite cannot hold (arrays, objects).
    void bind(std::string_view name, const Value& value);
    void bind(int position, const Value& value);
    // An object binds by name, an array by position; undefined or null binds nothing.
    void bindAll(const Value& params);

    // Runs to the next row; false when the statement is done. Throws SqlError.
    bool step();
    // The current row: text as String, integers as Int when they fit (else Number), reals as
    // Number, blobs as bytes, NULL as null.
    Value row() const;

    // Reset, clear the old bindings, bind `params`, run to the end and return every row.
    std::vector<Value> run(const Value& params = Value());

    void reset();
    int parameterCount() const;
    const std::string& sql() const { return sql_; }

private:
    [[noreturn]] void fail(int rc, const std::string& operation) const;
    int positionOf(std::string_view name) const;
    Value column(int i) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmt_ = nullptr;
    std::string sql_;
};

}  // namespace rt
