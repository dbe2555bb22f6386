// Icon bitmaps: the library names built from the tables, the rarity choice, pictures made
// once and shared, the start-up check for missing pictures, and the name cache.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/Main.h"
#include "core/Json.h"
#include "display/Library.h"
#include "lib/BitmapDataMaster.h"
#include "lib/Pro.h"
#include "storage/File.h"

namespace {

// A file that cannot be opened gives an empty string here, not an error.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test runs on the tables that Pro::_init reads, but chooses its own pictures and builds its
// own BitmapDataMaster as a local. That local goes before the fixture's Main, whose address it was
// given.
class BitmapDataMasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The library is one instance for the whole process, so it is emptied before and after
        // each test; otherwise symbols left by one test could hide a missing picture in the next.
        rt::Library::instance().clear();
        main.pro = std::make_shared<Pro>(&main);
        main.pro->_init();
    }
    void TearDown() override { rt::Library::instance().clear(); }

    // The shipped library (the pictures of the stages' items and cards stand with their
    // stages), less any symbol named here. Its files are resolved together, as the game
    // loads them, since a symbol may place one of another file.
    void loadIcons(const std::vector<std::string>& without = {}) {
        std::filesystem::path folder = rt::File::applicationDirectory().resolvePath("assets/library").path();
        // The merged document starts with an empty symbol table so that each file's symbols have
        // something to be merged into.
        rt::Json all = {{"symbols", rt::Json::object()}};
        for (auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() != ".json") continue;
            rt::Json doc = rt::Json::parse(fileText(entry.path()));
            // The names are removed from each file before merging, so it does not matter which
            // file holds them.
            for (auto& name : without) doc["symbols"].erase(name);
            all["symbols"].update(doc["symbols"]);
        }
        rt::Library::instance().loadText("library.json", all.dump());
    }
    static BitmapDataMaster::Picture library(const std::string& name) {
        return rt::Library::instance().bitmapData(name);
    }

    Main main{Main::Bare{}};
};

// EXPECT_EQ compares the handles here, not the pixels: the master has to hand out the very object
// the library holds.
TEST_F(BitmapDataMasterTest, PicturesComeFromTheNamesTheTablesGive) {
    loadIcons();
    BitmapDataMaster bdm(&main);
    bdm._init();
    const Pro& pro = *main.pro;
    EXPECT_EQ(bdm.getItemIcon(pro.getItemNo("SWITCH")), library("IMG_ICON_SWITCH"));
    EXPECT_EQ(bdm.getItemIcon(pro.getItemNo("ESACASE")), library("IMG_ICON_ESACASE"));
    EXPECT_EQ(bdm.getStageIcon(0), library("IMG_StageIcon0"));
    EXPECT_EQ(bdm.getStageIcon(30), library("IMG_StageIcon30"));
    EXPECT_EQ(bdm.getTweetIcon(), library("IMG_Tweet"));
    // Card names count from one in both parts: stage 0, card 0 is 1_1 and stage 1, card 2 is 2_3.
    // Stage icons above keep the number as it is.
    EXPECT_EQ(bdm.getDataIcon(0, 0), library("IMG_ZUKAN_1_1"));
    EXPECT_EQ(bdm.getDataIcon(1, 2), library("IMG_ZUKAN_2_3"));
    // Both ends are tried just outside the range: -1 and the item count itself. For the stage
    // icons 30 is the last valid number, so 31 gives null.
    for (int n : {-1, pro.ITEM_NUM()}) EXPECT_EQ(bdm.getItemIcon(n), nullptr) << n;
    for (int n : {-1, 31}) EXPECT_EQ(bdm.getStageIcon(n), nullptr) << n;
    EXPECT_EQ(bdm.getDataIcon(-1, 0), nullptr);
    EXPECT_EQ(bdm.getDataIcon(0, -1), nullptr);
    EXPECT_EQ(bdm.getDataIcon(31, 0), nullptr);
}

// Rarities 1, 2 and 3 take the suffixes 0, 1 and 2, one less than the value. Values outside that
// range, such as 0, 4 and -1, fall back to suffix 0.
TEST_F(BitmapDataMasterTest, RarityPicksItsPictureAndAnyOtherValueTheFirst) {
    loadIcons();
    BitmapDataMaster bdm(&main);
    bdm._init();
    struct Case { int rare; const char* suffix; };
    for (Case c : {Case{1, "0"}, {2, "1"}, {3, "2"}, {0, "0"}, {4, "0"}, {-1, "0"}}) {
        EXPECT_EQ(bdm.getDataIconWaku(c.rare), library(std::string("IMG_DataIconWaku") + c.suffix)) << c.rare;
        EXPECT_EQ(bdm.getDataIconNone(c.rare), library(std::string("IMG_DataIconNone") + c.suffix)) << c.rare;
    }
    // The loop alone would also pass if all rarities led to one and the same picture, so distinct
    // objects are checked as well.
    EXPECT_NE(bdm.getDataIconWaku(1), bdm.getDataIconWaku(2));
    EXPECT_NE(bdm.getDataIconNone(2), bdm.getDataIconNone(3));
}

