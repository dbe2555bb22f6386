#include <gtest/gtest.h>

#include "TestSupport.h"
#include "display/Bitmap.h"
#include "display/ClassRegistry.h"
#include "display/MovieClip.h"
#include "display/TextField.h"

using namespace rt;

using LibraryLoad = test::PlayerTest;

TEST_F(LibraryLoad, EachKindOfBadAssetIsAClearError) {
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
    load(R"({ "symbols": { "A": { "class": "no.Such" } } })");
    try {
        Library::instance().checkClasses();
        ADD_FAILURE() << "unregistered class passed";
    } catch (const LibraryError& e) {
        EXPECT_NE(std::string(e.what()).find("no.Such"), std::string::npos);
    }
    EXPECT_THROW(Library::instance().create("Missing"), LibraryError);
}

// Numbers that would hang the renderer or ask for gigabytes stop the load, naming where.
TEST_F(LibraryLoad, NumbersOutOfBoundsAreLoadErrors) {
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
        std::string json = std::string(R"({ "symbols": { "B": {}, "A": )") + c.symbol + " } }";
        try {
            Library::instance().loadText("big.json", json);
            ADD_FAILURE() << "no error for " << c.symbol;
        } catch (const LibraryError& e) {
            std::string msg = e.what();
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
        Hero() : MovieClip(std::string("test.Hero")) { sawFace = part<MovieClip>("face") != nullptr; }
    };
    ClassRegistry::instance().add<Hero>("test.Hero", [](const ClassRegistry::Args&) { return std::make_shared<Hero>(); });
    auto hero = std::dynamic_pointer_cast<Hero>(Library::instance().create("Hero"));
    ASSERT_TRUE(hero);
    EXPECT_TRUE(hero->sawFace);
    EXPECT_TRUE(ClassRegistry::instance().isInstance(*hero, "test.Hero"));
    EXPECT_FALSE(ClassRegistry::instance().isInstance(*hero->part<MovieClip>("face"), "test.Hero"));
    EXPECT_EQ(hero->totalFrames(), 2);
    EXPECT_EQ(hero->part<MovieClip>("face")->x(), 5);
    EXPECT_EQ(hero->part<TextField>("label")->text(), "はい");
    auto* pic = hero->part<Bitmap>("pic");
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->bitmapData()->getPixel32(1, 1), 0xFFFF0000u);
    // One picture is shared by every instance.
    EXPECT_EQ(pic->bitmapData(), Library::instance().bitmapData("IMG_Dot"));
}
