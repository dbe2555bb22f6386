// Save state: the first-run values, the opening rule, the one-way flags and bounded values,
// out-of-range answers, and what survives a restart through the real store (SQLite files in
// a temporary folder), including saves made with fewer stages or cards than the tables.
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Main.h"
#include "ServiceTestSupport.h"
#include "app/StatusManager.h"
#include "TestSupport.h"
#include "device/Capabilities.h"
#include "device/NativeApplication.h"
#include "lib/Pro.h"
#include "storage/File.h"
#include "system/MySqlLite.h"

namespace {

using rt::Value;

// Runs the save-state singleton against real store files and checks what it answers before and
// after a simulated restart. The fixture reads the master tables, points storage at temporary
// folders and starts the services; its helpers forget the singletons and start again on kept or
// emptied files. A change stays pending until play_loop, a suspend or an exit writes it, so tests
// flush before they restart. The pointer stm has to be renewed whenever the singleton is
// forgotten.
Value intVector(std::vector<int> items) {
    std::vector<Value> v(items.begin(), items.end());
    return Value::makeVector(rt::VectorElem::Int, std::move(v));
}

class StatusManagerTest : public rt::test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        resetServices();
        main = std::make_shared<Main>(Main::Bare{});
        player->setDocument(main);
        main->pro = std::make_shared<Pro>(main.get());
        main->pro->_init();  // the shipped tables, from the application folder
        // The database files (and the master file the desktop profile creates) go to folders of the test.
        rt::File::setStorageFolder(storage.path());
        // Has to follow the reading of the tables above, which come from the real application
        // folder; the temporary one does not hold them.
        rt::File::setAppFolder(app.path());
        rt::File::setFaults({.freeSpace = 1'000'000'000});
        // Comes last, because starting needs both the tables and the redirected folders.
        stm = start();
    }
    void TearDown() override {
        // The services are forgotten while main still exists, and main goes before the player is
        // torn down.
        resetServices();
        main.reset();
        PlayerTest::TearDown();
    }
    // These singletons and settings outlive a single test, so they are cleared both before and
    // after one.
    static void resetServices() {
        StatusManager::forgetInstance();
        MySqlLite::forgetAll();
        rt::File::resetSettings();
        rt::Capabilities::reset();
        rt::NativeApplication::reset();
    }

    // The app's start: its own store first (it names the database files), then the save state.
    StatusManager* start() {
        MySqlLite::getLocal("pomla2");
        // getInstance alone is not enough after a forget: _init has to run on the new instance
        // before it is used.
        StatusManager* s = StatusManager::getInstance();
        s->_init();
        return s;
    }
    // Ends the run without any further flush and starts again on the same files.
    StatusManager* restart() {
        // Both are forgotten, so that the new run reads the files and not a store still held in
        // memory. Pointers taken earlier belong to the forgotten instance.
        StatusManager::forgetInstance();
        MySqlLite::forgetAll();
        return stm = start();
    }
    // A new install: the database files removed before the start.
    StatusManager* startOver() {
        // The stores are let go before their files are deleted. remove_all takes the folder itself
        // away as well, so it is created again for the next start.
        StatusManager::forgetInstance();
        MySqlLite::forgetAll();
        std::filesystem::remove_all(storage.path());
        std::filesystem::create_directories(storage.path());
        return stm = start();
    }
    // The saved store as another run would read it, before any save state touches it.
    std::shared_ptr<MySqlLite> freshStore() {
        // Leaves stm pointing at the forgotten instance. A test that goes on using it must first
        // take a new one.
        StatusManager::forgetInstance();
        MySqlLite::forgetAll();
        MySqlLite::getLocal("pomla2");
        return MySqlLite::getLocal(StatusManager::STORE_NAME);
    }
    // Collects the open stages among 0 to 30, so that one comparison catches both a missing stage
    // and an extra one.
    std::set<int> openStages() const {
        std::set<int> open;
        for (int n = 0; n < 31; ++n)
            if (stm->isStageRelease(n)) open.insert(n);
        return open;
    }

    testsupport::TempFolder storage, app;
    std::shared_ptr<Main> main;
    // Not owned: it points at the current singleton and is replaced by restart and startOver.
    StatusManager* stm = nullptr;
};

// Both ends are included: range(0, 4) holds five numbers. A from above to gives an empty set.
std::set<int> range(int from, int to) {
    std::set<int> s;
    for (int n = from; n <= to; ++n) s.insert(n);
    return s;
}

TEST_F(StatusManagerTest, AFreshInstallOpensTheFirstFiveAndIsSavedAtOnce) {
    // Nothing is pending right after the start, so the first-run values have already been written.
    EXPECT_FALSE(stm->isSavePending());
    for (int run = 0; run < 2; ++run) {
        // The first pass reads the instance made in SetUp, the second one read back from the
        // files. Equal answers show that the first-run values were stored.
        StatusManager* s = run == 0 ? stm : restart();
        for (int n = 0; n < 31; ++n) {
            EXPECT_EQ(s->isStageRelease(n), n < 5) << n;
            EXPECT_EQ(s->isStageReleaseAtTitleScene(n), n < 5) << n;
            EXPECT_FALSE(s->isStageClear(n)) << n;
            EXPECT_FALSE(s->isStageClearAtTitleScene(n)) << n;
            for (int h = 0; h < 3; ++h) EXPECT_FALSE(s->isStageHintReleased(n, h));
        }
        for (int c = 0; c < main->pro->COLLECTION_NUM(); ++c) {
            EXPECT_FALSE(s->isCollectionRelesed(c));
            EXPECT_FALSE(s->isCollectionHintReleased(c));
        }
        EXPECT_EQ(s->selectStageNo(), 0u);
        EXPECT_EQ(s->stageClearNum(), 0);
        EXPECT_FALSE(s->howToPlayFlg());
        EXPECT_FALSE(s->dataSceneInitFlg());
        EXPECT_FALSE(s->reviewDoneFlg());
        EXPECT_EQ(s->reviewYudoStat(), 0);
        EXPECT_EQ(s->ankeResult(), StatusManager::ANKE_RESULT_NONE);
        EXPECT_EQ(s->hiscore(), 0);
        EXPECT_FALSE(s->isReleasedDataScene());
    }
    auto store = freshStore();
    EXPECT_EQ(store->data.get("initFlg").toString(), "true");
    // One list per stage, as long as that stage has cards: four for stage 0 and none for stage 30.
    EXPECT_EQ(store->data.get("collectionReleaseFlgs").length(), 31u);
    EXPECT_EQ(store->data.get("collectionReleaseFlgs").at(0).length(), 4u);
    EXPECT_EQ(store->data.get("collectionReleaseFlgs").at(30).length(), 0u);
}

TEST_F(StatusManagerTest, TheOpeningRuleKeepsFiveOpenUnclearedAndTheBonusRunForLast) {
    struct Case {
        const char* what;
        std::set<int> open, cleared;
        // True when fewer than five open stages were uncleared. It does not promise that a stage
        // was opened: two cases below answer true with the open set unchanged.
        bool answer;
        std::set<int> openAfter;
    };
    // With 0 to 4 open and 0, 2, 4 cleared, two uncleared stages are open, so 5, 6 and 7 are added
    // to make five. With 6 open early and 0 to 4 cleared, only 6 counts, so 5, 7, 8 and 9 are
    // added. Stage 30 stays shut while 29 is uncleared, even though fewer than five are left.
    const std::vector<Case> cases = {
        {"fresh install", range(0, 4), {}, false, range(0, 4)},
        {"one clear", range(0, 4), {0}, true, range(0, 5)},
        {"three clears", range(0, 4), {0, 2, 4}, true, range(0, 7)},
        {"open ones skipped", [] { auto s = range(0, 4); s.insert(6); return s; }(), range(0, 4), true, range(0, 9)},
        {"bonus run waits for stage 29", range(0, 29), range(0, 28), true, range(0, 29)},
        {"bonus run after the other thirty", range(0, 29), range(0, 29), true, range(0, 30)},
        {"everything open", range(0, 30), range(0, 27), true, range(0, 30)},
    };
    for (const Case& c : cases) {
        startOver();
        for (int n : c.open) stm->saveStageReleaseData(n);
        for (int n : c.cleared) stm->saveStageClearData(n);
        // Writes the preparation out, so that a pending save afterwards can come only from the
        // rule itself.
        stm->play_loop();
        EXPECT_EQ(stm->checkStageNewRelease(), c.answer) << c.what;
        EXPECT_EQ(openStages(), c.openAfter) << c.what;
        EXPECT_EQ(stm->isSavePending(), c.answer) << c.what;  // a refusal writes nothing
    }
}

TEST_F(StatusManagerTest, ClearsAreCountedOnceAndTheRecordsScreenOpensAtThree) {
    stm->saveStageClearData(3);
    // A repeated clear of the same stage must not raise the count.
    stm->saveStageClearData(3);
    EXPECT_EQ(stm->stageClearNum(), 1);
    stm->saveStageClearData(0);
    EXPECT_FALSE(stm->isReleasedDataScene());
    // Stage 20 is not open on a fresh install, yet its clear is stored and counts as the third.
    stm->saveStageClearData(20);
    EXPECT_TRUE(stm->isReleasedDataScene());
    EXPECT_EQ(stm->stageClearNum(), 3);
    // restart does not flush, so the clears would be lost without this call.
    stm->play_loop();
    restart();
    EXPECT_TRUE(stm->isReleasedDataScene());
    EXPECT_EQ(stm->stageClearNum(), 3);
    EXPECT_TRUE(stm->isStageClear(20));
}

TEST_F(StatusManagerTest, OneWayFlagsStayTrueAndBoundedValuesRefuseOrClamp) {
    struct Flag {
        const char* name;
        std::function<void(bool)> set;
        std::function<bool()> get;
    };
    // The lambdas wrap overloads that share one name for setter and getter, and they read stm at
    // the time of the call.
    const std::vector<Flag> flags = {
        {"howToPlayFlg", [&](bool v) { stm->howToPlayFlg(v); }, [&] { return stm->howToPlayFlg(); }},
        {"dataSceneInitFlg", [&](bool v) { stm->dataSceneInitFlg(v); }, [&] { return stm->dataSceneInitFlg(); }},
        {"reviewDoneFlg", [&](bool v) { stm->reviewDoneFlg(v); }, [&] { return stm->reviewDoneFlg(); }},
    };
    for (const Flag& f : flags) {
        // False on an unset flag leaves it false; after true, a second false must be ignored.
        f.set(false);
        EXPECT_FALSE(f.get()) << f.name;
        f.set(true);
        f.set(false);
        EXPECT_TRUE(f.get()) << f.name;
    }
    stm->hiscore(120);
    // A negative score is not refused but stored as 0, replacing the 120. The negative
    // reviewYudoStat below is treated the same way.
    stm->hiscore(-5);
    EXPECT_EQ(stm->hiscore(), 0);
    stm->reviewYudoStat(2);
    stm->reviewYudoStat(-1);
    EXPECT_EQ(stm->reviewYudoStat(), 0);
    stm->ankeResult(StatusManager::ANKE_RESULT_GOOD);
    // Here values outside the range are refused and the old answer stays. ANKE_RESULT_NONE is
    // accepted again, so this value is not one-way.
    stm->ankeResult(3);
    stm->ankeResult(-2);
    EXPECT_EQ(stm->ankeResult(), StatusManager::ANKE_RESULT_GOOD);
    stm->ankeResult(StatusManager::ANKE_RESULT_NONE);
    EXPECT_EQ(stm->ankeResult(), StatusManager::ANKE_RESULT_NONE);
}

TEST_F(StatusManagerTest, OutOfRangeNumbersAnswerFalseAndChangeNothing) {
    // Begins with nothing pending, so the check near the end can show that the refused calls
    // marked no change.
    stm->play_loop();
    const int cards = main->pro->COLLECTION_NUM();
    // The nearest numbers outside the stages 0 to 30. The pairs for hints (0 to 2) and cards are
    // chosen in the same way.
    for (int n : {-1, 31}) {
        EXPECT_FALSE(stm->isStageClear(n)) << n;
        EXPECT_FALSE(stm->isStageRelease(n)) << n;
        EXPECT_FALSE(stm->isStageClearAtTitleScene(n)) << n;
        EXPECT_FALSE(stm->isStageReleaseAtTitleScene(n)) << n;
        EXPECT_FALSE(stm->saveStageClearData(n)) << n;
        EXPECT_FALSE(stm->saveStageClearAtTitleScene(n)) << n;
        EXPECT_FALSE(stm->saveStageReleaseAtTitleScene(n)) << n;
        EXPECT_FALSE(stm->saveStageReleaseData(n)) << n;
        EXPECT_FALSE(stm->releaseStageHint(n, 0)) << n;
    }
    for (int h : {-1, 3}) {
        EXPECT_FALSE(stm->releaseStageHint(0, h)) << h;
        EXPECT_FALSE(stm->isStageHintReleased(0, h)) << h;
    }
    for (int c : {-1, cards}) {
        // The card saves are judged by reading the flag back, not by an answer.
        stm->saveCollection(c);
        stm->saveCollectionHint(c);
        EXPECT_FALSE(stm->isCollectionRelesed(c)) << c;
        EXPECT_FALSE(stm->isCollectionHintReleased(c)) << c;
    }
    stm->saveStageCollection(-1, 0);
    stm->saveStageCollection(0, -1);
    // Stage 30 has no cards, so even position 0 is out of range; stage 0 has four, so position 4
    // is the first beyond them.
    EXPECT_FALSE(stm->isStageCollectionRelesed(30, 0));
    EXPECT_FALSE(stm->isStageCollectionRelesed(0, 4));
    EXPECT_FALSE(stm->isSavePending());
    EXPECT_EQ(stm->stageClearNum(), 0);
    for (int h = 0; h < 3; ++h) EXPECT_FALSE(stm->isStageHintReleased(0, h));
}

TEST_F(StatusManagerTest, FlagsListsAndValuesSurviveARestart) {
    const Pro& pro = *main->pro;
    // Cards have one number across the stages. This one is saved by number and later read back by
    // stage and position, which also tests the mapping between the two.
    int card = pro.getCollectionNo(1, 2);
    stm->saveStageClearData(1);
    stm->saveStageClearAtTitleScene(1);
    stm->saveStageReleaseAtTitleScene(5);
    // One clear leaves four of the five open stages uncleared, so exactly stage 5 opens and 6
    // stays shut.
    stm->checkStageNewRelease();
    stm->releaseStageHint(2, 1);
    stm->saveCollection(card);
    // The other way round from the card above: saved by stage and position, read back by number.
    stm->saveStageCollectionHint(0, 3);
    stm->selectStageNo(5);
    stm->dataSceneInitFlg(true);
    stm->reviewYudoStat(2);
    stm->ankeResult(StatusManager::ANKE_RESULT_BAD);
    stm->hiscore(4321);
    stm->play_loop();
    EXPECT_FALSE(stm->isSavePending());

    restart();
    EXPECT_TRUE(stm->isStageClear(1));
    EXPECT_TRUE(stm->isStageClearAtTitleScene(1));
    EXPECT_TRUE(stm->isStageReleaseAtTitleScene(5));
    EXPECT_TRUE(stm->isStageRelease(5));
    EXPECT_FALSE(stm->isStageRelease(6));
    EXPECT_TRUE(stm->isStageHintReleased(2, 1));
    EXPECT_FALSE(stm->isStageHintReleased(2, 0));
    EXPECT_TRUE(stm->isCollectionRelesed(card));
    EXPECT_TRUE(stm->isStageCollectionRelesed(1, 2));
    EXPECT_FALSE(stm->isCollectionRelesed(pro.getCollectionNo(1, 1)));
    EXPECT_TRUE(stm->isCollectionHintReleased(pro.getCollectionNo(0, 3)));
    EXPECT_EQ(stm->selectStageNo(), 5u);
    EXPECT_EQ(stm->stageClearNum(), 1);
    EXPECT_TRUE(stm->dataSceneInitFlg());
    // A flag saved as false comes back false: the tutorial shows again.
    EXPECT_FALSE(stm->howToPlayFlg());
    EXPECT_FALSE(stm->reviewDoneFlg());
    EXPECT_FALSE(stm->isReleasedDataScene());
    EXPECT_EQ(stm->reviewYudoStat(), 2);
    EXPECT_EQ(stm->ankeResult(), StatusManager::ANKE_RESULT_BAD);
    EXPECT_EQ(stm->hiscore(), 4321);
    // Loading and reading saved values must not mark a new change.
    EXPECT_FALSE(stm->isSavePending());
}

TEST_F(StatusManagerTest, ChangesReachTheDatabaseAtTheNextFrameAtSuspendOrAtExit) {
    struct Case {
        const char* what;
        std::function<void()> after;
        bool kept;
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}, false},
        {"next frame", [&] { stm->play_loop(); }, true},
        {"suspend", [&] { rt::NativeApplication::instance().postDeactivate(); ticks(1); }, true},
        {"exit", [&] { rt::NativeApplication::instance().postExiting(); ticks(1); }, true},
    };
    for (const Case& c : cases) {
        // New files per case, since a clear of stage 7 kept by an earlier case would make a later
        // one pass.
        startOver();
        stm->saveStageClearData(7);
        c.after();
        EXPECT_EQ(restart()->isStageClear(7), c.kept) << c.what;
    }
}

