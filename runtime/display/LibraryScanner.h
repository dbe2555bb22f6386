#pragma once
// A quick pass over a library file that finds its symbols without reading them: where each
// symbol's object stands in the text and the few fields the library must know before the
// symbol is first used (its class, whether it is a picture, whether it has frame scripts).
// Reading the symbols themselves (SymbolReader) is left to their first use, so start-up does
// not pay for the symbols of screens nobody has opened yet.
//
// The pass checks the file's outline: one object holding a "symbols" object of symbol
// objects, brackets that match, strings that end, no field twice in a symbol. (Names and
// classes twice are the library's to find, across its files.) What lies inside a symbol's
// object is checked when the symbol is read.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

struct ScannedSymbol {
    std::string name;
    std::size_t begin = 0, end = 0;  // the symbol's object in the file's text, braces included
    std::string className;           // its "class", empty when it has none
    bool bitmap = false;             // "bitmap": true
    bool hasScripts = false;         // it has a "scripts" field
};

// The symbols of one file, in the order they stand. Throws LibraryError naming the file (and
// the symbol and the field where one is concerned).
std::vector<ScannedSymbol> scanLibraryFile(const std::string& file, std::string_view text);

}  // namespace rt
