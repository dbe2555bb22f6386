/*
 * Each event becomes one JSON object that goes, in this order, to the open file, the kept window
 * and the observers. A closed file or a window switched off only skips its own step; observers are
 * still called.
 */
#include "trace/Trace.h"

namespace rt {

Trace& Trace::instance() {
    static Trace t;
    return t;
}

bool Trace::openFile(const std::string& path) {
    closeFile();
    if (path.empty()) return true;
    file_.open(path, std::ios::out | std::ios::trunc);
    return file_.is_open();
}

void Trace::closeFile() {
    if (file_.is_open()) file_.close();
}

void Trace::write(const std::string& ev, const Json& fields) {
    Json line = Json::object();
    line["f"] = frame_;
    line["ev"] = ev;
    if (fields.is_object())
        for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
    // The replace handler writes U+FFFD for invalid UTF-8, where the default one would throw.
    if (file_.is_open()) file_ << line.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n';
    if (keepWindow_) {
        window_.push_back(line);
        if (window_.size() > WINDOW_LIMIT) {
            window_.pop_front();
            windowOverflowed_ = true;
        }
    }
    auto observers = observers_;  // an observer may remove itself
    for (auto& [id, fn] : observers) fn(line);
}

int Trace::addObserver(Observer o) {
    int id = nextObserver_++;
    observers_.emplace_back(id, std::move(o));
    return id;
}

void Trace::removeObserver(int id) {
    std::erase_if(observers_, [id](auto& p) { return p.first == id; });
}

std::string Trace::mask(const std::string& secret) {
    if (secret.empty()) return "";
    return "***";
}

// keepWindow_ and nextObserver_ keep their values, so an id given out before the reset does not
// match a later observer.
void Trace::reset() {
    frame_ = 0;
    mark();
    observers_.clear();
    closeFile();
}

}  // namespace rt