TEST_F(StatusManagerTest, ASaveWithShorterListsIsBroughtUpToTheTables) {
    auto store = freshStore();
    // Two entries where the tables have 31 stages. The lists below are cut short in the same way,
    // the nested ones also within a stage.
    store->data.set("stageClearFlgs", intVector({1, 1}));
    store->data.set("stageReleaseFlgs", intVector({1, 1, 1}));
    store->data.set("stageReleaseTitleDispFlgs", intVector({1}));
    Value cards = Value::makeVector(rt::VectorElem::Int, {intVector({1}), intVector({0})}, true);
    store->data.set("collectionReleaseFlgs", cards);
    store->data.set("stageHintReleaseFlg",
                    Value::makeVector(rt::VectorElem::Int, {intVector({0}), intVector({1, 0, 0})}, true));
    // Past the last stage number, 30, and stored as text.
    store->data.set("_selectStageNo", Value("40"));
    // Written before the save state starts, so that its _init meets the shortened lists.
    store->flush();
    // freshStore forgot the instance from SetUp, so a new one is taken before stm is used again.
    stm = StatusManager::getInstance();
    stm->_init();

    EXPECT_TRUE(stm->isStageClear(1));
    EXPECT_FALSE(stm->isStageClear(2));
    // The three stored entries stay, positions 3 and 4 are filled with open, and those from 5 on
    // with closed.
    EXPECT_EQ(openStages(), range(0, 4));  // the padding takes each position's first-run value
    EXPECT_TRUE(stm->isStageReleaseAtTitleScene(4));
    EXPECT_TRUE(stm->isStageCollectionRelesed(0, 0));
    EXPECT_TRUE(stm->isStageHintReleased(1, 0));
    EXPECT_EQ(stm->selectStageNo(), 0u);  // beyond the stages: the first-run value

    // These writes go to positions the stored lists did not have, such as 25 in a list of two.
    // They hold only if the lists were really lengthened, and the restart below shows that the
    // longer lists are saved.
    EXPECT_TRUE(stm->saveStageClearData(25));
    EXPECT_TRUE(stm->releaseStageHint(30, 2));
    stm->saveStageCollection(1, 2);
    stm->saveCollection(main->pro->getCollectionNo(0, 3));
    stm->play_loop();
    restart();
    EXPECT_TRUE(stm->isStageClear(25));
    EXPECT_TRUE(stm->isStageHintReleased(30, 2));
    EXPECT_TRUE(stm->isStageCollectionRelesed(1, 2));
    EXPECT_FALSE(stm->isStageCollectionRelesed(1, 1));
    EXPECT_TRUE(stm->isStageCollectionRelesed(0, 3));
    // The card stored in the short list is still there after the lengthened list was written and
    // read back.
    EXPECT_TRUE(stm->isStageCollectionRelesed(0, 0));
}

}  // namespace
