#pragma once
// The symbol library: every assets/library/*.json file, loaded once. A malformed file, an
// unknown symbol, a duplicate name, a bad frame range, an unknown label or a frame script op
// that cannot run as written (assets/SCRIPTS.md) is a LibraryError naming the file, the
// symbol and the field.
#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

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
    // Loads one file's text (tests); `fileName` names it in errors.
    void loadText(const std::string& fileName, const std::string& jsonText);
    // Checks that every class a symbol names is registered (but for symbols with scripts,
    // whose class may be only a name).
    void checkClasses() const;
    void clear();

    const Symbol* find(const std::string& name) const;
    const Symbol& get(const std::string& name) const;  // LibraryError when missing
    const Symbol* findByClass(const std::string& className) const;
    bool has(const std::string& name) const { return find(name) != nullptr; }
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
    void parse(const std::string& fileName, const std::string& jsonText);
    void resolve();
    std::map<std::string, std::unique_ptr<Symbol>> symbols_;
    std::map<std::string, const Symbol*> byClass_;
    mutable std::map<std::string, std::shared_ptr<BitmapData>> bitmaps_;
};

}  // namespace rt
