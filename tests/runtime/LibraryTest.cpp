/*
 * Feeds small JSON libraries to the Library and checks the symbols and pictures it builds, or the
 * text of the LibraryError it throws. Text loaded directly reports faulty content at once, while
 * loadFolder takes only an outline of each file and leaves a symbol's content to its first use.
 * The Library is one shared instance, so the table tests clear it before each case. Messages are
 * checked by fragments naming the file, symbol and field, which leaves the rest of the wording
 * free.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ServiceTestSupport.h"
#include "TestSupport.h"
#include "display/BitmapData.h"
#include "display/Bitmap.h"
#include "display/ClassRegistry.h"
#include "display/MovieClip.h"
#include "display/TextField.h"

using namespace rt;

using LibraryLoad = test::PlayerTest;

namespace {

// The message of the LibraryError that `load` throws; fails the test when none comes.
template <class Load>
std::string errorOf(Load&& load) {
    // Only LibraryError is caught. An exception of another type leaves this function and fails the
    // test that called it.
    try {
        load();
    } catch (const LibraryError& e) {
        return e.what();
    }
    // ADD_FAILURE does not stop the test, so the remaining rows of a table still run. The empty
    // string returned next contains none of the expected fragments.
    ADD_FAILURE() << "no error";
    return "";
}

// The fragments may stand in any order, and each missing one is reported separately together with
// the full message.
void expectNames(const std::string& msg, std::initializer_list<std::string> parts) {
    for (const std::string& part : parts) EXPECT_NE(msg.find(part), std::string::npos) << part << " in: " << msg;
}

// The temporary stream is closed at the end of the statement, so the file is complete before a
// load reads it. An existing file is replaced, and binary mode keeps the line breaks as given.
void write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

}  // namespace

TEST_F(LibraryLoad, EachKindOfBadAssetIsAClearError) {
    // Several rows are valid JSON that breaks a rule of the format: a child's frames [2, 5] and a
    // label at 4 both run past a symbol of 3 frames, and A places B, which places A again. 1e400
    // is too large for a double, whose limit is about 1.8e308, so the message has to quote the
    // number's text.
    struct Case { const char* json; std::vector<const char*> mustName; } cases[] = {
        {R"({ "symbols": { "A": { "frames": 2 } )", {"bad.json", "malformed JSON"}},
        {R"({ "symbols": { "A": {}, "A": {} } })", {"bad.json", "duplicate", "A"}},
        {R"({ "symbols": { "A": { "children": [ { "name": "x", "symbol": "Nope" } ] } } })", {"bad.json", "symbol A", "children.x", "Nope"}},
        {R"({ "symbols": { "A": { "frames": 3, "children": [ { "name": "x", "symbol": "A2", "frames": [2, 5] } ] }, "A2": {} } })", {"symbol A", "children.x", "frames", "[2, 5]"}},
        {R"({ "symbols": { "A": { "frames": 3, "labels": { "FRAME_X": 4 } } } })", {"symbol A", "labels.FRAME_X"}},
        {R"({ "symbols": { "A": { "frames": "two" } } })", {"symbol A", "frames"}},
        {R"({ "symbols": { "A": { "art": [ { "shape": "star" } ] } } })", {"symbol A", "art[0]", "star"}},
        {R"({ "symbols": { "A": { "art": [ { "shape": "rect", "fill": "red" } ] } } })", {"symbol A", "fill", "red"}},
        {R"({ "symbols": { "A": { "children": [ { "name": "x", "symbol": "B" }, { "name": "x", "symbol": "B" } ] }, "B": {} } })", {"symbol A", "children.x", "duplicate"}},
        {R"({ "symbols": { "A": { "children": [ { "name": "b", "symbol": "B" } ] }, "B": { "children": [ { "name": "a", "symbol": "A" } ] } } })", {"contains itself"}},
        {R"({ "symbols": { "A": { "bitmap": true } } })", {"symbol A", "bitmap"}},
        {R"({ "things": [] })", {"bad.json", "symbols"}},
        {R"({ "symbols": { "A": { "art": [ { "shape": "rect", "w": 1e400 } ] } } })", {"bad.json", "1e400"}},
    };
    for (auto& c : cases) {
        // Every row defines a symbol A. Without the clear, a symbol left by an earlier row could
        // cause a duplicate-name error in place of the expected one.
        Library::instance().clear();
        try {
            Library::instance().loadText("bad.json", c.json);
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const LibraryError& e) {
            std::string msg = e.what();
            for (const char* part : c.mustName) EXPECT_NE(msg.find(part), std::string::npos) << msg;
        }
    }
    Library::instance().clear();
    // An unregistered class does not stop the load; checkClasses is the separate step that reports
    // it.
    load(R"({ "symbols": { "A": { "class": "no.Such" } } })");
    try {
        Library::instance().checkClasses();
        ADD_FAILURE() << "unregistered class passed";
    } catch (const LibraryError& e) {
        EXPECT_NE(std::string(e.what()).find("no.Such"), std::string::npos);
    }
    // An unknown symbol name throws instead of giving a null pointer.
    EXPECT_THROW(Library::instance().create("Missing"), LibraryError);
}

// Numbers that would hang the renderer or ask for gigabytes stop the load, naming where.
TEST_F(LibraryLoad, NumbersOutOfBoundsAreLoadErrors) {
    // Two rows are chosen to look harmless when cut to 32 bits: 8589934593 is 2^33 + 1 and would
    // become 1, and 4294967298 is 2^32 + 2 and would become 2, a valid label in 3 frames. They
    // pass only if the range is checked before narrowing. The picture of 100000 by 100000 would
    // need 10^10 pixels, or 40 GB at 32 bits each.
    struct Case { const char* symbol; const char* field; } cases[] = {
        {R"({ "art": [ { "shape": "text", "text": "a", "size": 1e300 } ] })", "art[0].size"},
        {R"({ "art": [ { "shape": "rect", "w": 4, "h": 1e30 } ] })", "art[0].h"},
        {R"({ "art": [ { "shape": "polygon", "points": [[0, 0], [1e9, 0], [0, 5]] } ] })", "art[0].points"},
        {R"({ "children": [ { "name": "b", "symbol": "B", "scaleX": -1e6 } ] })", "children.b.scaleX"},
        {R"({ "children": [ { "name": "b", "symbol": "B", "scaleY": 1e9 } ] })", "children.b.scaleY"},
        {R"({ "frames": 2, "children": [ { "name": "b", "symbol": "B", "tween": [ { "frame": 1, "y": -1e12 } ] } ] })", "children.b.tween.y"},
        {R"({ "frames": 8589934593 })", "frames"},
        {R"({ "frames": 3, "labels": { "FRAME_X": 4294967298 } })", "labels.FRAME_X"},
        {R"({ "bitmap": true, "w": 100000, "h": 100000 })", "w"},
    };
    for (auto& c : cases) {
        Library::instance().clear();
        // Each row holds only the body of A. The wrapper supplies an empty B, so rows that place a
        // child fail on their number and not on an unknown symbol.
        std::string json = std::string(R"({ "symbols": { "B": {}, "A": )") + c.symbol + " } }";
        try {
            Library::instance().loadText("big.json", json);
            ADD_FAILURE() << "no error for " << c.symbol;
        } catch (const LibraryError& e) {
            std::string msg = e.what();
            // The "field " prefix gives short names meaning: a bare "w" could match a letter
            // anywhere in the message.
            for (const std::string& part : {std::string("big.json"), std::string("symbol A"), std::string("field ") + c.field})
                EXPECT_NE(msg.find(part), std::string::npos) << msg;
        }
    }
}

TEST_F(LibraryLoad, ClassBackedSymbolHasItsChildrenWhenTheConstructorBodyRuns) {
    load(R"({ "symbols": {
      "Hero": { "class": "test.Hero", "frames": 2,
        "children": [ { "name": "face", "symbol": "Face", "x": 5 },
                      { "name": "label", "text": { "text": "はい", "size": 24, "width": 80 } },
                      { "name": "pic", "symbol": "IMG_Dot", "x": 3 } ] },
      "Face": { "frames": 3 },
      "IMG_Dot": { "bitmap": true, "w": 4, "h": 4, "art": [ { "shape": "rect", "x": 0, "y": 0, "w": 4, "h": 4, "fill": "#ff0000" } ] } } })");
    struct Hero : MovieClip {
        bool sawFace = false;
        // The lookup runs in the derived constructor's body, after the MovieClip base has been
        // built from the class name. It finds "face" only if the base constructor already places
        // the children; placing them after the factory returns would be too late.
        Hero() : MovieClip(std::string("test.Hero")) { sawFace = part<MovieClip>("face") != nullptr; }
    };
    // The name registered here must equal the symbol's "class" value, since that string is what
    // links create("Hero") to this factory.
    ClassRegistry::instance().add<Hero>("test.Hero", [](const ClassRegistry::Args&) { return std::make_shared<Hero>(); });
    auto hero = std::dynamic_pointer_cast<Hero>(Library::instance().create("Hero"));
    // A failed cast stops the test here, because every check below dereferences the pointer.
    ASSERT_TRUE(hero);
    EXPECT_TRUE(hero->sawFace);
    EXPECT_TRUE(ClassRegistry::instance().isInstance(*hero, "test.Hero"));
    EXPECT_FALSE(ClassRegistry::instance().isInstance(*hero->part<MovieClip>("face"), "test.Hero"));
    EXPECT_EQ(hero->totalFrames(), 2);
    EXPECT_EQ(hero->part<MovieClip>("face")->x(), 5);
    EXPECT_EQ(hero->part<TextField>("label")->text(), "はい");
    auto* pic = hero->part<Bitmap>("pic");
    ASSERT_NE(pic, nullptr);
    // Pixels read as 0xAARRGGBB, so "#ff0000" without an alpha comes out opaque, as FF FF 00 00.
    // The point (1, 1) lies inside the 4 by 4 rectangle.
    EXPECT_EQ(pic->bitmapData()->getPixel32(1, 1), 0xFFFF0000u);
    // One picture is shared by every instance.
    EXPECT_EQ(pic->bitmapData(), Library::instance().bitmapData("IMG_Dot"));
}

// A misspelt key would otherwise be ignored: a "script" that never runs, a "tweens" that never
// moves. Every kind of object names the field it does not have.
TEST_F(LibraryLoad, AFieldNoSuchObjectHasIsAnError) {
    // The misspellings, such as "alpah", are the test data and must stay. The last row uses a real
    // field in the wrong place: "w" belongs to library pictures, and this symbol is not marked as
    // a bitmap. `kind` checks that the message also says which sort of object rejected the field.
    struct Case { const char* symbol; const char* field; const char* kind; } cases[] = {
        {R"({ "frames": 2, "script": { "1": [ { "op": "stop" } ] } })", "field script", "a symbol"},
        {R"({ "art": [ { "shape": "rect", "w": 4, "h": 4, "colour": "#fff" } ] })", "field art[0].colour", "an art item"},
        {R"({ "frames": 3, "children": [ { "name": "b", "symbol": "B", "tweens": [ { "frame": 1, "x": 4 } ] } ] })", "field children.b.tweens", "a placed child"},
        {R"({ "frames": 3, "children": [ { "name": "b", "symbol": "B", "tween": [ { "frame": 1, "alpah": 0 } ] } ] })", "field children.b.tween.alpah", "a keyframe"},
        {R"({ "children": [ { "name": "t", "text": { "text": "a", "colour": "#000" } } ] })", "field children.t.text.colour", "a text field"},
        {R"({ "w": 10, "h": 10, "art": [] })", "field w", "library pictures"},
    };
    for (auto& c : cases) {
        Library::instance().clear();
        std::string msg = errorOf([&] { Library::instance().loadText("bad.json", std::string(R"({ "symbols": { "B": { "frames": 3 }, "A": )") + c.symbol + " } }"); });
        expectNames(msg, {"bad.json", "symbol A", c.field, c.kind});
    }
}

// A folder's files are outlined at load; each symbol is read when first used, with everything
// it places. What the outline sees stops the load; a broken symbol stops each use of it, and
// the full check, and nothing else.
TEST_F(LibraryLoad, ASymbolIsReadAtItsFirstUseAndABrokenOneFailsEachTime) {
    testsupport::TempFolder folder;
    // Scene places Hero, which is defined in the other file, so a reference must resolve across
    // the whole folder and not just within one file.
    write(folder.path() / "a.json", R"({ "symbols": {
        "Scene": { "class": "test.Scene", "frames": 2, "children": [ { "name": "hero", "symbol": "Hero" } ] } } })");
    write(folder.path() / "b.json", R"({ "symbols": {
        "Hero": { "frames": 4, "labels": { "FRAME_RUN": 3 } },
        "Broken": { "children": [ { "name": "x", "symbol": "Hero", "alpah": 0.5 } ] },
        "IMG_Card": { "bitmap": true, "w": 2, "h": 2 } } })");
    auto& library = Library::instance();
    library.loadFolder(folder.path());
    // The outline knows the name of Broken, and whether a symbol is a picture, without reading its
    // children. That is why the misspelt field has not stopped the load.
    EXPECT_TRUE(library.has("Broken"));
    EXPECT_TRUE(library.hasPicture("IMG_Card"));
    EXPECT_FALSE(library.hasPicture("Hero"));
    const Symbol* scene = library.findByClass("test.Scene");
    ASSERT_NE(scene, nullptr);
    // Looking up Scene also reads what it places, so the child already points to Hero, with its
    // labels available.
    ASSERT_NE(scene->children[0].symbol, nullptr);
    EXPECT_EQ(scene->children[0].symbol->labelFrame("FRAME_RUN"), 3);
    // The second use must fail exactly like the first. A failed read that left a half-built symbol
    // behind would let the second create succeed.
    for (int use = 0; use < 2; ++use)
        expectNames(errorOf([&] { library.create("Broken"); }), {"b.json", "symbol Broken", "field children.x.alpah"});
    expectNames(errorOf([&] { library.checkAll(); }), {"b.json", "symbol Broken"});
    // Hero stays usable although Broken, which places it, has just failed several times.
    EXPECT_NE(library.find("Hero"), nullptr);

    // These faults must show in the outline alone: a file that ends too early, a name or class
    // already taken, and a "bitmap" that is no boolean. The duplicate rows clash with a.json and
    // b.json, which are still in the folder and are expected to be loaded before c.json.
    struct Case { const char* file; const char* text; std::initializer_list<std::string> mustName; } cases[] = {
        {"c.json", R"({ "symbols": { "Cut": { "frames": 2, "art": [ { "shape": "rect" )", {"c.json", "malformed JSON at line 1"}},
        {"c.json", R"({ "symbols": { "Hero": {} } })", {"c.json", "symbol Hero", "duplicate name", "already loaded from b.json"}},
        {"c.json", R"({ "symbols": { "Other": { "class": "test.Scene" } } })", {"c.json", "symbol Other", "field class", "already bound to symbol Scene"}},
        {"c.json", R"({ "symbols": { "Odd": { "bitmap": "yes" } } })", {"c.json", "symbol Odd", "field bitmap"}},
    };
    for (auto& c : cases) {
        // The folder is loaded again for every row, so symbols kept from the previous load would
        // clash with themselves.
        library.clear();
        write(folder.path() / c.file, c.text);
        expectNames(errorOf([&] { library.loadFolder(folder.path()); }), c.mustName);
    }
    // A syntax error inside a symbol is found when it is read, at its line in the file.
    library.clear();
    // The brackets balance, so the outline can step over the symbol despite the doubled comma.
    // That comma is on the file's fourth line but only the third line of the symbol, which shows
    // that the reported line counts from the start of the file.
    write(folder.path() / "c.json", "{ \"symbols\": {\n \"Late\": {\n  \"frames\": 2,\n  \"art\": [ { \"w\": 2,, } ] } } }");
    library.loadFolder(folder.path());
    expectNames(errorOf([&] { library.get("Late"); }), {"c.json", "symbol Late", "malformed JSON at line 4"});
}

// Library pictures are drawn when their pixels are first needed, from a copy of their art: the
// same pixels as drawn at once, and still right after the library that made them is gone.
TEST_F(LibraryLoad, APictureIsDrawnAtItsFirstUseFromItsOwnArt) {
    load(R"({ "symbols": { "IMG_Half": { "bitmap": true, "w": 4, "h": 2,
        "art": [ { "shape": "rect", "x": 0, "y": 0, "w": 2, "h": 2, "fill": "#00ff00" } ] } } })");
    // This pointer keeps the picture alive after the library is cleared. No pixel has been read
    // yet, so the drawing is still to come.
    auto picture = Library::instance().bitmapData("IMG_Half");
    const std::uint64_t version = picture->version();
    Library::instance().clear();
    // The first pixel read draws the picture. The rectangle covers x 0 and 1, so (0, 1) is opaque
    // green and (3, 1) stays fully transparent.
    EXPECT_EQ(picture->getPixel32(0, 1), 0xFF00FF00u);
    EXPECT_EQ(picture->getPixel32(3, 1), 0u);
    EXPECT_EQ(picture->version(), version) << "drawing it late is no change a renderer must redo";
}
