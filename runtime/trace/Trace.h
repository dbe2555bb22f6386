#pragma once
// The trace of what crosses the platform boundary, one JSON object per line:
// {"f":<tick>,"ev":<kind>, ...fields}. Written by the runtime only.
#include <cstdint>
#include <deque>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/Json.h"

namespace rt {

class Trace {
public:
    static Trace& instance();

    // Lines also go to this file (JSON Lines) when set; "" stops writing to a file.
    bool openFile(const std::string& path);
    void closeFile();

    void setFrame(std::uint64_t f) { frame_ = f; }
    std::uint64_t frame() const { return frame_; }

    // Writes one line; `fields` must be an object (its members follow "f" and "ev").
    void write(const std::string& ev, const Json& fields = Json::object());

    // The lines written since the last mark (the runner's expect window), at most the last
    // WINDOW_LIMIT of them, so that a long run without a mark does not grow without end.
    static constexpr std::size_t WINDOW_LIMIT = 10000;
    const std::deque<Json>& window() const { return window_; }
    // Whether lines written since the last mark have been dropped from the window.
    bool windowOverflowed() const { return windowOverflowed_; }
    void mark() { window_.clear(); windowOverflowed_ = false; }
    // Keep the window (the runner needs it); off by default so long runs stay small.
    void setKeepWindow(bool keep) { keepWindow_ = keep; if (!keep) mark(); }

    // Called for every line written (the runner's until-trace).
    using Observer = std::function<void(const Json&)>;
    int addObserver(Observer o);
    void removeObserver(int id);

    // Secrets are never written as they are.
    static std::string mask(const std::string& secret);

    void reset();

private:
    std::uint64_t frame_ = 0;
    std::ofstream file_;
    bool keepWindow_ = false;
    std::deque<Json> window_;
    bool windowOverflowed_ = false;
    std::vector<std::pair<int, Observer>> observers_;
    int nextObserver_ = 1;
};

inline void trace(const std::string& ev, const Json& fields = Json::object()) { Trace::instance().write(ev, fields); }

}  // namespace rt
