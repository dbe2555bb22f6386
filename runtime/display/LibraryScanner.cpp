/*
 * Finds where each symbol of a library file begins and ends, and picks out its class, its bitmap
 * flag and whether it has scripts, without building a JSON tree. One position, i_, moves forward
 * through the text: run reads the outer object, symbols and symbol go one level deeper each, and
 * members drives all three by handing each key to a callback that must move past the value. Bodies
 * are skipped by matching quotes and brackets only. The first fault ends the scan by an exception.
 */
#include "display/LibraryScanner.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "display/SymbolReader.h"

namespace rt {

namespace {

// Holds a reference to the file name and a view of the text, so both must outlive it. It serves
// one scan, since run moves the result out.
class Scanner {
public:
    Scanner(const std::string& file, std::string_view text) : file_(file), t_(text) {}

    std::vector<ScannedSymbol> run() {
        space();
        if (!at('{')) fileFail("must be an object with a \"symbols\" object");
        ++i_;
        bool seen = false;
        members([&](const std::string& key) {
            // Any other key is refused before its value is looked at.
            if (key != "symbols") failAt(file_, "", key, "is no field of a library file (it holds one \"symbols\" object)");
            if (seen) failAt(file_, "", "", "duplicate name \"symbols\"");
            seen = true;
            if (!at('{')) fileFail("must be an object with a \"symbols\" object");
            symbols();
        });
        if (!seen) fileFail("must be an object with a \"symbols\" object");
        space();
        // Without this test a second object or stray characters after the closing brace would go
        // unnoticed.
        if (i_ != t_.size()) malformed("text after the end of the file's object");
        return std::move(found_);
    }

private:
    const std::string& file_;
    std::string_view t_;
    std::size_t i_ = 0;
    std::vector<ScannedSymbol> found_;

    [[noreturn]] void malformed(const std::string& what) const {
        // Line and column are worked out from i_ only on failure. Code that scans with its own
        // pointer must therefore bring i_ to the fault before it calls this.
        TextPosition p = textPosition(t_, i_);
        failAt(file_, "", "", "malformed JSON at line " + std::to_string(p.line) + ", column " + std::to_string(p.column) +
                                  ": " + what);
    }
    [[noreturn]] void fileFail(const std::string& what) const { failAt(file_, "", "", what); }

    bool at(char c) const { return i_ < t_.size() && t_[i_] == c; }

    void space() {
        while (i_ < t_.size() && (t_[i_] == ' ' || t_[i_] == '\n' || t_[i_] == '\r' || t_[i_] == '\t')) ++i_;
    }

    void expect(char c) {
        space();
        if (!at(c)) malformed(i_ < t_.size() ? std::string("'") + c + "' expected" : "unexpected end of the text");
        ++i_;
    }

    // The members of the object whose '{' was just passed, each key handed to `member` with
    // the text standing at its value, which `member` must pass.
    template <class Member>
    void members(Member&& member) {
        space();
        // An empty object is handled apart, because the loop demands a key each time round. That
        // is also why a comma before the closing brace fails: string() then meets '}' where a
        // quote must stand.
        if (at('}')) {
            ++i_;
            return;
        }
        for (;;) {
            space();
            std::string key = string();
            expect(':');
            space();
            // The callback has to leave the position just after the value; anything it leaves over
            // is reported as a missing '}'.
            member(key);
            space();
            if (at(',')) {
                ++i_;
                continue;
            }
            expect('}');
            return;
        }
    }

    // A string at the text's position, decoded; the position passes its closing quote.
    std::string string() {
        if (!at('"')) malformed(i_ < t_.size() ? "a name in double quotes expected" : "unexpected end of the text");
        const std::size_t open = i_;
        bool escaped = skipString();
        // The position is already past the closing quote, so two quotes come off the length: "ab"
        // opening at 10 ends at 14, and 14 - 10 - 2 gives 2.
        std::string_view raw = t_.substr(open + 1, i_ - open - 2);
        if (!escaped) return std::string(raw);
        try {
            // Only strings with a backslash pay for the real parser, which gets the quotes as well
            // because it needs a whole JSON value.
            return nlohmann::json::parse(t_.substr(open, i_ - open)).get<std::string>();
        } catch (const nlohmann::json::exception&) {
            // Back to the opening quote, so that the error points at the start of the string.
            i_ = open;
            malformed("a string that is no JSON string");
        }
    }

