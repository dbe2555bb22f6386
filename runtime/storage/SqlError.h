#pragma once
// A failed SQLite operation. The save logic treats a failure of the storage itself (an I/O
// error or a full disk) differently from every other failure, and its error page shows the
// number, the message and the full text, so all three are kept.
#include <stdexcept>
#include <string>

namespace rt {

class SqlError : public std::runtime_error {
public:
    // `code` is SQLite's extended result code; `operation` says what was being done.
    SqlError(int code, std::string message, std::string operation);

    int code() const { return code_; }
    int primaryCode() const { return code_ & 0xff; }
    const std::string& message() const { return message_; }
    const std::string& operation() const { return operation_; }
    // "<operation>: <message> (SQLite error <code>)" — the same text as what().
    std::string fullText() const { return what(); }

    // SQLITE_IOERR (any extended form) or SQLITE_FULL.
    bool isStorageFailure() const { return isStorageFailureCode(code_); }
    static bool isStorageFailureCode(int code);

private:
    int code_;
    std::string message_;
    std::string operation_;
};

}  // namespace rt
