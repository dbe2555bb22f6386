#pragma once
// A path in one of the application's folders, as the platform's File gives it: a cheap value
// that names a file or folder, whether or not it exists.
//
// Two folders matter: app storage, which holds the save state (shared objects, databases and
// their backups), and the app folder, where assets/ lives. Outside input never picks a path
// outside them: resolvePath refuses absolute paths and "..".
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

class File {
public:
    File() = default;
    explicit File(std::filesystem::path path) : path_(std::move(path)) {}

    // The app-storage folder, made when missing (a folder that cannot be made shows up as
    // failing writes, not here): the folder set by --data, otherwise
    // $XDG_DATA_HOME/piporakka (when that is absolute) or ~/.local/share/piporakka.
    static File applicationStorageDirectory();
    // "" goes back to the default.
    static void setStorageFolder(std::filesystem::path folder);

    // The folder that holds assets/ (the build's PIPORAKKA_APP_DIR unless set).
    static File applicationDirectory();
    static void setAppFolder(std::filesystem::path folder);

    // Faults the headless runner and the tests can inject, because a real full disk or a real
    // failing copy cannot be arranged on demand.
    struct Faults {
        std::optional<std::uint64_t> freeSpace;  // what spaceAvailable() reports
        bool failCopies = false;                 // every copyTo throws
    };
    static void setFaults(const Faults& faults);
    static const Faults& faults();

    // Folders back to their defaults and no faults.
    static void resetSettings();

    // A path below this folder. Throws FileError for an absolute path or a ".." step.
    File resolvePath(std::string_view relative) const;

    const std::filesystem::path& path() const { return path_; }
    std::string nativePath() const { return path_.string(); }
    std::string name() const { return path_.filename().string(); }

    bool exists() const;
    bool isDirectory() const;
    // Bytes; 0 when the file does not exist.
    std::uint64_t size() const;
    // Unix milliseconds of the last change; nothing when the file does not exist.
    std::optional<double> modificationTimeMs() const;

    // Copies this file's contents to `dest`, replacing it when `overwrite` is set; the
    // destination is replaced atomically. Throws FileError (missing source, existing
    // destination without overwrite, I/O failure, injected fault).
    void copyTo(const File& dest, bool overwrite) const;

    // Renames this file (or folder) to `dest`, in one step; refuses an existing destination
    // unless `overwrite` is set. Throws FileError.
    void moveTo(const File& dest, bool overwrite) const;

    // Whether writing here works now: a folder takes a new file (tried for real, since the
    // permission bits do not tell it all), a file opens for writing. False when missing.
    bool writable() const;

    // Free bytes of the volume that holds this path (or its nearest existing folder).
    std::uint64_t spaceAvailable() const;

    // Makes the folder and its parents; throws FileError.
    void createDirectory() const;
    // Removes the file; false when it was not there.
    bool deleteFile() const;

private:
    std::filesystem::path path_;
};

}  // namespace rt
