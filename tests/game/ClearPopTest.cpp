// The clear popup in the play scene: the interstitial pacing of its opening and its retry,
// "levelend", the review layout, the logo's frames and the new-card button.
#include "GamePopupsBench.h"

#include "popups/ClearPop.h"
#include "clips/p3popups/ClearLogo.h"
#include "display/TextField.h"

namespace {

using popbench::PlayBench;

constexpr const char* ADMOB = "com.admob.ane";

class ClearPopTest : public PlayBench {
protected:
    void SetUp() override {
        PlayBench::SetUp();
        rt::Library::instance().loadText("p3popups.json", popbench::readAsset("library/p3popups.json"));
        using G = GameScene;
        G::registPopupClass(G::POP_CLEAR, G::popupClassOf<G::POP_CLEAR, ClearPop>());
    }
    void TearDown() override {
        // The manager goes before the base class takes down the rest. The counters and the switch
        // are static, so they are reset too, or they would carry over into the next test.
        main->adManager.reset();
        PlayBench::TearDown();
        AdManager::resetClassValues();
    }
    ClearPop& clearPop() const { return pop<ClearPop>(GameScene::POP_CLEAR); }
    // The ad manager on the stand-in Android ad network.
    void useAdNetwork(bool interstitialReady, bool switchOn = true) {
        rt::Capabilities::setProfile("android");
        rt::ExtensionRegistry::setting(ADMOB, "showMs", "0");
        rt::ExtensionRegistry::setting(ADMOB, "interstitialReady", interstitialReady ? "true" : "false");
        main->adManager = std::make_shared<AdManager>(main.get(), "127.0.0.1:1", 122, "pomla2", "1.4.0");
        main->adManager->initIntersitial();
        // Set last, once the manager is made and initialised, so that the value the test asks for
        // is the one in force.
        AdManager::inersitialAdSwitch = switchOn;
    }
    // Returns as soon as the popup is open, which is before its buttons appear: those wait for the
    // logo, so tests that tap one must run further ticks.
    ClearPop& openedClear(int selectNo) {
        playStarted(selectNo);
        scene->openClearPop(selectNo);
        ticksUntil([&] { return clearPop().stat == PopUp::STAT_OPENED; }, 30);
        return clearPop();
    }
    // Puts things back between two cases of one test: the scene is left, a new controller made,
    // and the ad manager and its static counters dropped. Each case then sets up its own network.
    void again() {
        leave();
        makeController();
        main->adManager.reset();
        AdManager::resetClassValues();
    }
    // Counts the calls that reached the native side while the capture was open; lines without a
    // function name are passed over.
    static int interstitialsShown(const testsupport::TraceCapture& native) {
        int n = 0;
        for (auto& l : native.lines())
            if (l.value("fn", "") == "showInterstitialWithUnitId") ++n;
        return n;
    }
};

// Numbers 3 and 4 use the first counter, 5 and 6 the second, and the other must stay as it was. A
// counter above 1 just falls by one, even with the switch off. At 1 an interstitial is tried: if
// shown, the counter returns to its start value, 6 for the first and 3 for the second; if not, it
// stays at 1. From 0 it falls to -1 and shows nothing.
TEST_F(ClearPopTest, TheOpeningCountsTheStagesCounterWhateverTheSwitchSays) {
    struct Case {
        const char* name;
        int selectNo;
        int step1, step2;  // counters before
        bool switchOn, ready;
        int step1After, step2After;
        int shown;
    } cases[] = {
        {"first counter falls", 3, 2, 3, true, true, 1, 3, 0},
        {"second counter from number 5", 5, 6, 2, true, true, 6, 1, 0},
        {"falls with the switch off", 3, 4, 3, false, true, 3, 3, 0},
        {"at 1, shown, back to the start value", 4, 1, 3, true, true, 6, 3, 1},
        {"at 1, second counter shown", 6, 6, 1, true, true, 6, 3, 1},
        {"at 1, none ready, stays", 3, 1, 3, true, false, 1, 3, 0},
        {"at 1, switch off, stays", 5, 6, 1, false, true, 6, 1, 0},
        {"a start value of 0 only falls", 3, 0, 3, true, true, -1, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useAdNetwork(c.ready, c.switchOn);
        // Both counters are set by hand before the scene opens the popup, so the values after it
        // show the effect of that one opening.
        AdManager::show_inter_count_step1 = c.step1;
        AdManager::show_inter_count_step2 = c.step2;
        // The capture starts after the network is set up, so only calls made from here on are
        // counted.
        testsupport::TraceCapture native("native");
        openedClear(c.selectNo);
        EXPECT_EQ(AdManager::show_inter_count_step1, c.step1After);
        EXPECT_EQ(AdManager::show_inter_count_step2, c.step2After);
        EXPECT_EQ(interstitialsShown(native), c.shown);
        again();
    }
}

TEST_F(ClearPopTest, RetryTriesTheInterstitialAtOneAndWaitsForAShownOneToClose) {
    struct Case {
        const char* name;
        bool ready;
        bool retriedAtOnce;
        int step1After;
    } cases[] = {
        {"none ready: at once, stays at 1", false, true, 1},
        {"shown: waits, back to 6", true, false, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useAdNetwork(c.ready);
        AdManager::show_inter_count_step1 = 2;  // the clear brings it to 1
        // Number 3 uses the first counter, which falls from 2 to 1 without an interstitial. The
        // retry below is thus the first to try one.
        ClearPop& p = openedClear(3);
        ASSERT_EQ(AdManager::show_inter_count_step1, 1);
        // The retry button only becomes visible when the logo reaches its frame, long after the
        // popup counts as open.
        ticksUntil([&] { return p.retry_btn->visible(); }, 120);
        tap(*p.retry_btn);
        // With none ready the retry happens within the tap. With one shown the flag must still be
        // down here, and rises only after the interstitial has closed.
        EXPECT_EQ(main->retryFlg, c.retriedAtOnce);
        EXPECT_EQ(AdManager::show_inter_count_step1, c.step1After);
        if (!c.retriedAtOnce) {
            ticks(2);  // the interstitial closes
            EXPECT_TRUE(main->retryFlg);
        }
        again();
    }
}

TEST_F(ClearPopTest, OpeningSendsLevelEndWithTheNextNumberAndUsesTheReviewLayout) {
    playStarted(0);
    // Both positions are read before the popup opens, because opening moves the two parts, by the
    // same amount in opposite directions.
    const double logoY = clearPop().title_logo->y();
    const double retryY = clearPop().retry_btn->y();
    testsupport::TraceCapture native("native");
    scene->openClearPop(0);
    std::vector<std::string> sent;
    for (auto& l : native.lines())
        if (l.value("fn", "") == "eventWithAttributes" && l["args"][0] == "levelend") sent.push_back(l["args"][1]);
    // Number 0 is sent as key "1". The whole list is compared, so a second "levelend" would fail
    // as well.
    EXPECT_EQ(sent, std::vector<std::string>{R"({"key":"1","value":"success"})"});
    EXPECT_TRUE(clearPop().sinsaModeFlg);
    EXPECT_EQ(clearPop().title_logo->y(), logoY + ClearPop::SINSA_SHIFT_Y);
    EXPECT_EQ(clearPop().retry_btn->y(), retryY - ClearPop::SINSA_SHIFT_Y);
}

TEST_F(ClearPopTest, ButtonsComeAtTheLogosFrame60AndTheCardButtonOnlyWithNewCardsAfterTheRecords) {
    struct Case {
        const char* name;
        bool recordsSeen;
        std::vector<int> cards;
        bool cardButton;
    } cases[] = {
        // The records flag, once set, stays set: the case without it comes first.
        {"records never opened", false, {4, 7, 9}, false},
        {"no new cards", true, {}, false},
        {"three new cards", true, {4, 7, 9}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only ever set, never cleared, which is why the order of the cases matters; the assertion
        // below catches a wrong order.
        if (c.recordsSeen) stm->dataSceneInitFlg(true);
        ASSERT_EQ(stm->dataSceneInitFlg(), c.recordsSeen);
        ClearPop& p = openedClear(1);
        // The list is filled after the popup has opened, and the card button still follows it: the
        // popup has to look at the list when the buttons come, not when it opens.
        scene->collectionGetNoVector = c.cards;
        EXPECT_FALSE(p.select_btn->visible());
        int n = ticksUntil([&] { return p.retry_btn->visible(); }, 120);
        // At one frame a tick, the two ticks taken off are the frames the logo has already played
        // by the time the popup is found open.
        EXPECT_EQ(n, ClearLogo::DISP_END_FRAME - 2);
        EXPECT_TRUE(p.select_btn->visible());
        EXPECT_EQ(p.collection_btn->visible(), c.cardButton);
        // Time enough for the logo to run on. It stops at the frame where the buttons came unless
        // there is a card button, in which case it plays to its last frame.
        ticks(40);
        EXPECT_EQ(p.title_logo->currentFrame(), c.cardButton ? ClearLogo::LAST_FRAME : ClearLogo::DISP_END_FRAME);
        if (c.cardButton) {
            // The text gives how many new cards there are: 4, 7 and 9 make "3".
            auto* num = p.collection_btn->part<rt::MovieClip>("_in")->part<rt::MovieClip>("cardNum_mc");
            EXPECT_EQ(num->child<rt::TextField>("num_text")->text(), "3");
        }
        EXPECT_FALSE(p.tw_btn->visible());
        EXPECT_FALSE(p.share_btn->visible());
        again();
    }
}

}  // namespace
