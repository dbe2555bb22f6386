/*
 * Answers questions about paths and copies, moves and deletes files through std::filesystem and
 * POSIX calls. The two base folders and the injected faults sit in one process-wide Settings that
 * the static setters change; a File made earlier keeps the path it was given. The queries turn
 * errors into false, 0 or nothing, while resolvePath, copyTo, moveTo and createDirectory throw
 * FileError.
 */
#include "storage/File.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "storage/AtomicWrite.h"
#include "storage/FileError.h"

#ifndef PIPORAKKA_APP_DIR
#define PIPORAKKA_APP_DIR "."
#endif

namespace fs = std::filesystem;

namespace rt {

namespace {

struct Settings {
    fs::path storageFolder;  // empty: the XDG default
    fs::path appFolder;      // empty: the build's app folder
    File::Faults faults;
};

Settings& settings() {
    // Built on first use, so a setter may run before or during other static initialisation.
    static Settings s;
    return s;
}

// Tries HOME when it is set and not empty, then the user's passwd entry, and last the temporary
// folder, so it gives some path even in a bare environment.
fs::path homeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return fs::temp_directory_path();
}

fs::path defaultStorageFolder() {
    // The XDG rules: a relative XDG_DATA_HOME is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    fs::path base = (xdg && *xdg && fs::path(xdg).is_absolute()) ? fs::path(xdg)
                                                                   : homeFolder() / ".local" / "share";
    return base / "piporakka";
}

std::string readWhole(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) throw FileError("cannot read " + p.string());
    std::ostringstream out;
    out << in.rdbuf();
    // Checked after the copy: a read error on the stream would otherwise pass for a shorter file.
    if (in.bad()) throw FileError("cannot read " + p.string());
    return std::move(out).str();
}

}  // namespace

File File::applicationStorageDirectory() {
    const fs::path& set = settings().storageFolder;
    File folder(set.empty() ? defaultStorageFolder() : set);
    std::error_code ec;
    fs::create_directories(folder.path(), ec);  // when it cannot be made, writing there says so
    return folder;
}

void File::setStorageFolder(fs::path folder) { settings().storageFolder = std::move(folder); }

File File::applicationDirectory() {
    const fs::path& set = settings().appFolder;
    return File(set.empty() ? fs::path(PIPORAKKA_APP_DIR) : set);
}

void File::setAppFolder(fs::path folder) { settings().appFolder = std::move(folder); }

void File::setFaults(const Faults& faults) { settings().faults = faults; }
const File::Faults& File::faults() { return settings().faults; }

void File::resetSettings() { settings() = Settings{}; }

// Works on the text of the path alone, so the result need not exist: "a/./b" below /data gives
// /data/a/b.
File File::resolvePath(std::string_view relative) const {
    fs::path rel(relative);
    if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory())
        throw FileError("not a relative path: " + std::string(relative));
    // Compares whole steps, so "a..b" is an ordinary name and passes while "a/../b" is refused,
    // even though it would end up inside the folder.
    for (const auto& step : rel)
        if (step == "..") throw FileError("path leaves its folder: " + std::string(relative));
    return File((path_ / rel).lexically_normal());
}

bool File::exists() const {
    std::error_code ec;
    return fs::exists(path_, ec);
}

bool File::isDirectory() const {
    std::error_code ec;
    return fs::is_directory(path_, ec);
}

std::uint64_t File::size() const {
    std::error_code ec;
    auto n = fs::file_size(path_, ec);
    // On an error file_size returns the largest value of its type, so the error code decides, not
    // the number.
    return ec ? 0 : std::uint64_t(n);
}

std::optional<double> File::modificationTimeMs() const {
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) return std::nullopt;
    // Parts of a millisecond are dropped: 5 s and 250999999 ns give 5250.
    return double(st.st_mtim.tv_sec) * 1000.0 + double(st.st_mtim.tv_nsec / 1000000);
}

// The checks run before anything is written: the injected fault first, then the source, then the
// destination. The contents pass through memory as one string, so a large file needs that much
// room.
void File::copyTo(const File& dest, bool overwrite) const {
    if (faults().failCopies) throw FileError("copy refused (injected fault): " + nativePath());
    if (!exists() || isDirectory()) throw FileError("no file to copy: " + nativePath());
    if (dest.exists() && !overwrite) throw FileError("destination exists: " + dest.nativePath());
    writeFileAtomically(dest.path_, readWhole(path_));
}

void File::moveTo(const File& dest, bool overwrite) const {
    if (!exists()) throw FileError("nothing to move: " + nativePath());
    if (dest.exists() && !overwrite) throw FileError("destination exists: " + dest.nativePath());
    // rename replaces an existing file by itself, hence the check above. It cannot move between
    // filesystems; that case throws with the system's message.
    if (::rename(path_.c_str(), dest.path_.c_str()) != 0)
        throw FileError("cannot move " + nativePath() + " to " + dest.nativePath() + ": " + std::strerror(errno));
}

bool File::writable() const {
    if (!isDirectory()) return exists() && ::access(path_.c_str(), W_OK) == 0;
    // mkstemp picks an unused name, so the probe cannot hit an existing file; it is removed again
    // before returning.
    std::string probe = (path_ / ".write-probe.XXXXXX").string();
    int fd = ::mkstemp(probe.data());
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
}

// An injected figure wins over the real volume. Otherwise the path is shortened until something
// exists, since statvfs needs an existing path: /data/a/b with only /data present asks about
// /data. A failing statvfs counts as 0 bytes free.
std::uint64_t File::spaceAvailable() const {
    if (auto injected = faults().freeSpace) return *injected;
    fs::path probe = path_;
    std::error_code ec;
    while (!probe.empty() && !fs::exists(probe, ec) && probe != probe.parent_path()) probe = probe.parent_path();
    // A relative path with no existing step shrinks to nothing, which stands for the current
    // folder.
    if (probe.empty()) probe = ".";
    struct statvfs vfs {};
    if (::statvfs(probe.c_str(), &vfs) != 0) return 0;
    // f_bavail leaves out blocks reserved for the superuser and counts in units of f_frsize;
    // widening both first keeps the product in 64 bits.
    return std::uint64_t(vfs.f_bavail) * std::uint64_t(vfs.f_frsize);
}

void File::createDirectory() const {
    std::error_code ec;
    fs::create_directories(path_, ec);
    // An already existing folder sets no error, so repeated calls are fine.
    if (ec) throw FileError("cannot make folder " + nativePath() + ": " + ec.message());
}

bool File::deleteFile() const {
    std::error_code ec;
    // An error also gives false, so false does not prove that the file is gone.
    return fs::remove(path_, ec);
}

}  // namespace rt
