// The own interstitial clip: its switches, counts, idle count, slot choice and closing.
#include "lib/InterAdMC.h"

#include <gtest/gtest.h>

#include "OwnAdFixture.h"
#include "lib/SoundMaster.h"
#include "media/SoundLibrary.h"
#include "net/StageWebView.h"
#include "system/Ad.h"
#include "system/MyClickManager.h"

namespace {

constexpr const char* TAG = "<html><body>tag</body></html>";

// Each test gets a new clip that the fixture and adManager both hold. Time is driven by ticks, 24
// to a second, so the limits given in seconds are compared as frame counts.
class InterAdMCTest : public ownadtest::OwnAdTest {
protected:
    void SetUp() override {
        OwnAdTest::SetUp();
        makeAdManager();
        main->myClickManager = std::make_shared<MyClickManager>(-0.3);
        clip = rt::make<InterAdMC>(*main, *adManager, "http://127.0.0.1:8080/ad/r.php?width=600", 60, true, TAG);
        adManager->interAdMC = clip;
    }
    // Both references to the clip go before the base fixture is torn down. The sound library is
    // cleared only when a test made a sound master.
    void TearDown() override {
        adManager->interAdMC.reset();
        clip.reset();
        main->myClickManager.reset();
        if (main->soundMaster) {
            main->soundMaster.reset();
            rt::SoundLibrary::instance().clear();
        }
        OwnAdTest::TearDown();
    }
    // The configuration the application object gives the clip at start.
    void configure() {
        clip->setSceneChangeDispCnt(3);
        clip->setSceneChangeDispSec(30);
        clip->setHouchiDispSec(60);
        clip->setSceneChangeOn(false);
        clip->setHouchiOn(true);
        clip->setChudanFukkiOn(true);
    }
    // Whole seconds of the player's clock, the unit lastCMTime is compared in.
    int now() const { return int(player->clock().wallMs() / 1000); }
    // A slot that has completed a page (this also passes the review check).
    void complete(Ad& slot) {
        slot.webView()->simulatePageNavigation("http://127.0.0.1:8080/ad/r.php?width=600&xram=1");
        ticks(1);
    }
    // Presses and releases at the button's own origin, converted to stage coordinates, with no
    // tick between, so the effect can be checked at once.
    void tapClose() {
        auto* close = clip->part<rt::MovieClip>("close_btn");
        rt::Point c = close->localToGlobal({0, 0});
        player->pointerDown(c.x, c.y);
        player->pointerUp(c.x, c.y);
    }