TEST_F(BitmapDataMasterTest, ACardPictureIsMadeOnFirstUseFromItsOneBasedName) {
    // Stage 12 has no cards in the shipped tables; the name rule alone decides the picture.
    rt::Library::instance().loadText("cards.json", R"({"symbols": {
        "IMG_ZUKAN_13_3": {"bitmap": true, "w": 4, "h": 4}}})");
    // _init() is left out on purpose: with only this one symbol loaded its check for missing
    // pictures would throw. The picture must therefore come from the call to getDataIcon itself.
    BitmapDataMaster bdm(&main);
    EXPECT_EQ(BitmapDataMaster::dataIconName(12, 2), "IMG_ZUKAN_13_3");
    auto first = bdm.getDataIcon(12, 2);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, library("IMG_ZUKAN_13_3"));
    EXPECT_EQ(bdm.getDataIcon(12, 2), first);
}

TEST_F(BitmapDataMasterTest, AMissingPictureStopsStartUpNamingItsTableRow) {
    struct Case { std::string missing, message; };
    for (const Case& c : {Case{"IMG_ICON_ESACASE", "ItemTable row 1 (line 2), item \"ESACASE\""},
                          {"IMG_StageIcon17", "StageCustomTable row 17"},
                          {"IMG_Tweet", "IMG_Tweet"},
                          {"IMG_DataIconWaku2", "rarity 3"},
                          {"IMG_ZUKAN_2_3", "CollectionTable row 6 (line 7)"}}) {
        // Loading adds to what is there, so without this the picture removed for this case would
        // remain from the case before.
        rt::Library::instance().clear();
        loadIcons({c.missing});
        BitmapDataMaster bdm(&main);
        try {
            bdm._init();
            ADD_FAILURE() << c.missing << ": accepted";
        } catch (const Pro::TableError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
            EXPECT_NE(what.find("\"" + c.missing + "\""), std::string::npos) << what;
        }
    }
}

TEST_F(BitmapDataMasterTest, AnEmptyCardRowNeedsNoPicture) {
    Pro::Texts texts = Pro::readTables(rt::File::applicationDirectory());
    // The first '\r' ends row 0. Doubling it puts an empty row behind it, which becomes card 1 and
    // pushes the later cards down by one; the assertion below confirms this by its stage number of
    // -1.
    texts.collectionTable.insert(texts.collectionTable.find('\r'), "\r");
    main.pro->parseTables(texts);
    ASSERT_EQ(main.pro->getCollectionStageNo(1), -1);
    loadIcons();
    BitmapDataMaster bdm(&main);
    EXPECT_NO_THROW(bdm._init());
}

TEST_F(BitmapDataMasterTest, TheNameCacheKeepsTheMostRecentAndDisposesOnlyItsOwnCopies) {
    loadIcons();
    BitmapDataMaster bdm(&main);
    bdm._init();
    EXPECT_EQ(bdm.getBitmapData("IMG_NoSuchPicture"), nullptr);
    std::vector<BitmapDataMaster::Picture> got;
    // The unknown name above took no place in the cache, so this loop fills it exactly, with
    // IMG_StageIcon0 as the oldest entry. Keeping the handles in got lets the test ask for
    // disposed() after an entry has been dropped.
    for (int n = 0; n < BitmapDataMaster::CACHE_BD_NUM; ++n) got.push_back(bdm.getBitmapData("IMG_StageIcon" + std::to_string(n)));
    // The cache holds a copy of its own: another object than the shared stage icon, with the same
    // pixel. That is why dropping an entry may dispose it without harming the icon.
    EXPECT_NE(got[0], bdm.getStageIcon(0));
    EXPECT_EQ(got[0]->getPixel32(120, 120), bdm.getStageIcon(0)->getPixel32(120, 120));
    EXPECT_EQ(bdm.getBitmapData("IMG_StageIcon0"), got[0]);  // now the most recent
    bdm.getBitmapData("IMG_Tweet");                          // the 32nd drops IMG_StageIcon1
    EXPECT_TRUE(got[1]->disposed());
    EXPECT_FALSE(got[0]->disposed());
    EXPECT_FALSE(bdm.getStageIcon(1)->disposed());
    // The dropped name is made anew. As got[1] still holds the old object, the new one cannot have
    // the same address by chance.
    EXPECT_NE(bdm.getBitmapData("IMG_StageIcon1"), got[1]);
}

}  // namespace
