/*
 * Builds the error text and sorts storage failures from the rest.
 */
#include "storage/SqlError.h"

#include <sqlite3.h>

namespace rt {

// The base class is initialised first, so it reads both strings before they are moved.
SqlError::SqlError(int code, std::string message, std::string operation)
    : std::runtime_error(operation + ": " + message + " (SQLite error " + std::to_string(code) + ")"),
      code_(code),
      message_(std::move(message)),
      operation_(std::move(operation)) {}

bool SqlError::isStorageFailureCode(int code) {
    // The low byte is the primary code: 778 & 0xff is 10, SQLITE_IOERR.
    int primary = code & 0xff;
    return primary == SQLITE_IOERR || primary == SQLITE_FULL;
}

}  // namespace rt
