/*
 * Wraps one prepared SQLite statement and converts between Value and SQLite's types in both
 * directions. run is the whole cycle: reset, clear, bind, step through the rows, reset; the single
 * steps must be called in that order too. Failures from SQLite are thrown as SqlError with the SQL
 * text attached, and a Value of an unsuitable kind gives std::invalid_argument. The connection
 * handle is only borrowed, while the statement is finalized here.
 */
#include "storage/SqlStatement.h"

#include <climits>
#include <cmath>
#include <stdexcept>

#include "storage/SqlError.h"

namespace rt {

SqlStatement::SqlStatement(sqlite3* db, std::string_view sql) : db_(db), sql_(sql) {
    int rc = sqlite3_prepare_v2(db_, sql_.data(), int(sql_.size()), &stmt_, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
        fail(rc, "prepare");
    }
    // Empty text or a lone comment compiles without an error but yields no statement.
    if (!stmt_) throw SqlError(SQLITE_MISUSE, "no statement in the text", "prepare " + sql_);
}

SqlStatement::~SqlStatement() { sqlite3_finalize(stmt_); }

SqlStatement::SqlStatement(SqlStatement&& other) noexcept
    : db_(other.db_), stmt_(other.stmt_), sql_(std::move(other.sql_)) {
    // Leaves the source with null, which its destructor may finalize without effect.
    other.stmt_ = nullptr;
}

SqlStatement& SqlStatement::operator=(SqlStatement&& other) noexcept {
    if (this != &other) {
        sqlite3_finalize(stmt_);
        db_ = other.db_;
        stmt_ = other.stmt_;
        sql_ = std::move(other.sql_);
        other.stmt_ = nullptr;
    }
    return *this;
}

// Prefers the extended code when it belongs to the same primary code: rc 10 with 778 on the handle
// reports 778, but rc 10 with a leftover 5 reports 10. Does not return.
void SqlStatement::fail(int rc, const std::string& operation) const {
    int code = db_ ? sqlite3_extended_errcode(db_) : rc;
    if ((code & 0xff) != (rc & 0xff)) code = rc;  // the handle holds an older error
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    throw SqlError(code, message, operation + " " + sql_);
}

// A name may come with or without its prefix: "id" is tried as ":id", "@id" and "$id" in turn,
// while ":id" is looked up as it is. SQLite counts parameters from 1, so 0 means not found.
int SqlStatement::positionOf(std::string_view name) const {
    std::string key(name);
    if (!key.empty() && (key[0] == ':' || key[0] == '@' || key[0] == '$'))
        return sqlite3_bind_parameter_index(stmt_, key.c_str());
    for (const char* prefix : {":", "@", "$"})
        if (int i = sqlite3_bind_parameter_index(stmt_, (prefix + key).c_str())) return i;
    return 0;
}

void SqlStatement::bind(std::string_view name, const Value& value) {
    int index = positionOf(name);
    if (index == 0) throw SqlError(SQLITE_RANGE, "no parameter named " + std::string(name), "bind " + sql_);
    // Back to the 0-based position that the other bind takes.
    bind(index - 1, value);
}

void SqlStatement::bind(int position, const Value& value) {
    int i = position + 1;
    // With two parameters, positions 0 and 1 become 1 and 2, and position 2 is refused.
    if (position < 0 || i > parameterCount())
        throw SqlError(SQLITE_RANGE, "no parameter at position " + std::to_string(position), "bind " + sql_);
    int rc = SQLITE_OK;
    switch (value.kind()) {
        case ValueKind::Undefined:
        case ValueKind::Null: rc = sqlite3_bind_null(stmt_, i); break;
        case ValueKind::Boolean: rc = sqlite3_bind_int(stmt_, i, value.toBoolean() ? 1 : 0); break;
        case ValueKind::Int:
        case ValueKind::UInt: rc = sqlite3_bind_int64(stmt_, i, sqlite3_int64(value.toNumber())); break;
        case ValueKind::Number: {
            // Whole numbers go in as integers, so a text column holds "3" rather than "3.0".
            double d = value.toNumber();
            // The bound lies just below 2^53, up to which a double holds every whole number
            // exactly. So 3.0 is bound as 3, and 2.5 or 1e16 as a double.
            if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
                rc = sqlite3_bind_int64(stmt_, i, sqlite3_int64(d));
            else
                rc = sqlite3_bind_double(stmt_, i, d);
            break;
        }
        case ValueKind::String:
            // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the Value may go
            // away before the statement runs.
            rc = sqlite3_bind_text(stmt_, i, value.str().data(), int(value.str().size()), SQLITE_TRANSIENT);
            break;
        case ValueKind::Bytes: {
            const auto& b = value.bytes().bytes;
            rc = sqlite3_bind_blob(stmt_, i, b.data(), int(b.size()), SQLITE_TRANSIENT);
            break;
        }
        default: throw std::invalid_argument("an array or object cannot be bound to a SQL parameter");
    }
    if (rc != SQLITE_OK) fail(rc, "bind");
}

// Object members bind by name and array items by position; null or undefined binds nothing. An
// unknown name or an extra item throws, but a parameter left out is not noticed and is NULL after
// run's clearing.
void SqlStatement::bindAll(const Value& params) {
    if (params.isObject()) {
        for (const auto& [name, v] : params.object().members) bind(name, v);
    } else if (params.isArray()) {
        for (std::size_t i = 0; i < params.length(); ++i) bind(int(i), params.at(i));
    } else if (!params.isNullish()) {
        throw std::invalid_argument("SQL parameters must be an object or an array");
    }
}

bool SqlStatement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    fail(rc, "run");
}