    // Passes a string whose opening quote stands at the position; true when it holds escapes.
    // (The symbols' bodies are most of a library's bytes, and all of them pass through here
    // and skipNested at start-up: both are plain loops over the bytes.)
    bool skipString() {
        bool escaped = false;
        const char* p = t_.data() + i_ + 1;
        const char* end = t_.data() + t_.size();
        for (;;) {
            while (p < end && *p != '"' && *p != '\\') ++p;
            if (p >= end) {
                i_ = t_.size();
                malformed("a string that does not end");
            }
            if (*p == '"') {
                i_ = std::size_t(p + 1 - t_.data());
                return escaped;
            }
            escaped = true;
            p += 2;  // the backslash and the character it escapes
        }
    }

    // Passes one value of any kind. Only its brackets and strings are checked here.
    void skipValue() {
        if (at('"')) {
            skipString();
            return;
        }
        if (at('{') || at('[')) {
            skipNested();
            return;
        }
        // Numbers and words run up to a comma, a closing bracket or white space, and their
        // spelling is not checked.
        const std::size_t from = i_;
        while (i_ < t_.size() && std::string_view(",}] \t\r\n").find(t_[i_]) == std::string_view::npos) ++i_;
        // Nothing passed means the value is absent, as in {"a":,}.
        if (i_ == from) malformed(i_ < t_.size() ? std::string("unexpected '") + t_[i_] + "'" : "unexpected end of the text");
    }

    void skipNested() {
        // Built once and then shared by all calls. The index is cast to unsigned char because a
        // plain char may be negative for bytes above 127.
        static const auto special = [] {
            std::array<bool, 256> table{};
            for (unsigned char c : std::string_view("\"{}[]")) table[c] = true;
            return table;
        }();
        // The closing brackets still owed, innermost last: {"a":[1]} pushes '}' and ']', then
        // takes them off in reverse. Being a vector, it lets deep nesting use heap and not call
        // stack.
        std::vector<char> closers;
        const char* p = t_.data() + i_;
        const char* end = t_.data() + t_.size();
        do {
            while (p < end && !special[static_cast<unsigned char>(*p)]) ++p;
            if (p >= end) {
                i_ = t_.size();
                malformed("unexpected end of the text");
            }
            const char c = *p;
            if (c == '"') {
                i_ = std::size_t(p - t_.data());
                // Brackets inside a string must not count, so skipString passes it whole; i_ and p
                // are brought into step before and after.
                skipString();
                p = t_.data() + i_;
                // In a do loop this jumps to the condition, which holds here: the scan starts on a
                // bracket, so a string is met only while one is open.
                continue;
            }
            if (c == '{') closers.push_back('}');
            else if (c == '[') closers.push_back(']');
            else if (closers.back() != c) {
                i_ = std::size_t(p - t_.data());
                malformed(std::string("unexpected '") + c + "'");
            } else closers.pop_back();
            ++p;
        } while (!closers.empty());
        i_ = std::size_t(p - t_.data());
    }

    void symbols() {
        ++i_;  // '{'
        members([&](const std::string& name) {
            if (!at('{')) failAt(file_, name, "", "must be an object");
            // Two symbols of the same name are both kept here; addFile refuses them.
            found_.push_back(symbol(name));
        });
    }

    // A symbol's object: its outline and the fields the index keeps.
    ScannedSymbol symbol(const std::string& name) {
        ScannedSymbol s;
        s.name = name;
        // begin stands on the opening brace and end just past the closing one, so the range is a
        // whole JSON object. In "A":{"class":"B"} they are 4 and 17.
        s.begin = i_;
        ++i_;
        std::vector<std::string> keys;
        members([&](const std::string& key) {
            // Only the symbol's own keys are compared; repeats inside a skipped value are not seen
            // here.
            if (std::find(keys.begin(), keys.end(), key) != keys.end()) failAt(file_, name, "", "duplicate name \"" + key + "\"");
            keys.push_back(key);
            if (key == "class") {
                if (!at('"')) failAt(file_, name, "class", "must be a text");
                s.className = string();
            } else if (key == "bitmap") {
                s.bitmap = literal(name, key);
            } else {
                // The key alone sets the flag, whatever its value holds, and later keys do not
                // clear it.
                s.hasScripts = s.hasScripts || key == "scripts";
                skipValue();
            }
        });
        s.end = i_;
        return s;
    }

    bool literal(const std::string& symbol, const std::string& key) {
        for (const char* word : {"true", "false"}) {
            std::string_view w(word);
            // Compares only the word's own length. In trueX the X is left over, and members then
            // fails on it.
            if (t_.substr(i_, w.size()) == w) {
                i_ += w.size();
                return w == "true";
            }
        }
        failAt(file_, symbol, key, "must be true or false");
    }
};

}  // namespace

// The outlines come back in the order the symbols stand in the text, which addFile keeps as the
// file's symbol order.
std::vector<ScannedSymbol> scanLibraryFile(const std::string& file, std::string_view text) {
    return Scanner(file, text).run();
}

}  // namespace rt
