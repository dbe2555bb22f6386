#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "SoundTableFixture.h"
#include "app/Main.h"
#include "ServiceTestSupport.h"
#include "TestSupport.h"
#include "com/admob/AdmobAdvert.h"
#include "com/umeng/UMeng.h"
#include "device/Capabilities.h"
#include "device/ExtensionRegistry.h"
#include "device/sides/StandInSides.h"
#include "display/Library.h"
#include "lib/InterAdMC.h"
#include "lib/SoundMaster.h"
#include "lib/VideoRewardsPlus.h"
#include "media/SoundLibrary.h"
#include "storage/File.h"
#include "storage/SharedObject.h"
#include "system/AdManager.h"
#include "system/MySoundManager.h"

namespace {

constexpr const char* ADMOB = "com.admob.ane";

std::string soundTable() { return testbench::soundTableOfEveryId(); }

// The video player over the ad manager on the stand-in sides, a tune playing, and a shell whose
// resume does what the app's resume does for the video: tune back, switches back.
class VideoRewardsPlusTest : public rt::test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        resetAdSide();
        // Files written during a test land in a temporary folder.
        rt::File::setStorageFolder(storage.path());
        rt::registerStandInSides();
        // A video stays open for 1000 ms, which is 24 ticks, so the 26 ticks used in the tests
        // reach its close.
        rt::ExtensionRegistry::setting(ADMOB, "showMs", "1000");
        rt::Library::instance().loadFolder(rt::File::applicationDirectory().path() / "assets" / "library");
        rt::SoundLibrary::instance().loadText("sounds.json", soundTable());
        // A copy of the current shell in which just the resume is replaced. Its pointers still
        // lead to the shared flags, so the fixture and the player see the same state.
        VideoRewardsPlus::Shell shell = VideoRewardsPlus::shell();
        shell._active = [this](Main* app) {
            // Counted before the early return, so a resume that does nothing still shows in the
            // number.
            ++resumes;
            VideoRewardsPlus::Shell& s = VideoRewardsPlus::shell();
            // On iOS a resume during the video must not bring the tune back under it; the close
            // calls again.
            if (*s.isPlayingVideo && onIOS()) return;
            app->soundMaster->rePlayBGM();
            // The flag says that the switches still have to be put back. Once it is cleared, a
            // further resume leaves them as they are.
            if (*s.fukkiVideo) {
                *s.fukkiVideo = false;
                clip().setChudanFukkiOn(*s.chudanFukkiOn);
                clip().setHouchiOn(*s.houchiOn);
            }
        };
        VideoRewardsPlus::bindShell(shell);
    }
    void TearDown() override {
        // Both hold the address of main and were built on the bridges, sides and sounds, so they
        // go before those are reset.
        main.adManager.reset();
        main.soundMaster.reset();
        // This also unbinds the shell, whose resume captures this fixture and must not be called
        // after it is gone.
        resetAdSide();
        rt::ExtensionRegistry::reset();
        rt::Capabilities::reset();
        rt::SharedObject::forgetAll();
        rt::File::resetSettings();
        rt::SoundLibrary::instance().clear();
        PlayerTest::TearDown();
    }
    static bool onIOS() { return rt::Capabilities::manufacturer().find("iOS") != std::string::npos; }
    // Brings a test to its starting point: a tune playing and a video loaded. The profile comes
    // first, because the objects built after it depend on the platform.
    VideoRewardsPlus& build(const char* profile) {
        rt::Capabilities::setProfile(profile);
        main.soundMaster = std::make_shared<SoundMaster>(&main);
        main.adManager = std::make_shared<AdManager>(&main, "127.0.0.1:1", 122, "pomla2", "1.4.0");
        main.adManager->useInterAdMC();
        // The two switches start with different values, so restoring the saved state can be told
        // apart from turning both on.
        clip().setHouchiOn(true);
        clip().setChudanFukkiOn(false);
        main.soundMaster->playBGM(SoundMaster::BGM_Main1);
        VideoRewardsPlus& video = *VideoRewardsPlus::getInstance();
        video.main = &main;
        ticks(1);  // the first video has loaded
        return video;
    }
    // Valid after build(), which creates both the ad manager and its clip.
    InterAdMC& clip() { return *main.adManager->interAdMC; }
    bool tunePaused() { return main.soundMaster->sm->mySoundBGMArr.at(SoundMaster::BGM_Main1)->chudanFlg; }
    bool playing() { return *VideoRewardsPlus::shell().isPlayingVideo; }
    bool fukki() { return *VideoRewardsPlus::shell().fukkiVideo; }
    // Counts calls by name. The tests start their capture after build(), so the first load is not
    // included.
    int sent(const testsupport::TraceCapture& native, const std::string& fn) {
        return int(std::count_if(native.lines().begin(), native.lines().end(), [&](auto& l) { return l["fn"] == fn; }));
    }

    // The bridges and the class-wide values live for the run: every test starts them afresh.
    static void resetAdSide() {
        VideoRewardsPlus::resetInstance();
        VideoRewardsPlus::unbindShell();
        AdmobAdvert::resetInstance();
        UMeng::resetInstance();
        AdManager::resetClassValues();
    }

    testsupport::TempFolder storage;
    Main main{Main::Bare{}};
    int resumes = 0;
};

