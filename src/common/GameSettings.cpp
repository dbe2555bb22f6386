/*
 * Holds one parsed settings object for the whole process and answers typed reads from it. text(),
 * number() and flag() look their key up through find(), and integer() goes through number();
 * find() takes the object from settings(), which loads the file when nothing is held. use() and
 * reset() replace or drop that object, so a pointer from find() is good only within the read that
 * asked for it. Debug lines go to the sink if one is set, otherwise they depend on a flag from the
 * same settings.
 */
#include "common/GameSettings.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "core/Convert.h"
#include "storage/File.h"

namespace {

// Empty means not read yet, while an empty object means read with nothing usable; the difference
// keeps a missing file from being looked for at every read.
std::optional<rt::Json>& loaded() {
    static std::optional<rt::Json> settings;
    return settings;
}

GameSettings::Sink& sink() {
    static GameSettings::Sink s;
    return s;
}

rt::Json readFile() {
    std::ifstream in(rt::File::applicationDirectory().path() / "assets" / "settings.json");
    if (!in) return rt::Json::object();
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, broken text gives a discarded value, which is not an object and
    // so ends as the empty object below.
    rt::Json j = rt::Json::parse(text.str(), nullptr, false);
    return j.is_object() ? j : rt::Json::object();
}

}  // namespace

const rt::Json& GameSettings::settings() {
    if (!loaded()) loaded() = readFile();
    return *loaded();
}

void GameSettings::use(const rt::Json& settings) { loaded() = settings.is_object() ? settings : rt::Json::object(); }

void GameSettings::reset() { loaded().reset(); }

// The whole key is tried first as a top-level name, so a member literally called "a.b" wins over b
// inside a. For "admob.bannerUnitId" the walk then cuts at dot 5, steps into "admob", and goes on
// from 6 to the last part.
const rt::Json* GameSettings::find(const std::string& key) {
    const rt::Json& all = settings();
    if (auto it = all.find(key); it != all.end()) return &*it;
    const rt::Json* at = &all;
    std::size_t from = 0;
    while (true) {
        std::size_t dot = key.find('.', from);
        std::string part = key.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
        if (!at->is_object()) return nullptr;
        auto it = at->find(part);
        if (it == at->end()) return nullptr;
        at = &*it;
        if (dot == std::string::npos) return at;
        from = dot + 1;
    }
}

std::string GameSettings::text(const std::string& key, const std::string& fallback) {
    const rt::Json* j = find(key);
    if (!j) return fallback;
    if (j->is_string()) return j->get<std::string>();
    if (j->is_number()) return rt::numberToString(j->get<double>());
    if (j->is_boolean()) return j->get<bool>() ? "true" : "false";
    return fallback;
}

double GameSettings::number(const std::string& key, double fallback) {
    const rt::Json* j = find(key);
    if (!j) return fallback;
    if (j->is_number()) return j->get<double>();
    if (j->is_string()) {
        double d = rt::Value(j->get<std::string>()).toNumber();
        // Text that is no finite number falls through to the default.
        if (std::isfinite(d)) return d;
    }
    return fallback;
}

int GameSettings::integer(const std::string& key, int fallback) {
    // NaN serves as the "nothing found" mark, since no finite setting can equal it. Fractions are
    // cut towards zero: 2.9 gives 2 and -2.9 gives -2.
    double d = number(key, std::nan(""));
    return std::isfinite(d) ? int(std::trunc(d)) : fallback;
}

bool GameSettings::flag(const std::string& key, bool fallback) {
    const rt::Json* j = find(key);
    if (!j) return fallback;
    if (j->is_boolean()) return j->get<bool>();
    if (j->is_string()) {
        const std::string& s = j->get_ref<const std::string&>();
        if (s == "true" || s == "on" || s == "1") return true;
        if (s == "false" || s == "off" || s == "0") return false;
    }
    if (j->is_number()) return j->get<double>() != 0;
    return fallback;
}

void GameSettings::debug(const std::string& line) {
    if (sink()) return sink()(line);
    if (flag("debugLog", false)) std::clog << line << '\n';
}

void GameSettings::setDebugSink(Sink s) { sink() = std::move(s); }
