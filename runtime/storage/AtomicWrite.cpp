/*
 * Puts bytes under a path by filling a hidden temporary file in the target's folder and renaming
 * it over the target. The descriptor and the temporary name stay owned by writeFileAtomically
 * until the rename, so a failure up to then closes and removes them and throws FileError.
 */
#include "storage/AtomicWrite.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "storage/FileError.h"

namespace rt {

namespace {

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& p, int err) {
    throw FileError(what + " " + p.string() + ": " + std::strerror(err));
}

void writeAll(int fd, std::string_view bytes, const std::filesystem::path& tmp) {
    while (!bytes.empty()) {
        // A write may take only part of the bytes: if 4 of 10 go out, the next round sends the
        // last 6.
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            fail("cannot write", tmp, errno);
        }
        bytes.remove_prefix(std::size_t(n));
    }
}

void syncFolder(const std::filesystem::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;  // the data is in place; only the rename's durability is weaker
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

void writeFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
    std::filesystem::path folder = target.parent_path().empty() ? "." : target.parent_path();
    std::string hidden = target.filename().string();
    // "save.json" gives ".save.json.XXXXXX"; staying in one folder matters because rename cannot
    // cross filesystems.
    hidden.insert(hidden.begin(), '.');
    hidden += ".XXXXXX";
    std::string pattern = (folder / hidden).string();
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) fail("cannot create a temporary file in", folder, errno);
    std::filesystem::path tmp = pattern;
    try {
        ::fchmod(fd, 0644);
        writeAll(fd, bytes, tmp);
        if (::fsync(fd) != 0) fail("cannot sync", tmp, errno);
        if (::close(fd) != 0) {
            // The descriptor is given up even when close fails, so the handler must not close it
            // again.
            fd = -1;
            fail("cannot close", tmp, errno);
        }
        fd = -1;
        if (::rename(tmp.c_str(), target.c_str()) != 0) fail("cannot replace", target, errno);
    } catch (...) {
        if (fd >= 0) ::close(fd);
        ::unlink(tmp.c_str());
        throw;
    }
    syncFolder(folder);
}

}  // namespace rt