TEST_F(VideoRewardsPlusTest, AReadyVideoPausesTheTuneSwitchesTheClipOffAndShows) {
    VideoRewardsPlus& video = build("android");
    testsupport::TraceCapture native("native");
    std::vector<bool> rewards;
    EXPECT_TRUE(video.playAd([&](bool ok) { rewards.push_back(ok); }));
    EXPECT_TRUE(playing());
    EXPECT_TRUE(video.inPlayingVideo());
    EXPECT_TRUE(tunePaused());
    EXPECT_FALSE(clip().getHouchiOn());
    EXPECT_FALSE(clip().getChudanFukkiOn());
    // The shell keeps the values from before the video, while the clip itself now has both
    // switches off.
    EXPECT_TRUE(*VideoRewardsPlus::shell().houchiOn);
    EXPECT_FALSE(*VideoRewardsPlus::shell().chudanFukkiOn);
    EXPECT_EQ(sent(native, "showVideo"), 1);
    ticks(2);  // shown: nothing for the caller yet
    EXPECT_TRUE(rewards.empty());
    // With the two ticks before, 26 have passed, two more than the video lasts.
    ticks(24);
    EXPECT_EQ(rewards, std::vector<bool>{true});
    EXPECT_FALSE(playing());
    EXPECT_EQ(sent(native, "loadVideoWithUnitId"), 1);  // the next video loads after the close

    // A reward the network reports after the close still reaches the latest callback.
    AdmobAdvert::getInstance().videoRewardSuccessListener();
    EXPECT_EQ(rewards, (std::vector<bool>{true, true}));
    // A late failure is not passed on: the callback would have made the count three.
    AdmobAdvert::getInstance().videoRewardFailListener();
    EXPECT_EQ(rewards.size(), 2u);
}

// A second playAd during a video must return before it touches anything: it neither shows a video
// nor replaces the callback of the first.
TEST_F(VideoRewardsPlusTest, PlayAdRefusesWhilePlayingAndChangesNothing) {
    VideoRewardsPlus& video = build("ios");
    std::string calls;
    ASSERT_TRUE(video.playAd([&](bool) { calls += "first "; }));
    // If the refused call went on to switch the clip off, this would turn false again and the
    // check below would fail.
    clip().setHouchiOn(true);  // something switched it on again meanwhile
    testsupport::TraceCapture native("native");
    EXPECT_FALSE(video.playAd([&](bool) { calls += "second "; }));
    EXPECT_EQ(sent(native, "showVideo"), 0);
    EXPECT_TRUE(clip().getHouchiOn());
    EXPECT_TRUE(*VideoRewardsPlus::shell().houchiOn);
    EXPECT_TRUE(tunePaused());
    ticks(26);
    EXPECT_EQ(calls, "first ");
}

TEST_F(VideoRewardsPlusTest, PlayAdWithoutAReadyVideoLeavesEverythingAndStartsALoad) {
    // Set before build(), so that no video becomes ready during its first load.
    rt::ExtensionRegistry::setting(ADMOB, "videoReady", "false");
    VideoRewardsPlus& video = build("android");
    ticks(5);
    testsupport::TraceCapture native("native");
    bool called = false;
    EXPECT_FALSE(video.playAd([&](bool) { called = true; }));
    EXPECT_FALSE(playing());
    EXPECT_FALSE(tunePaused());
    EXPECT_TRUE(clip().getHouchiOn());
    EXPECT_FALSE(clip().getChudanFukkiOn());
    // At least one, because the number of load requests is not part of the rule; that the refusal
    // starts one is.
    EXPECT_GE(sent(native, "loadVideoWithUnitId"), 1);
    EXPECT_EQ(sent(native, "showVideo"), 0);

    // Test mode comes on together with a ready side, and playAd still refuses. The 30 ticks show
    // that the callback does not run later either.
    video.isTestMode = true;
    rt::ExtensionRegistry::setting(ADMOB, "videoReady", "true");
    EXPECT_FALSE(video.playAd([&](bool) { called = true; }));
    ticks(30);
    EXPECT_FALSE(called);
}

