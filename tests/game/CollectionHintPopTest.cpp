// The card-hint popup on the records screen: the stage line in select order, the cover until
// the hint is unlocked, the rewarded video (granted, ended without reward, none ready), the
// hint kept across a restart, a reward arriving after the screen is gone, and the Android
// help button with the help popup over it.
#include "DataSceneBench.h"

#include "records/CollectionHintReleasePop.h"
#include "device/sides/AdNetworkSide.h"
#include "display/TextField.h"

namespace {

using databench::ADMOB;
using databench::DataBench;

class CollectionHintPopTest : public DataBench {
protected:
    void SetUp() override {
        DataBench::SetUp();
        // Stage 40 is the first in select order, stage 2 the tenth; 99 is in no order.
        useCards({{40, 1, "一行目@二行目"}, {2, 2, "池"}, {99, 1, "?"}, {40, 3, "星"}});
    }
    CollectionHintPop& hintPop() const { return *records().collectionHintPop; }
    // The popup of card n, open.
    CollectionHintPop& openedHint(int n) {
        DataScene& d = settledRecords();
        tap(*d.icon(n));
        CollectionHintPop& p = *d.collectionHintPop;
        ticksUntil([&] { return p.stat == PopUp::STAT_OPENED; }, 20);
        return p;
    }
    static std::string shows(const CollectionHintPop& p) {
        return std::string(p.hint->visible() ? "hint" : "") + (p.hint_btn->visible() ? "cover" : "");
    }
};

TEST_F(CollectionHintPopTest, TheStageLineCountsInSelectOrderAndTheHintWaitsUnderItsCover) {
    struct Case {
        int card;
        const char* line;
    } cases[] = {{0, "〔ステージ1〕一行目\r二行目"}, {1, "〔ステージ10〕池"}, {2, "〔ステージ0〕?"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        EXPECT_EQ(CollectionHintPop::hintLine(*main->pro, c.card), c.line);
    }
    stm->saveCollectionHint(1);
    for (auto [card, expected] : {std::pair{0, "cover"}, {1, "hint"}}) {
        SCOPED_TRACE(card);
        CollectionHintPop& p = openedHint(card);
        EXPECT_EQ(shows(p), expected);
        EXPECT_EQ(p.hint_text->text(), CollectionHintPop::hintLine(*main->pro, card));  // filled under the cover too
    }
}

TEST_F(CollectionHintPopTest, TheCoverPlaysAVideoWhoseRewardUnlocksTheHint) {
    struct Case {
        const char* name;
        int card;
        const char* videoReady;
        const char* videoReward;
        bool unlocked, failed;
    } cases[] = {
        {"rewarded", 0, "true", "true", true, false},
        {"ended without reward", 1, "true", "false", false, false},
        {"none ready", 3, "false", "true", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::ExtensionRegistry::setting(ADMOB, "videoReady", c.videoReady);
        rt::ExtensionRegistry::setting(ADMOB, "videoReward", c.videoReward);
        CollectionHintPop& p = openedHint(c.card);
        DataScene& d = records();
        tap(*p.hint_btn);
        EXPECT_EQ(d.adMovieFailPop->_isActive(), c.failed);
        EXPECT_EQ(p.stat, c.failed ? PopUp::STAT_CLOSING : PopUp::STAT_OPENED);
        ticks(12);  // the video's length and more
        EXPECT_EQ(stm->isCollectionHintReleased(c.card), c.unlocked);
        if (c.unlocked) {
            EXPECT_EQ(p.stat, PopUp::STAT_OPENING);  // opened again, now with the hint
            EXPECT_EQ(shows(p), "hint");
        } else if (!c.failed) {
            EXPECT_EQ(shows(p), "cover");
        } else {
            tap(*d.adMovieFailPop->close_btn);
            EXPECT_EQ(d.adMovieFailPop->stat, PopUp::STAT_CLOSING);
        }
    }
    // Opened again, the unlocked hint shows at once.
    EXPECT_EQ(shows(openedHint(0)), "hint");
}

TEST_F(CollectionHintPopTest, AnUnlockedHintStaysUnlockedAfterARestart) {
    stm->saveCollectionHint(3);
    stm->play_loop();  // the store is flushed
    StatusManager::forgetInstance();
    MySqlLite::forgetAll();
    main->so = MySqlLite::getLocal("pomla2");
    stm = StatusManager::getInstance();
    stm->_init();
    main->stm = stm;
    EXPECT_EQ(shows(openedHint(3)), "hint");
    EXPECT_FALSE(stm->isCollectionHintReleased(0));
}

TEST_F(CollectionHintPopTest, ARewardThatArrivesAfterTheScreenIsGoneStillUnlocksTheHint) {
    rt::ExtensionRegistry::setting(ADMOB, "showMs", "2000");
    CollectionHintPop& p = openedHint(0);
    tap(*p.hint_btn);
    sc->toTaikiFukki();
    ticksUntil([&] { return dynamic_cast<TitleScene*>(sc->getStartScene()) != nullptr; }, 200);
    ticks(60);
    EXPECT_TRUE(stm->isCollectionHintReleased(0));
}

TEST_F(CollectionHintPopTest, OnAndroidTheHelpButtonShowsWhileOpenAndItsPopupComesAboveTheHint) {
    for (int os : {Main::OS_TYPE_OTHERS, Main::OS_TYPE_ANDROID}) {
        SCOPED_TRACE(os);
        main->osType = os;
        DataScene& d = settledRecords();
        tap(*d.icon(0));
        CollectionHintPop& p = *d.collectionHintPop;
        tap(*p.close_btn);  // opening: no close
        ticks(10);
        EXPECT_FALSE(p.adMovieHelp_btn->visible());
        ticksUntil([&] { return p.stat == PopUp::STAT_OPENED; }, 20);
        EXPECT_EQ(p.adMovieHelp_btn->visible(), os == Main::OS_TYPE_ANDROID);
        if (os != Main::OS_TYPE_ANDROID) continue;

        tap(*p.adMovieHelp_btn);
        AdMovieHelpPop& help = *d.adMovieHelpPop;
        EXPECT_EQ(help.stat, PopUp::STAT_OPENING);
        ticksUntil([&] { return help.stat == PopUp::STAT_OPENED; }, 20);
        EXPECT_EQ(p.stat, PopUp::STAT_OPENED);
        EXPECT_GT(d.getChildIndex(&help), d.getChildIndex(&p));
        tap(*help.close_btn);
        ticksUntil([&] { return help.stat == PopUp::STAT_CLOSED; }, 20);
        EXPECT_EQ(p.stat, PopUp::STAT_OPENED);
        tap(*p.close_btn);
        EXPECT_EQ(p.stat, PopUp::STAT_CLOSING);
        EXPECT_FALSE(p.adMovieHelp_btn->visible());
    }
}

// Nothing on the screen opens the question; opened by hand it leads to the same video.
TEST_F(CollectionHintPopTest, TheHintQuestionUnlocksThroughTheSameVideo) {
    DataScene& d = settledRecords();
    d.openCollectionHintReleasePop(3);
    CollectionHintReleasePop& q = *d.collectionHintReleasePop;
    ticksUntil([&] { return q.stat == PopUp::STAT_OPENED; }, 20);
    tap(*q.yes_btn);
    EXPECT_EQ(q.stat, PopUp::STAT_CLOSING);
    ticks(12);
    EXPECT_TRUE(stm->isCollectionHintReleased(3));
    EXPECT_EQ(d.collectionHintPop->collectionNo(), 3);
    EXPECT_EQ(shows(*d.collectionHintPop), "hint");
}

}  // namespace