    std::shared_ptr<InterAdMC> clip;
};

TEST_F(InterAdMCTest, ANewClipWaitsHiddenOnTheApplicationClipWithTwoParkedSlots) {
    EXPECT_EQ(clip->parent(), main.get());
    EXPECT_FALSE(clip->visible());
    EXPECT_EQ(clip->currentFrame(), 1);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(clip->dispFlg, 0);
    EXPECT_EQ(clip->kirikaeCntNow, 0);
    EXPECT_EQ(clip->lastCMTime, now());
    // The constructor's 60 seconds as frames: 60 * 24 = 1440.
    EXPECT_EQ(clip->adChangeCountMax(), 60 * 24);
    EXPECT_EQ(clip->ad, clip->ad1);
    for (auto* slot : {clip->ad1.get(), clip->ad2.get()}) {
        EXPECT_EQ(slot->shurui, 1);
        EXPECT_EQ(slot->reloadSec(), BaseInterAdMC::SLOT_RELOAD_SEC);
        EXPECT_TRUE(slot->useHtml());
        EXPECT_EQ(slot->html(), TAG);
        EXPECT_EQ(slot->placement(), (rt::Rectangle{20, 310, 600, 500}));  // ad_dummy inside the clip
        EXPECT_EQ(slot->webView()->viewPort().y, Ad::PARK_Y);
    }
    clip->setHtml("<p>later</p>");  // read only while the slots are made
    EXPECT_EQ(clip->ad1->html(), TAG);
}

TEST_F(InterAdMCTest, WithoutTheReviewCheckNothingShowsAndOnlyTheReloadCountMoves) {
    configure();
    EXPECT_FALSE(clip->_start());
    EXPECT_TRUE(logged("インタースティシャル表示しません"));
    // The refused ordinary display logs a line while the refused idle one is silent, so the log is
    // emptied between the two calls.
    debugLines.clear();
    EXPECT_FALSE(clip->_start_houchi());
    EXPECT_TRUE(debugLines.empty());

    // 2000 frames exceed both 1440-frame limits, yet the idle count has not begun and the reload
    // count runs on without returning to 0.
    ticks(2000);
    EXPECT_EQ(clip->houchiCountNow(), 0);
    EXPECT_EQ(clip->adChangeCountNow(), 2000);
    EXPECT_FALSE(clip->visible());

    main->chudanFlg = 1;  // suspended: nothing counts
    ticks(10);
    EXPECT_EQ(clip->adChangeCountNow(), 2000);
}

TEST_F(InterAdMCTest, SwitchesAndTheirResets) {
    configure();
    EXPECT_EQ(clip->houchiCountMax(), 60 * 24);
    EXPECT_FALSE(clip->getSceneChangeOn());
    EXPECT_TRUE(clip->getHouchiOn());
    EXPECT_TRUE(clip->getChudanFukkiOn());
    EXPECT_EQ(clip->kirikaeCntMax, 3);
    EXPECT_EQ(clip->dispSec, 30);

    clip->interAdCntAdd();
    clip->interAdCntAdd();
    EXPECT_EQ(clip->kirikaeCntNow, 2);
    // 48 frames are two seconds, enough for a renewed lastCMTime to differ from the one set at
    // creation.
    ticks(48);
    clip->setSceneChangeOn(false);
    EXPECT_EQ(clip->kirikaeCntNow, 0);
    EXPECT_EQ(clip->lastCMTime, now());

    // The idle count moves only once this flag is set, unlike the reload count.
    adManager->checkOKFlg = 1;
    ticks(100);
    EXPECT_EQ(clip->houchiCountNow(), 100);
    clip->setHouchiOn(false);
    EXPECT_EQ(clip->houchiCountNow(), 0);
    EXPECT_FALSE(main->hasEventListener("mouseDown"));
    ticks(10);
    EXPECT_EQ(clip->houchiCountNow(), 0);
    clip->setHouchiOn(true);
    // Switching on twice in a row must still leave the listeners in place.
    clip->setHouchiOn(true);
    EXPECT_TRUE(main->hasEventListener("mouseDown"));
    EXPECT_TRUE(main->hasEventListener("mouseMove"));
}

TEST_F(InterAdMCTest, TheIdleDisplayComesAfterSixtySecondsWithoutATouch) {
    configure();
    ticks(100);  // frames before the review check passes count for the reload only
    adManager->checkOKFlg = 1;

    ticks(500);
    player->pointerDown(300, 900);  // a press anywhere on the application object
    player->pointerUp(300, 900);
    EXPECT_EQ(clip->houchiCountNow(), 0);
    ticks(10);
    // A move without a press restarts the idle count too.
    player->pointerMove(310, 880);
    EXPECT_EQ(clip->houchiCountNow(), 0);

    // The reload is due 3 * 24 = 72 frames before the display, at idle frame 1440 - 72 = 1368, so
    // 1367 is the last frame before it. The reload count is 1977 by then, past its limit of 1440,
    // so the reload is allowed.
    ticks(1367);
    EXPECT_EQ(clip->houchiCountNow(), 1367);
    EXPECT_EQ(clip->adChangeCountNow(), 100 + 500 + 10 + 1367);
    ticks(1);  // three seconds ahead of the display: the older slot is reloaded
    EXPECT_EQ(clip->adChangeCountNow(), 0);
    // The first reload lengthens the wait from 60 to 90 seconds, 2160 frames.
    EXPECT_EQ(clip->adChangeCountMax(), 90 * 24);

    // 1368 + 71 = 1439 idle frames, one short of the display.
    ticks(71);
    EXPECT_EQ(clip->dispFlg, 0);
    ticks(1);
    EXPECT_EQ(clip->dispFlg, 1);
    EXPECT_EQ(clip->houtiDispValue(), 1);
    EXPECT_EQ(clip->currentFrame(), InterAdMC::FRAME_HOUCHI);
    EXPECT_TRUE(clip->visible());
    // The clip is raised above the application object's other children when shown.
    EXPECT_EQ(main->getChildAt(main->numChildren() - 1), clip.get());
    EXPECT_EQ(clip->houchiCountNow(), 0);
    EXPECT_TRUE(logged("正常に表示されたので何か処理をする"));

    // An ordinary display asked for meanwhile turns it into one.
    EXPECT_TRUE(clip->_start());
    EXPECT_EQ(clip->houtiDispValue(), 0);
    EXPECT_EQ(clip->currentFrame(), InterAdMC::FRAME_NORMAL);
}

// The count must exceed the limit, not just reach it: 1440 does nothing and 1441 reloads. The same
// holds for 2160 after the first reload.
TEST_F(InterAdMCTest, TheReloadWaitsForMoreThanSixtyThenNinetySecondsOfFrames) {
    ticks(1440);
    clip->ad_reload();
    EXPECT_EQ(clip->adChangeCountNow(), 1440);
    ticks(1);
    clip->ad_reload();
    EXPECT_EQ(clip->adChangeCountNow(), 0);
    ticks(2160);
    clip->ad_reload();
    EXPECT_EQ(clip->adChangeCountNow(), 2160);
}

// On equal stamps, or with no completed slot at all, ad2 is shown; ad1 needs a strictly newer
// page.
TEST_F(InterAdMCTest, TheNewerCompletedSlotIsShown) {
    struct Case {
        const char* name;
        int completeFirst;   // 0 none, 1 ad1, 2 ad2
        int completeSecond;  // later by two seconds
        bool sameTick;
        int shown;
    } cases[] = {
        {"both, equal stamps", 1, 2, true, 2},
        {"both, ad1 newer", 2, 1, false, 1},
        {"both, ad2 newer", 1, 2, false, 2},
        {"only ad2", 2, 0, false, 2},
        {"only ad1", 1, 0, false, 1},
        {"neither", 0, 0, false, 2},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new clip for each case, so no slot keeps a completed page from the case before.
        adManager->interAdMC.reset();
        clip = rt::make<InterAdMC>(*main, *adManager, "http://127.0.0.1:8080/ad/r.php?width=600", 60, true, TAG);
        adManager->interAdMC = clip;
        auto slotOf = [&](int n) { return n == 1 ? clip->ad1 : clip->ad2; };
        if (c.sameTick) {
            // Both pages complete before the same tick, which gives them equal stamps.
            for (int n : {c.completeFirst, c.completeSecond})
                slotOf(n)->webView()->simulatePageNavigation("http://127.0.0.1:8080/ad/r.php?width=600&xram=1");
            ticks(1);
        } else {
            if (c.completeFirst) complete(*slotOf(c.completeFirst));
            ticks(48);
            if (c.completeSecond) complete(*slotOf(c.completeSecond));
        }
        // With no page completed, nothing in the case itself passes the review check, so the flag
        // is set by hand.
        adManager->checkOKFlg = 1;
        ASSERT_TRUE(clip->_start());
        EXPECT_EQ(clip->ad, slotOf(c.shown));
        EXPECT_EQ(clip->currentFrame(), InterAdMC::FRAME_NORMAL);
        clip->_stop();
    }
}

TEST_F(InterAdMCTest, OnlyTheCloseButtonOfAnIdleDisplayResumesTheTune) {
    rt::SoundLibrary::instance().loadFile(std::string(PIPORAKKA_APP_DIR) + "/assets/sounds.json");
    main->soundMaster = std::make_shared<SoundMaster>(nullptr);
    main->soundMaster->playBGM(SoundMaster::BGM_Main1);
    ticks(2);
    adManager->checkOKFlg = 1;
    // Capturing starts after the tune is already playing, so its first start is not counted and
    // plays() begins at 0.
    testsupport::TraceCapture sound("sound");
    auto plays = [&] {
        int n = 0;
        for (auto& l : sound.lines()) n += l["op"] == "play";
        return n;
    };

    ASSERT_TRUE(clip->_start_houchi());
    int stops = int(sound.lines().size());
    EXPECT_GT(stops, 0);  // the tune pauses
    tapClose();
    EXPECT_EQ(clip->dispFlg, 0);
    EXPECT_FALSE(clip->visible());
    EXPECT_EQ(plays(), 1);  // and comes back with the close button

    ASSERT_TRUE(clip->_start());
    tapClose();
    EXPECT_EQ(clip->dispFlg, 0);
    // The total is still the single resume from the idle display.
    EXPECT_EQ(plays(), 1);  // an ordinary display never paused it

    // Two seconds pass before the second _stop(), so a rewritten lastCMTime would show up as a
    // different value.
    int before = clip->lastCMTime;
    ticks(48);
    clip->_stop();  // hidden already: nothing changes
    EXPECT_EQ(clip->lastCMTime, before);
}

}  // namespace
