#pragma once
// Reading a save folder the way a player's next start would, for the tests that end runs
// roughly: whether the database is sound and what its stores hold.
#include <filesystem>
#include <optional>
#include <string>

class SaveFile {
public:
    explicit SaveFile(std::filesystem::path file) : file_(std::move(file)) {}

    bool exists() const { return std::filesystem::exists(file_); }
    // "ok", or what SQLite found (opening is included: a file that is no database fails).
    std::string integrity() const;
    // The text a store row holds for `key`, looked up in every store table; none when absent.
    std::optional<std::string> value(const std::string& key) const;

    // The game's save database in a data folder.
    static SaveFile in(const std::filesystem::path& dataDir);

private:
    std::filesystem::path file_;
};
