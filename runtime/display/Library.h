#pragma once
// The symbol library: the assets/library/*.json files.
//
// Loading a folder reads each file's outline only (LibraryScanner): the names of its symbols,
// their classes, which are pictures. A symbol is read and checked in full when it is first
// used, together with every symbol it places, at any depth; so a screen pays at its first
// build for its own symbols and start-up pays for none it does not show. checkAll() reads
// every symbol now: the asset check of the test suite.
//
// A malformed file, a duplicate name or class, an unknown symbol, a bad frame range, an
// unknown label or field, or a frame script op that cannot run as written (assets/SCRIPTS.md)
// is a LibraryError naming the file, the symbol and the field: at load for what the outline
// shows, at the symbol's first use (or checkAll) for the rest.
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "display/LibraryScanner.h"
#include "display/Symbol.h"

namespace rt {

class DisplayObject;
class BitmapData;

class LibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Library {
public:
    static Library& instance();

    // Loads every *.json file of the folder (in name order). Throws LibraryError.
    void loadFolder(const std::filesystem::path& folder);
    // Loads one file's text and reads every symbol of it at once (tests); `fileName` names it
    // in errors.
    void loadText(const std::string& fileName, const std::string& jsonText);
    // Reads and checks every symbol not read yet, file by file in load order.
    void checkAll() const;
    // Checks that every class a symbol names is registered (but for symbols with scripts,
    // whose class may be only a name).
    void checkClasses() const;
    void clear();

    // The symbol, read at its first use (a LibraryError if it is broken); null when the
    // library has no symbol of that name.
    const Symbol* find(const std::string& name) const;
    const Symbol& get(const std::string& name) const;  // LibraryError when missing
    const Symbol* findByClass(const std::string& className) const;
    // Whether a symbol of that name, or a library picture of that name, is loaded; neither
    // reads the symbol.
    bool has(const std::string& name) const { return entries_.count(name) != 0; }
    bool hasPicture(const std::string& name) const;
    std::vector<std::string> symbolNames() const;

    // A new instance of a symbol: its class when it names a registered one, else a plain clip
    // carrying the symbol's class name (or a Bitmap for a library picture). Its first frame
    // scripts have run.
    std::shared_ptr<DisplayObject> create(const std::string& name) const;
    // The same without running any script (timeline children, whose scripts run later).
    std::shared_ptr<DisplayObject> instantiate(const Symbol& symbol) const;

    // The picture of a bitmap symbol, drawn once and shared.
    std::shared_ptr<BitmapData> bitmapData(const std::string& name) const;

private:
    enum class State { Outlined, Reading, Read };
    struct Entry {
        std::size_t file = 0;  // index into files_
        ScannedSymbol outline;
        State state = State::Outlined;
        std::unique_ptr<Symbol> symbol;
    };
    struct File {
        std::string name;
        std::string text;
        std::vector<std::string> symbols;  // in the order they stand
    };

    void addFile(const std::string& fileName, std::string text);
    // The symbol read and resolved, with every symbol it places.
    const Symbol& read(const std::string& name, Entry& entry) const;

    std::vector<File> files_;
    // Symbols are read on first use through const lookups; reading them changes no answer
    // the library gives, only when the work is done.
    mutable std::map<std::string, Entry> entries_;
    std::map<std::string, std::string> byClass_;  // class -> symbol name
    mutable std::map<std::string, std::shared_ptr<BitmapData>> bitmaps_;
};

}  // namespace rt
