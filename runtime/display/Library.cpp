/*
 * Indexes library files by outline and turns a symbol into a full Symbol only when somebody asks
 * for it. addFile stores each file's text with the name, class and byte range of its symbols;
 * find, get and the check functions go through read, which parses that range and resolves the
 * symbols it places. instantiate then makes display objects from the result, and bitmapData keeps
 * one shared picture a name. The entries own the Symbols, so pointers and references handed out
 * last only until clear().
 */
#include "display/Library.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/ClassRegistry.h"
#include "display/MovieClip.h"
#include "display/SymbolReader.h"
#include "render/ArtRaster.h"

namespace rt {

Library& Library::instance() {
    static Library lib;
    return lib;
}

void Library::clear() {
    files_.clear();
    entries_.clear();
    byClass_.clear();
    bitmaps_.clear();
}

void Library::loadFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    // The error_code form makes a failed lookup count as false, so the caller gets a LibraryError
    // and not a filesystem_error.
    if (!std::filesystem::is_directory(folder, ec)) throw LibraryError(folder.string() + ": no such library folder");
    std::vector<std::filesystem::path> paths;
    for (auto& e : std::filesystem::directory_iterator(folder))
        if (e.path().extension() == ".json") paths.push_back(e.path());
    // A directory is listed in no fixed order. Sorting makes the load order, and with it which
    // file a duplicate is blamed on, the same in each run.
    std::sort(paths.begin(), paths.end());
    for (auto& path : paths) {
        // Opened at its end, so tellg gives the size for the buffer.
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        std::string text;
        if (in) {
            text.resize(std::size_t(in.tellg()));
            in.seekg(0);
            in.read(text.data(), std::streamsize(text.size()));
        }
        // Covers both a file that did not open and a read that came up short. Files added before
        // the failure stay loaded.
        if (!in) throw LibraryError(path.filename().string() + ": cannot be read");
        addFile(path.filename().string(), std::move(text));
    }
}

void Library::loadText(const std::string& fileName, const std::string& jsonText) {
    addFile(fileName, jsonText);
    // addFile has just put this file last. If a symbol proves broken here, the file stays in the
    // index.
    for (const std::string& name : files_.back().symbols) read(name, entries_.at(name));
}

// The file's outline joins the index only whole: a file refused leaves the library as it was.
void Library::addFile(const std::string& fileName, std::string text) {
    // Two passes: the first only checks names and classes and may throw, the second fills the
    // index.
    std::vector<ScannedSymbol> scanned = scanLibraryFile(fileName, text);
    std::set<std::string> namesHere;
    std::map<std::string, std::string> classesHere;  // class -> the symbol of this file
    for (const ScannedSymbol& s : scanned) {
        if (auto it = entries_.find(s.name); it != entries_.end())
            failAt(fileName, s.name, "", "duplicate name (already loaded from " + files_[it->second.file].name + ")");
        if (!namesHere.insert(s.name).second) failAt(fileName, s.name, "", "duplicate name");
        if (s.className.empty()) continue;
        std::string boundTo;
        // A class may be bound by an earlier file or by an earlier symbol of this one; byClass_
        // does not hold the latter until the second pass.
        if (auto it = byClass_.find(s.className); it != byClass_.end()) boundTo = it->second;
        else if (auto here = classesHere.find(s.className); here != classesHere.end()) boundTo = here->second;
        if (!boundTo.empty())
            failAt(fileName, s.name, "class", "class \"" + s.className + "\" is already bound to symbol " + boundTo);
        classesHere.emplace(s.className, s.name);
    }
    // The place the file will get from push_back at the end; each entry refers to its file by this
    // number.
    const std::size_t index = files_.size();
    // Moving the text is harmless to the outlines, since begin and end are offsets into it and not
    // pointers.
    File file{fileName, std::move(text), {}};
    for (ScannedSymbol& s : scanned) {
        if (!s.className.empty()) byClass_.emplace(s.className, s.name);
        file.symbols.push_back(s.name);
        // Copied because s itself is moved into the entry in the same call.
        std::string name = s.name;
        entries_.emplace(std::move(name), Entry{index, std::move(s), State::Outlined, nullptr});
    }
    files_.push_back(std::move(file));
}

