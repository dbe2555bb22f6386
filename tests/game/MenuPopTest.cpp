// The menu in the play scene: which buttons wait for the opened state and which act at any
// time, the way back, the retry through the interstitial pacing, the first hint, the share,
// and the buttons an Android device does not get.
#include "GamePopupsBench.h"

#include "clips/scene/Loading.h"

namespace {

using popbench::PlayBench;

// Both the interstitial setup and the platform table write their settings under this id.
constexpr const char* ADMOB = "com.admob.ane";

class MenuPopTest : public PlayBench {
protected:
    // Opening takes thirteen ticks: the first test still sees STAT_OPENING after twelve. The check
    // is an EXPECT, so a menu that opens late is still returned and the caller's own checks run on
    // it.
    MenuPop& openedMenu() {
        scene->openMenuPop();
        ticks(13);
        EXPECT_EQ(menu().stat, PopUp::STAT_OPENED);
        return menu();
    }
    // A press and its release within one frame.
    void click(const rt::DisplayObject& obj) {
        // The point is worked out once, and no tick passes before the release, so several clicks
        // in a row meet the menu in the same state.
        rt::Point p = centreOf(obj);
        player->pointerDown(p.x, p.y);
        player->pointerUp(p.x, p.y);
    }
    // A missing curtain counts as not having left.
    bool leftForTitle() const { return sc->curtain() && sc->curtain()->visible(); }
    // The ad manager on the stand-in Android ad network, its interstitial ready or not.
    void useAdNetwork(bool interstitialReady) {
        // The profile and the extension settings go in before the manager is built and its
        // interstitial initialised, so both steps run with the wanted values in place.
        rt::Capabilities::setProfile("android");
        rt::ExtensionRegistry::setting(ADMOB, "showMs", "0");
        rt::ExtensionRegistry::setting(ADMOB, "interstitialReady", interstitialReady ? "true" : "false");
        main->adManager = std::make_shared<AdManager>(main.get(), "127.0.0.1:1", 122, "pomla2", "1.4.0");
        main->adManager->initIntersitial();
    }
};

TEST_F(MenuPopTest, CloseBackAndRetryWaitForTheOpenedStateAndTheMenuHoldsTheStageWhileClosing) {
    playStarted();
    scene->openMenuPop();
    MenuPop& m = menu();
    // One tick short of the thirteen that opening needs, so the three clicks below land on the
    // last step of STAT_OPENING.
    ticks(12);
    testsupport::TraceCapture sounds("sound");
    for (rt::MovieClip* btn : {m.close_btn, m.select_btn, m.retry_btn}) click(*btn);
    EXPECT_EQ(m.stat, PopUp::STAT_OPENING);
    EXPECT_FALSE(main->retryFlg);
    EXPECT_FALSE(leftForTitle());
    EXPECT_TRUE(played(sounds).empty());

    // The thirteenth tick opens the menu. The close click then takes effect within its own frame:
    // STAT_CLOSING is expected with no further tick.
    ticks(1);
    click(*m.close_btn);
    EXPECT_EQ(m.stat, PopUp::STAT_CLOSING);
    EXPECT_EQ(played(sounds), std::vector<std::string>{"ClickSound"});
    // Baseline for the stage's steps, taken once closing has begun. If it were 4, the final check
    // would want 5: nothing added while the menu closes, one on the step that ends it.
    std::size_t loops = stage().startFlgSeen.size();
    click(*m.select_btn);
    click(*m.retry_btn);
    EXPECT_FALSE(leftForTitle());
    EXPECT_FALSE(main->retryFlg);
    ticksUntil([&] { return m.stat == PopUp::STAT_CLOSED; }, 10);
    // Still held on the steps it closed through; the stage runs again on its last.
    EXPECT_EQ(stage().startFlgSeen.size(), loops + 1);
}

TEST_F(MenuPopTest, BackLeavesForTheTitleAndSavesNothing) {
    playStarted();
    MenuPop& m = openedMenu();
    // Capturing starts after the menu is open, so anything stored while the play scene started is
    // not counted against the back button.
    testsupport::TraceCapture store("so");
    tap(*m.select_btn);
    EXPECT_TRUE(leftForTitle());
    EXPECT_FALSE(main->retryFlg);
    EXPECT_TRUE(store.lines().empty());
}

TEST_F(MenuPopTest, RetryWithoutAnAdManagerRestartsAtOnce) {
    playStarted(2);
    MenuPop& m = openedMenu();
    testsupport::TraceCapture native("native");
    tap(*m.retry_btn);
    EXPECT_TRUE(main->retryFlg);
    // The label of the retry event is the number the play was started with, here 2.
    EXPECT_EQ(labels(native, "retry"), std::vector<std::string>{"2"});
}

// Number 3 works on the first counter and number 5 on the second; the other counter stays as it
// was. A counter at 2 drops to 1 and the retry goes ahead. At 1 an interstitial is due: with none
// ready the counter stays at 1 and the retry still goes ahead, while a shown one sets the counter
// to 6 and holds the retry until it closes.
TEST_F(MenuPopTest, RetryCountsTheStagesCounterAndWaitsForAnInterstitialThatShows) {
    struct Case {
        const char* name;
        int selectNo;
        int step1, step2;  // counters before
        bool ready;
        bool retriedAtOnce;
        int step1After, step2After;
    } cases[] = {
        {"first counter falls", 3, 2, 3, true, true, 1, 3},
        {"second counter for number 5", 5, 2, 2, true, true, 2, 1},
        {"at 1 with none ready", 3, 1, 3, false, true, 1, 3},
        {"at 1 and shown", 3, 1, 3, true, false, 6, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useAdNetwork(c.ready);
        // The counters are static, so they are set after the manager is built; nothing its setup
        // does can then replace the row's numbers.
        AdManager::show_inter_count_step1 = c.step1;
        AdManager::show_inter_count_step2 = c.step2;
        playStarted(c.selectNo);
        MenuPop& m = openedMenu();
        tap(*m.retry_btn);
        EXPECT_EQ(main->retryFlg, c.retriedAtOnce);
        EXPECT_EQ(AdManager::show_inter_count_step1, c.step1After);
        EXPECT_EQ(AdManager::show_inter_count_step2, c.step2After);
        if (!c.retriedAtOnce) {
            ticks(2);  // the interstitial closes
            EXPECT_TRUE(main->retryFlg);
        }
        // The play is torn down and a new controller made before the next row. The static counters
        // outlive the manager, so dropping it is not enough and they are reset separately.
        leave();
        makeController();
        main->adManager.reset();
        AdManager::resetClassValues();
    }
}

TEST_F(MenuPopTest, TheFirstHintOpensWhenReleasedElseAsksForAVideoInAnyState) {
    playStarted(1);
    scene->openMenuPop();  // still opening: the hint button does not wait
    MenuPop& m = menu();
    testsupport::TraceCapture sounds("sound");
    tap(*m.hint_btn);
    EXPECT_EQ(played(sounds), std::vector<std::string>{"ClickSound"});
    // No video can play here: the video-failed popup opens and the hint stays locked.
    EXPECT_EQ(failPop().opens, 1);
    EXPECT_EQ(hintPop().opens, 0);
    EXPECT_FALSE(stm->isStageHintReleased(1, 0));
    EXPECT_TRUE(m._isActive());

    // The same open menu now takes the other branch, so the release state is looked up at the
    // press and not when the menu opens. The failure popup's count stays at 1, which shows that no
    // second video was asked for.
    stm->releaseStageHint(1, 0);
    tap(*m.hint_btn);
    EXPECT_EQ(hintPop().opens, 1);
    EXPECT_EQ(failPop().opens, 1);
}

TEST_F(MenuPopTest, ShareSendsItsEventAndTheImageShareInAnyState) {
    playStarted();
    scene->openMenuPop();
    testsupport::TraceCapture native("native");
    tap(*menu().share_btn);
    EXPECT_EQ(labels(native, "share_count"), std::vector<std::string>{"menu"});
    // The trace also holds other native calls, such as the event checked above, so the share calls
    // are picked out by function name. The empty default lets lines without one pass by.
    std::vector<rt::Json> shares;
    for (auto& l : native.lines())
        if (l.value("fn", "") == "shareImangeText") shares.push_back(l["args"]);
    EXPECT_EQ(shares, std::vector<rt::Json>{rt::Json::array({"./shareicon/icon2", ""})});
}

TEST_F(MenuPopTest, WhichButtonsShowByPlatform) {
    // Share depends on the platform alone, and hint goes away just on Android without ads: the
    // desktop row keeps it although hasAd is false there too.
    struct Case {
        const char* name;
        const char* profile;
        const char* hasAd;
        bool share, hint;
    } cases[] = {{"desktop", "windows", "false", true, true},
                 {"android with ads", "android", "true", false, true},
                 {"android without ads", "android", "false", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rt::Capabilities::setProfile(c.profile);
        rt::ExtensionRegistry::setting(ADMOB, "hasAd", c.hasAd);
        // The shared instance is dropped after the settings change and before the play starts, so
        // an instance from the previous row cannot answer for this one.
        AdmobAdvert::resetInstance();
        playStarted();
        // The menu is not opened here: visibility is already settled once the play has started.
        MenuPop& m = menu();
        EXPECT_FALSE(m.tw_btn->visible());
        EXPECT_FALSE(m.line_btn->visible());
        EXPECT_EQ(m.share_btn->visible(), c.share);
        EXPECT_EQ(m.hint_btn->visible(), c.hint);
        EXPECT_TRUE(m.close_btn->visible());
    }
}

}  // namespace
