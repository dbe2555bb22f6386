/*
 * Turns the settings file into a checked AppSettings. read() loads the bytes and hands them to
 * parse(), which keeps the whole JSON tree and pulls single fields out of it through a small
 * Reader. An absent field takes its default, while a field that is present but wrong throws, so a
 * typing error in a value is not silently replaced.
 */
#include "app/common/AppSettings.h"

#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/Convert.h"

namespace app {

namespace {

// Holds references only, so the file name and the JSON tree must outlive it.
struct Reader {
    const std::string& file;
    const rt::Json& all;

    [[noreturn]] void fail(const std::string& field, const std::string& what) const {
        throw std::runtime_error(file + ": field " + field + ": " + what);
    }
    // The pointer leads into the tree and is null for an absent field; a field set to null is
    // present and fails the type checks.
    const rt::Json* find(const char* field) const {
        auto it = all.find(field);
        return it == all.end() ? nullptr : &*it;
    }
    std::string text(const char* field, const std::string& fallback) const {
        const rt::Json* v = find(field);
        if (!v) return fallback;
        if (!v->is_string()) fail(field, "must be a text");
        return v->get<std::string>();
    }
    double number(const char* field, double fallback, double lo, double hi) const {
        const rt::Json* v = find(field);
        if (!v) return fallback;
        if (!v->is_number()) fail(field, "must be a number");
        double d = v->get<double>();
        // NaN compares false with both limits, so it needs the finiteness test. The limits
        // themselves are allowed: with 1..120, 120 passes and 120.5 fails.
        if (!std::isfinite(d) || d < lo || d > hi)
            fail(field, rt::numberToString(d) + " is outside " + rt::numberToString(lo) + ".." + rt::numberToString(hi));
        return d;
    }
    bool flag(const char* field, bool fallback) const {
        const rt::Json* v = find(field);
        if (!v) return fallback;
        if (!v->is_boolean()) fail(field, "must be true or false");
        return v->get<bool>();
    }
    rt::Json object(const char* field) const {
        const rt::Json* v = find(field);
        if (!v) return rt::Json::object();
        if (!v->is_object()) fail(field, "must be an object");
        return *v;
    }
};

}  // namespace

AppSettings AppSettings::parse(const std::string& fileName, const std::string& text) {
    AppSettings s;
    try {
        s.all = rt::Json::parse(text);
    } catch (const rt::Json::exception& e) {
        throw std::runtime_error(fileName + ": malformed JSON: " + e.what());
    }
    if (!s.all.is_object()) throw std::runtime_error(fileName + ": must be a JSON object");
    // The reader looks into s.all, so the tree must be filled before this.
    Reader r{fileName, s.all};
    s.document = r.text("document", "");
    s.frameRate = r.number("frameRate", s.frameRate, MIN_FRAME_RATE, MAX_FRAME_RATE);
    s.allowRemoteHosts = r.flag("allowRemoteHosts", false);
    s.native = r.object("native");
    // Each entry under native must itself be an object; the values inside it are not checked here.
    for (const auto& [ext, keys] : s.native.items())
        if (!keys.is_object()) r.fail("native." + ext, "must be an object");
    return s;
}

AppSettings AppSettings::read(const std::filesystem::path& file) {
    std::error_code ec;
    std::ifstream in(file, std::ios::binary);
    // On some platforms a folder opens as a stream without an error, hence the second test. An
    // empty file passes here and fails in parse() as malformed JSON.
    if (!in || std::filesystem::is_directory(file, ec)) throw std::runtime_error(file.string() + ": cannot be read");
    std::stringstream ss;
    ss << in.rdbuf();
    return parse(file.string(), ss.str());
}

}  // namespace app