Value SqlStatement::column(int i) const {
    switch (sqlite3_column_type(stmt_, i)) {
        case SQLITE_INTEGER: {
            sqlite3_int64 n = sqlite3_column_int64(stmt_, i);
            // Values within int stay integers; 2147483648 is one too large and comes back as a
            // double.
            if (n >= INT_MIN && n <= INT_MAX) return Value(int(n));
            return Value(double(n));
        }
        case SQLITE_FLOAT: return Value(sqlite3_column_double(stmt_, i));
        case SQLITE_TEXT: {
            auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
            // The length is asked for after the text, since fetching the text may convert it;
            // using it also keeps zero bytes inside the string.
            return Value(std::string(text, std::size_t(sqlite3_column_bytes(stmt_, i))));
        }
        case SQLITE_BLOB: {
            auto* p = static_cast<const std::uint8_t*>(sqlite3_column_blob(stmt_, i));
            return Value::makeBytes(std::vector<std::uint8_t>(p, p + sqlite3_column_bytes(stmt_, i)));
        }
        // SQL NULL becomes a null Value.
        default: return Value(nullptr);
    }
}

Value SqlStatement::row() const {
    Value out = Value::makeObject();
    int n = sqlite3_column_count(stmt_);
    // Members are keyed by the column name SQLite reports, which is the AS alias where the query
    // gives one.
    for (int i = 0; i < n; ++i) out.set(sqlite3_column_name(stmt_, i), column(i));
    return out;
}

std::vector<Value> SqlStatement::run(const Value& params) {
    // SQLite refuses to bind to a statement that is in the middle of its rows, so the reset comes
    // first.
    reset();
    // A reset keeps the old bindings; without this a parameter missing from params would reuse the
    // value of the previous run.
    sqlite3_clear_bindings(stmt_);
    std::vector<Value> rows;
    try {
        bindAll(params);
        while (step()) rows.push_back(row());
    } catch (...) {
        reset();  // a half-run statement would keep its lock through a rollback
        throw;
    }
    // Ends the read so that the finished statement holds no lock while it waits for its next run.
    reset();
    return rows;
}

// sqlite3_reset repeats the error of the last step; step has already thrown it, so the result is
// dropped.
void SqlStatement::reset() { sqlite3_reset(stmt_); }

int SqlStatement::parameterCount() const { return sqlite3_bind_parameter_count(stmt_); }

}  // namespace rt