// An iOS close in the foreground goes through the resume once. On Android and Windows the close
// puts the tune and switches back without it. While the app is suspended, neither happens on iOS
// or Android, and fukki stays true to mark the work left for the activate.
TEST_F(VideoRewardsPlusTest, TheCloseEndsInExactlyOneResumeOnEveryPlatform) {
    struct Case {
        const char* profile;
        bool suspended;
        int resumes;
        bool tunePaused, switchesBack, fukki;
    } cases[] = {
        {"ios", false, 1, false, true, false},
        {"ios", true, 0, true, false, true},
        {"android", false, 0, false, true, false},
        {"android", true, 0, true, false, true},
        {"windows", false, 0, false, true, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + (c.suspended ? " suspended" : ""));
        // The cases share one fixture, so the ad manager, the player, the flag and the counter are
        // put back by hand before build() runs again.
        main.adManager.reset();
        VideoRewardsPlus::resetInstance();
        *VideoRewardsPlus::shell().fukkiVideo = false;
        resumes = 0;
        main.chudanFlg = 0;
        VideoRewardsPlus& video = build(c.profile);
        ASSERT_TRUE(video.playAd([](bool) {}));
        // Set after playAd, so the video starts in the foreground and it is the close that falls
        // into the suspension.
        main.chudanFlg = c.suspended ? 1 : 0;
        ticks(26);
        EXPECT_FALSE(playing());
        EXPECT_EQ(resumes, c.resumes);
        EXPECT_EQ(tunePaused(), c.tunePaused);
        EXPECT_EQ(clip().getHouchiOn(), c.switchesBack);
        EXPECT_FALSE(clip().getChudanFukkiOn());  // it was off before the video
        EXPECT_EQ(fukki(), c.fukki);
        if (c.suspended) {
            // The activate that follows does the whole resume and puts the switches back.
            main.chudanFlg = 0;
            // Called directly in place of a real activate. The video is over, so the early return
            // for iOS does not apply.
            VideoRewardsPlus::shell()._active(&main);
            EXPECT_FALSE(tunePaused());
            EXPECT_TRUE(clip().getHouchiOn());
            EXPECT_FALSE(fukki());
        }
    }
}

// The activate at tick 5 is counted but returns early, as the video is still playing. The close
// then makes the second call, which restores the tune and the switches; hence two resumes.
TEST_F(VideoRewardsPlusTest, OnIOSAnActivateDuringTheVideoWaitsForTheClose) {
    VideoRewardsPlus& video = build("ios");
    ASSERT_TRUE(video.playAd([](bool) {}));
    main.chudanFlg = 1;
    ticks(5);
    main.chudanFlg = 0;
    VideoRewardsPlus::shell()._active(&main);  // the activate: stops early while the video plays
    EXPECT_TRUE(tunePaused());
    ticks(30);
    EXPECT_EQ(resumes, 2);
    EXPECT_FALSE(tunePaused());
    EXPECT_TRUE(clip().getHouchiOn());
}

TEST_F(VideoRewardsPlusTest, CreationRequestsTheKeysAndMakesNoNetwork) {
    // Runs without build(), so there is no main, tune or ad manager: creating the player is enough
    // to send the key request.
    rt::Capabilities::setProfile("android");
    testsupport::TraceCapture http("http");
    VideoRewardsPlus& video = *VideoRewardsPlus::getInstance();
    EXPECT_FALSE(video.create());
    EXPECT_FALSE(video.isCreated());
    EXPECT_FALSE(video.isAdAvailable());
    ASSERT_NE(video.videoNG, nullptr);
    ASSERT_EQ(http.lines().size(), 1u);
    EXPECT_NE(http.lines()[0]["url"].get<std::string>().find("/api_v1/get_reword.php?app_id=122&xram="),
              std::string::npos);
}

// Networks are numbered 1 vungle, 2 maio, 3 nend. A share of -1 takes a network out of the order;
// 0 keeps it in, but behind those that hold a share.
TEST_F(VideoRewardsPlusTest, TheLotteryOrdersNetworksByTheirShares) {
    VideoRewardsPlus& video = *VideoRewardsPlus::getInstance();
    EXPECT_TRUE(video.randGet().empty());  // no network offered
    EXPECT_FALSE(video.allAdPlayCheck([](bool) {}));

    video.priority_vungle_per = 0;
    video.priority_maio_per = 0;
    video.priority_nend_per = 0;
    auto all = video.randGet();
    // With no shares to rank by, the test checks which networks are present and not their order.
    std::sort(all.begin(), all.end());
    EXPECT_EQ(all, (std::vector<int>{1, 2, 3}));

    video.priority_vungle_per = 100;
    video.priority_maio_per = 0;
    video.priority_nend_per = -1;
    // Network 1 owns every entry and must be drawn first; 2 follows with its share of 0, and 3 is
    // left out.
    EXPECT_EQ(video.randGet(), (std::vector<int>{1, 2}));
    EXPECT_EQ(video.isPlayPriority.size(), 19u);  // 100 / 5 entries, one drawn

    // The remaining entries carry over from call to call. Without this, the 19 left for network 1
    // would go on deciding the draw under the new shares.
    video.isPlayPriority.clear();
    video.priority_vungle_per = 10;
    video.priority_maio_per = 60;
    video.priority_nend_per = 30;
    // By the same division by 5, the shares give 2 + 12 + 6 = 20 entries, as many as there are
    // passes.
    for (int i = 0; i < 20; ++i) {
        auto order = video.randGet();
        ASSERT_EQ(order.size(), 3u);
        std::vector<int> rest(order.begin() + 1, order.end());
        // Repeats the shares set above, so the two places must change together.
        auto share = [&](int n) { return n == 1 ? 10 : n == 2 ? 60 : 30; };
        // The first place is left to the draw; the other two must come by falling share. If 1 is
        // drawn, 2 with 60 stands before 3 with 30.
        EXPECT_GT(share(rest[0]), share(rest[1]));
    }
}

}  // namespace
