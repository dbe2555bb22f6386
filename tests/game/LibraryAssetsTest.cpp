// The game's own library, read and checked in full. The game reads a symbol only when a screen
// first needs it, so a broken symbol of a screen the other tests never open would pass them;
// here every symbol of every file must read. (The classes the symbols name are checked at each
// start of the application, which the runner's tests make.)
#include <gtest/gtest.h>

#include <string>

#include "display/Library.h"

TEST(LibraryAssets, EverySymbolOfEveryFileReads) {
    rt::Library& library = rt::Library::instance();
    library.clear();
    try {
        library.loadFolder(std::string(PIPORAKKA_APP_DIR) + "/assets/library");
        library.checkAll();
    } catch (const rt::LibraryError& e) {
        ADD_FAILURE() << e.what();
    }
    for (const std::string& name : library.symbolNames()) {
        const rt::Symbol* symbol = library.find(name);
        ASSERT_NE(symbol, nullptr) << name;
        for (const rt::Placement& p : symbol->children)
            EXPECT_TRUE(p.text || p.symbol) << name << ": child " << p.name << " is not resolved";
    }
    library.clear();
}
