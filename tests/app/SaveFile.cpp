#include "SaveFile.h"

#include "storage/SqlConnection.h"
#include "storage/SqlError.h"

SaveFile SaveFile::in(const std::filesystem::path& dataDir) { return SaveFile(dataDir / "pomla2DB.db"); }

std::string SaveFile::integrity() const {
    try {
        // Read-write, as the game opens it: a journal left by a killed writer is rolled back.
        rt::SqlConnection db(file_, rt::SqlConnection::Mode::ReadWrite);
        std::string found;
        for (const auto& row : db.query("PRAGMA integrity_check")) found += row.get("integrity_check").toString();
        return found;
    } catch (const rt::SqlError& e) {
        return e.fullText();
    }
}

std::optional<std::string> SaveFile::value(const std::string& key) const {
    rt::SqlConnection db(file_, rt::SqlConnection::Mode::ReadWrite);
    auto tables = db.query("SELECT name FROM sqlite_master WHERE type = 'table' AND name LIKE 'etc_data_%'");
    for (const auto& t : tables) {
        std::string table;
        for (char c : t.get("name").toString()) table += c == '"' ? std::string("\"\"") : std::string(1, c);
        rt::Value params = rt::Value::makeArray();
        params.array().items.push_back(rt::Value(key));
        // The table name comes from the file's own schema, quoted; the key is a parameter.
        auto rows = db.query("SELECT \"value\" FROM \"" + table + "\" WHERE \"key\" = ?", params);
        if (!rows.empty()) return rows[0].get("value").toString();
    }
    return std::nullopt;
}
