// The game-over popup in the play scene: its buttons after the logo's frame 60, the hint
// button by the ad network's answer, the first hint, "achievement", and the retry's pacing
// (the game over itself not counting, no "levelend" sent).
#include "GamePopupsBench.h"

#include "popups/GameoverPop.h"
#include "clips/p3popups/GameoverLogo.h"
#include "display/TextField.h"

namespace {

using popbench::PlayBench;

constexpr const char* ADMOB = "com.admob.ane";

class GameoverPopTest : public PlayBench {
protected:
    void SetUp() override {
        PlayBench::SetUp();
        rt::Library::instance().loadText("p3popups.json", popbench::readAsset("library/p3popups.json"));
        using G = GameScene;
        G::registPopupClass(G::POP_GAMEOVER, G::popupClassOf<G::POP_GAMEOVER, GameoverPop>());
    }
    void TearDown() override {
        main->adManager.reset();
        PlayBench::TearDown();
        AdManager::resetClassValues();
    }
    GameoverPop& gameoverPop() const { return pop<GameoverPop>(GameScene::POP_GAMEOVER); }
    // Opened, and on to the logo's frame 60.
    GameoverPop& shownGameover(int selectNo) {
        playStarted(selectNo);
        scene->openGameoverPop();
        GameoverPop& p = gameoverPop();
        ticksUntil([&] { return p.retry_btn->visible(); }, 120);
        return p;
    }
    void again() {
        leave();
        makeController();
    }
};

TEST_F(GameoverPopTest, TheHintButtonFollowsTheAdNetworkAndCardsSendAchievement) {
    struct Case {
        const char* name;
        const char* hasAd;
        std::vector<int> cards;
        bool hint, cardButton;
        std::size_t achievements;
    } cases[] = {
        {"no ads, no cards", "false", {}, false, false, 0},
        {"ads and two cards", "true", {5, 2}, true, true, 1},
    };
    stm->dataSceneInitFlg(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Capabilities::setProfile("android");
        rt::ExtensionRegistry::setting(ADMOB, "hasAd", c.hasAd);
        AdmobAdvert::resetInstance();
        testsupport::TraceCapture native("native");
        playStarted(1);
        scene->collectionGetNoVector = c.cards;
        scene->openGameoverPop();
        GameoverPop& p = gameoverPop();
        EXPECT_FALSE(p.hint_btn->visible());
        ticksUntil([&] { return p.retry_btn->visible(); }, 120);
        EXPECT_TRUE(p.select_btn->visible());
        EXPECT_EQ(p.hint_btn->visible(), c.hint);
        EXPECT_EQ(p.collection_btn->visible(), c.cardButton);
        if (c.cardButton) {
            auto* num = p.collection_btn->part<rt::MovieClip>("_in")->part<rt::MovieClip>("cardNum_mc");
            EXPECT_EQ(num->child<rt::TextField>("num_text")->text(), "2");
        }
        // Sent once (the bench has no card table, so the label itself is not looked at).
        EXPECT_EQ(labels(native, "achievement").size(), c.achievements);
        again();
    }
}

TEST_F(GameoverPopTest, TheFirstHintNeedsAVideoUntilReleased) {
    rt::Capabilities::setProfile("android");
    rt::ExtensionRegistry::setting(ADMOB, "hasAd", "true");
    AdmobAdvert::resetInstance();
    GameoverPop& p = shownGameover(2);
    ASSERT_TRUE(p.hint_btn->visible());
    tap(*p.hint_btn);
    // No video can play here: the video-failed popup opens and the hint stays locked.
    EXPECT_EQ(failPop().opens, 1);
    EXPECT_EQ(hintPop().opens, 0);
    EXPECT_FALSE(stm->isStageHintReleased(2, 0));

    stm->releaseStageHint(2, 0);
    tap(*p.hint_btn);
    EXPECT_EQ(hintPop().opens, 1);
    EXPECT_EQ(failPop().opens, 1);
}

TEST_F(GameoverPopTest, OnlyTheRetryCountsAndNoLevelEndIsSent) {
    rt::Capabilities::setProfile("android");
    rt::ExtensionRegistry::setting("com.admob.ane", "interstitialReady", "false");
    main->adManager = std::make_shared<AdManager>(main.get(), "127.0.0.1:1", 122, "pomla2", "1.4.0");
    AdManager::show_inter_count_step2 = 3;
    testsupport::TraceCapture native("native");
    GameoverPop& p = shownGameover(popbench::BONUS_SELECT_NO);
    EXPECT_EQ(AdManager::show_inter_count_step2, 3);
    tap(*p.retry_btn);
    EXPECT_TRUE(main->retryFlg);
    EXPECT_EQ(AdManager::show_inter_count_step2, 2);
    for (auto& l : native.lines()) EXPECT_NE(l.value("fn", ""), "eventWithAttributes");
}

}  // namespace