const Symbol& Library::read(const std::string& name, Entry& entry) const {
    if (entry.state == State::Read) return *entry.symbol;
    const File& file = files_[entry.file];
    // Marks the symbol as open while its children are read, which is how a cycle shows. If A
    // places B and B places A, reading B finds A in this state and fails at B; the error then
    // passes through both calls and sets both back to Outlined.
    entry.state = State::Reading;
    try {
        entry.symbol = readSymbol(file.name, name, parseSymbolText(file.name, name, file.text, entry.outline.begin, entry.outline.end));
        Symbol& sym = *entry.symbol;
        for (Placement& p : sym.children) {
            // A text placement names no symbol, so there is nothing to resolve.
            if (p.text) continue;
            const std::string field = "children." + (p.name.empty() ? p.symbolName : p.name);
            auto child = entries_.find(p.symbolName);
            if (child == entries_.end()) failAt(file.name, name, field + ".symbol", "unknown symbol \"" + p.symbolName + "\"");
            if (child->second.state == State::Reading)
                failAt(file.name, name, field, "contains itself through symbol " + p.symbolName);
            // The address stays good while the entry lives, as each Symbol sits in its own
            // allocation. Children read to the end stay Read even if this symbol fails later.
            p.symbol = &read(p.symbolName, child->second);
        }
        // Runs after the loop, when the placements that name a symbol have their pointer set.
        checkSymbolScripts(sym);
    } catch (...) {
        // Nothing half read stays: the next use reads it again and fails the same way.
        entry.symbol.reset();
        entry.state = State::Outlined;
        throw;
    }
    entry.state = State::Read;
    return *entry.symbol;
}

void Library::checkAll() const {
    for (const File& file : files_)
        for (const std::string& name : file.symbols) read(name, entries_.at(name));
}

void Library::checkClasses() const {
    for (const File& file : files_)
        for (const std::string& name : file.symbols) {
            // Works from the outline alone, so this check reads no symbol in full.
            const Entry& e = entries_.at(name);
            const std::string& className = e.outline.className;
            if (!className.empty() && !e.outline.hasScripts && !ClassRegistry::instance().has(className))
                failAt(file.name, name, "class", "class \"" + className + "\" is not registered");
        }
}

const Symbol* Library::find(const std::string& name) const {
    auto it = entries_.find(name);
    return it == entries_.end() ? nullptr : &read(name, it->second);
}

const Symbol& Library::get(const std::string& name) const {
    const Symbol* s = find(name);
    if (!s) throw LibraryError("the library has no symbol \"" + name + "\"");
    return *s;
}

const Symbol* Library::findByClass(const std::string& className) const {
    auto it = byClass_.find(className);
    return it == byClass_.end() ? nullptr : find(it->second);
}

bool Library::hasPicture(const std::string& name) const {
    auto it = entries_.find(name);
    // Answered from the outline, so even a picture that would fail to read counts.
    return it != entries_.end() && it->second.outline.bitmap;
}

std::vector<std::string> Library::symbolNames() const {
    std::vector<std::string> out;
    // The map gives the names sorted, not in load order.
    for (auto& [n, e] : entries_) out.push_back(n);
    return out;
}

std::shared_ptr<DisplayObject> Library::instantiate(const Symbol& symbol) const {
    // The order of the cases decides: a bitmap wins over its class, a registered class wins over
    // scripts, and an unregistered class is an error unless the symbol has scripts. A symbol with
    // no class at all ends as a plain clip.
    if (symbol.bitmap) return std::make_shared<Bitmap>(bitmapData(symbol.name));
    if (!symbol.className.empty() && ClassRegistry::instance().has(symbol.className))
        return ClassRegistry::instance().construct(symbol.className);
    if (!symbol.className.empty() && !symbol.hasScripts)
        failAt(symbol.file, symbol.name, "class", "class \"" + symbol.className + "\" is not registered");
    // A symbol whose behaviour is all in its scripts keeps its class name without C++ code.
    auto clip = std::make_shared<MovieClip>(&symbol);
    clip->setClassName(symbol.className);
    return clip;
}

std::shared_ptr<DisplayObject> Library::create(const std::string& name) const {
    auto obj = instantiate(get(name));
    runPendingFrameScripts(*obj);
    return obj;
}

std::shared_ptr<BitmapData> Library::bitmapData(const std::string& name) const {
    auto it = bitmaps_.find(name);
    // All callers get the same BitmapData, so a change to its pixels shows wherever it is used.
    if (it != bitmaps_.end()) return it->second;
    const Symbol& s = get(name);
    if (!s.bitmap) throw LibraryError(s.where() + ": is not a bitmap");
    // Drawn when first shown: start-up makes every item and stage picture, most of which no
    // screen shows in a run. The symbol is read now, so a broken one still fails here; the
    // picture keeps its own copy of the art, which outlives a library cleared meanwhile.
    auto bd = std::make_shared<BitmapData>(s.bitmapWidth, s.bitmapHeight, s.bitmapTransparent,
                                           s.bitmapTransparent ? 0x00FFFFFFu : 0xFF000000u,
                                           [art = s.art](BitmapData& picture) { rasterizeArt(picture, art, 1); });
    // Stored only after the checks above, so a failed request leaves nothing in the cache.
    bitmaps_[name] = bd;
    return bd;
}

}  // namespace rt
