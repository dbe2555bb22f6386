#pragma once
// Helpers shared by the service tests: a private temporary folder, a capture of trace lines,
// and a pump that runs frames until something arrives from a worker thread.
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "core/Json.h"
#include "player/Player.h"
#include "trace/Trace.h"

namespace testsupport {

// The application folder's data, the assets and the master database beside them, copied from
// `app` into `to` (a test's own copy, to break or to change).
inline void copyAppData(const std::filesystem::path& app, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    fs::create_directories(to);
    fs::copy(app / "assets", to / "assets", fs::copy_options::recursive);
    for (const auto& e : fs::directory_iterator(app))
        if (e.path().extension() == ".db") fs::copy_file(e.path(), to / e.path().filename());
}

// A fresh folder under the system temp folder, removed with everything in it.
class TempFolder {
public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "piporakka-test-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// Every trace line written while it lives, optionally of one kind only.
class TraceCapture {
public:
    explicit TraceCapture(std::string ev = "") : ev_(std::move(ev)) {
        id_ = rt::Trace::instance().addObserver([this](const rt::Json& line) {
            if (ev_.empty() || line.value("ev", "") == ev_) lines_.push_back(line);
        });
    }
    ~TraceCapture() { rt::Trace::instance().removeObserver(id_); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;
    const std::vector<rt::Json>& lines() const { return lines_; }
    // The value of one field on every captured line, in order (null where missing).
    std::vector<rt::Json> field(const std::string& key) const {
        std::vector<rt::Json> out;
        for (auto& l : lines_) out.push_back(l.contains(key) ? l[key] : rt::Json());
        return out;
    }

private:
    std::string ev_;
    int id_ = 0;
    std::vector<rt::Json> lines_;
};

// Ticks the player until `done` holds or `realLimit` of real time passes (workers run in real
// time while the player's clock is virtual). Returns whether `done` held.
inline bool pumpUntil(rt::Player& player, const std::function<bool()>& done,
                      std::chrono::milliseconds realLimit = std::chrono::milliseconds(3000)) {
    auto end = std::chrono::steady_clock::now() + realLimit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        player.tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

}  // namespace testsupport
