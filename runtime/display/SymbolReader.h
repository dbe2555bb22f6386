#pragma once
// Reads one library symbol from its JSON object, checking every field: a wrong type, a number
// out of bounds, a field no such object has, a frame range or label outside the symbol, or a
// frame script op that cannot run as written (assets/SCRIPTS.md) is a LibraryError naming the
// file, the symbol and the field.
#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "display/Symbol.h"

namespace rt {

// Line and column (counted from 1, columns in characters) of a byte offset in a text.
struct TextPosition {
    int line = 1, column = 1;
};
TextPosition textPosition(std::string_view text, std::size_t offset);

// Throws the LibraryError "file: symbol S: field F: what" (parts left empty are left out).
[[noreturn]] void failAt(const std::string& file, const std::string& symbol, const std::string& field,
                         const std::string& what);

// The JSON of one symbol: the bytes [begin, end) of its file's text. A syntax error names the
// line and column in the file; a key twice in one object is an error too.
nlohmann::json parseSymbolText(const std::string& file, const std::string& symbol, std::string_view fileText,
                               std::size_t begin, std::size_t end);

// The symbol's own fields. Its children's symbols are not looked up here (Placement::symbol
// stays null): the library resolves them, then calls checkSymbolScripts.
std::unique_ptr<Symbol> readSymbol(const std::string& file, const std::string& name, const nlohmann::json& object);

// Checks what the frame scripts name (instance paths, labels, frames) once every child of the
// symbol, at every depth, is resolved.
void checkSymbolScripts(const Symbol& symbol);

}  // namespace rt
