#include <gtest/gtest.h>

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
#include "common/GameSettings.h"
#include "device/Capabilities.h"
#include "device/ExtensionRegistry.h"
#include "device/sides/StandInSides.h"
#include "display/Library.h"
#include "lib/InterAdMC.h"
#include "lib/SoundMaster.h"
#include "lib/VideoRewardsPlus.h"
#include "media/SoundLibrary.h"
#include "storage/File.h"
#include "system/Ad.h"
#include "storage/SharedObject.h"
#include "system/AdManager.h"
#include "system/MySoundManager.h"

namespace {

std::string soundTable() { return testbench::soundTableOfEveryId(); }

constexpr const char* ADMOB = "com.admob.ane";
constexpr const char* UMENG = "com.umeng.ane";

// The ad manager on the stand-in native sides, with a tune playing and the own interstitial.
class AdManagerTest : public rt::test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        resetAdSide();
        rt::File::setStorageFolder(storage.path());
        rt::registerStandInSides();
        // With 0 the close of an interstitial arrives within the two ticks that the tests run
        // after a show.
        rt::ExtensionRegistry::setting(ADMOB, "showMs", "0");
        rt::Library::instance().loadFolder(rt::File::applicationDirectory().path() / "assets" / "library");
        rt::SoundLibrary::instance().loadText("sounds.json", soundTable());
        main.soundMaster = std::make_shared<SoundMaster>(&main);
    }
    void TearDown() override {
        main.adManager.reset();
        main.soundMaster.reset();
        resetAdSide();
        rt::ExtensionRegistry::reset();
        rt::Capabilities::reset();
        rt::SharedObject::forgetAll();
        rt::File::resetSettings();
        rt::SoundLibrary::instance().clear();
        PlayerTest::TearDown();
    }
    // The profile has to be set before the manager is made, because the constructor's results
    // depend on it. The reference returned belongs to `main` and ends when `main.adManager` is
    // reset or replaced.
    AdManager& build(const char* profile = "android") {
        rt::Capabilities::setProfile(profile);
        main.adManager = std::make_shared<AdManager>(&main, "127.0.0.1:1", 122, "pomla2", "1.4.0");
        main.adManager->useInterAdMC();
        return *main.adManager;
    }
    // Starts the tune afresh, so that a pause from an earlier case does not carry over into the
    // next check.
    void playTune() {
        main.soundMaster->stopBGM();
        main.soundMaster->playBGM(SoundMaster::BGM_Main1);
    }
    bool tunePaused() { return main.soundMaster->sm->mySoundBGMArr.at(SoundMaster::BGM_Main1)->chudanFlg; }
    // Picks the recorded calls of one native function in their order and keeps the first argument,
    // which is the unit id for the calls asked about here. That argument must be a string:
    // setBannerAlignWithOffset begins with a number, so the banner test reads its line directly.
    std::vector<std::string> calls(const testsupport::TraceCapture& native, const std::string& fn) {
        std::vector<std::string> out;
        for (auto& l : native.lines())
            if (l["fn"] == fn) out.push_back(l["args"].empty() ? "" : l["args"][0].get<std::string>());
        return out;
    }

    // The bridges and the class-wide values live for the run: every test starts them afresh.
    static void resetAdSide() {
        VideoRewardsPlus::resetInstance();
        VideoRewardsPlus::unbindShell();
        AdmobAdvert::resetInstance();
        UMeng::resetInstance();
        AdManager::resetClassValues();
    }

    // Declared before `main`, so the folder outlives `main` and what it still holds when the
    // fixture is destroyed.
    testsupport::TempFolder storage;
    Main main{Main::Bare{}};
};

TEST_F(AdManagerTest, OnlineParametersSetCountersSwitchesAndTheBadge) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> params;
        const char* storedTip;  // nullptr: none stored
        // Without a usable parameter the counters start at 6 and 3. A fraction is cut off ("1.9"
        // gives 1) and "0" is taken as 0, while "many" and an empty text fall back to the start
        // value.
        int step1, step2;
        // A switch that is set counts as on for the exact text "on", so "ON" turns it off. Unset,
        // the interstitial switch is on and the native one off. The badge shows when the number of
        // games differs from the stored one; with nothing stored, even 0 counts as different.
        bool interSwitch, nativeSwitch, showTips;
    } cases[] = {
        {"none", {}, nullptr, 6, 3, true, false, false},
        {"counts", {{"ads_inter_count_step1", "2"}, {"ads_inter_count_step2", "1.9"}}, nullptr, 2, 1, true, false, false},
        {"count that is no number", {{"ads_inter_count_step1", "many"}, {"ads_inter_count_step2", "0"}}, nullptr, 6, 0, true, false, false},
        {"switches off", {{"inersitialAdSwitch", "off"}, {"nativeAdSwitch", "off"}}, nullptr, 6, 3, false, false, false},
        {"switches on", {{"inersitialAdSwitch", "on"}, {"nativeAdSwitch", "on"}}, nullptr, 6, 3, true, true, false},
        {"switch not exactly on", {{"inersitialAdSwitch", "ON"}}, nullptr, 6, 3, false, false, false},
        {"empty is not set", {{"inersitialAdSwitch", ""}, {"ads_inter_count_step1", ""}}, nullptr, 6, 3, true, false, false},
        {"games as stored", {{"getmoregames", "3"}}, "3", 6, 3, true, false, false},
        {"more games", {{"getmoregames", "4"}}, "3", 6, 3, true, false, true},
        {"nothing stored yet", {{"getmoregames", "0"}}, nullptr, 6, 3, true, false, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Releasing the old manager first matters: make_shared would otherwise construct the new
        // one while the old is alive. The registry reset also drops the sides and their settings,
        // so both are put back before the build reads them.
        main.adManager.reset();
        AdManager::resetClassValues();
        UMeng::resetInstance();
        rt::ExtensionRegistry::reset();
        rt::registerStandInSides();
        for (auto& [k, v] : c.params) rt::ExtensionRegistry::setting(UMENG, k, v);
        auto tips = rt::SharedObject::getLocal("quarno_tips");
        tips->clear();
        if (c.storedTip) tips->data().set("tip", c.storedTip);
        AdManager& ads = build();
        EXPECT_EQ(AdManager::show_inter_count_step1, c.step1);
        // The value with the _server ending is what the countdown starts again from; the other is
        // the running count, and the two are equal until an event is counted.
        EXPECT_EQ(AdManager::show_inter_count_step1_server, c.step1);
        EXPECT_EQ(AdManager::show_inter_count_step2, c.step2);
        EXPECT_EQ(AdManager::show_inter_count_step2_server, c.step2);
        EXPECT_EQ(AdManager::inersitialAdSwitch, c.interSwitch);
        EXPECT_EQ(AdManager::nativeAdSwitch, c.nativeSwitch);
        EXPECT_EQ(ads.showTips, c.showTips);
    }
    // The last case left the badge on with 0 games and nothing stored. Saving stores that 0 and
    // takes the badge away; the objects in memory are forgotten before the value is looked up
    // again.
    main.adManager->saveTips();
    rt::SharedObject::forgetAll();
    EXPECT_EQ(rt::SharedObject::getLocal("quarno_tips")->data().get("tip").toInt(), 0);
    EXPECT_FALSE(main.adManager->showTips);
}

TEST_F(AdManagerTest, TheCountdownAsksAtOneAndStartsAgainWhenAnInterstitialShows) {
    struct Case {
        const char* name;
        const char* profile;
        // Stages 0 to 4 use the first counter and stages from 5 on the second, so the cases with 4
        // and 5 stand on either side of the border.
        int selectStageNo;
        std::vector<std::pair<const char*, const char*>> params;
        bool ready;
        std::string shown;  // one letter per counted event: S shown, - not
        // From 6, five events count down to 1, the sixth shows and sets 6 again, the twelfth shows
        // again, and the thirteenth leaves 5. Where nothing can be shown the counter stays at 1,
        // so each further event asks again instead of waiting for a new countdown.
        int counterAfter;
    } cases[] = {
        {"first group", "android", 0, {}, true, "-----S-----S-", 5},
        {"second group", "ios", 7, {}, true, "--S--S-", 2},
        {"start value 1", "android", 4, {{"ads_inter_count_step1", "1"}}, true, "SSS", 1},
        {"switch off", "android", 0, {{"inersitialAdSwitch", "off"}}, true, "--------", 1},
        {"no unit ready", "ios", 5, {}, false, "-----", 1},
        {"neither iOS nor Android", "windows", 0, {}, true, "--------", 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        main.adManager.reset();
        AdManager::resetClassValues();
        UMeng::resetInstance();
        AdmobAdvert::resetInstance();
        rt::ExtensionRegistry::reset();
        rt::registerStandInSides();
        rt::ExtensionRegistry::setting(ADMOB, "showMs", "0");
        rt::ExtensionRegistry::setting(ADMOB, "interstitialReady", c.ready ? "true" : "false");
        for (auto& [k, v] : c.params) rt::ExtensionRegistry::setting(UMENG, k, v);
        AdManager& ads = build(c.profile);
        ads.initIntersitial();
        std::string shown;
        int closes = 0;
        // The expected text also sets how many events are sent, one for each letter.
        for (std::size_t i = 0; i < c.shown.size(); ++i) {
            shown += ads.interCountStep(c.selectStageNo, [&] { ++closes; }) ? 'S' : '-';
            ticks(2);  // the close comes back from the network
        }
        EXPECT_EQ(shown, c.shown);
        // The callback runs once for an interstitial that was shown and closed, and not at all for
        // an event that showed nothing.
        EXPECT_EQ(closes, std::count(c.shown.begin(), c.shown.end(), 'S'));
        EXPECT_EQ(c.selectStageNo < 5 ? AdManager::show_inter_count_step1 : AdManager::show_inter_count_step2,
                  c.counterAfter);
    }
}

TEST_F(AdManagerTest, ACountThatIsNoNumberKeepsTheGroupGettingInterstitials) {
    // "three" cannot be read as a number, so the second group keeps its start value 3 and shows at
    // the third and the sixth event.
    rt::ExtensionRegistry::setting(UMENG, "ads_inter_count_step2", "three");
    AdManager& ads = build();
    ads.initIntersitial();
    std::string shown;
    for (int i = 0; i < 6; ++i) {
        // An empty callback is allowed: the close that follows has nothing to call, and the
        // countdown goes on as usual.
        shown += ads.interCountStep(9, nullptr) ? 'S' : '-';
        ticks(2);
    }
    EXPECT_EQ(shown, "--S--S");
}

TEST_F(AdManagerTest, InterstitialUnitsByPlatform) {
    struct Case {
        const char* profile;
        const char* unit1Ready;
        const char* unit2Ready;
        bool shown;
        const char* unitShown;  // "" none
        // Unit 1 pauses the tune and turns both switches off; unit 2, the fallback on iOS, does
        // neither. `startedAgain` lists the units found not ready, whose load is started anew by
        // the same call. Android does not fall back to unit 2 even when that one is ready.
        bool tunePaused, switchesOff;
        std::vector<std::string> startedAgain;
    } cases[] = {
        {"android", "true", "true", true, "interstitial-unit-1", true, true, {}},
        {"android", "false", "true", false, "", false, false, {"interstitial-unit-1"}},
        {"ios", "true", "true", true, "interstitial-unit-1", true, true, {}},
        {"ios", "false", "true", true, "interstitial-unit-2", false, false, {"interstitial-unit-1"}},
        {"ios", "false", "false", false, "", false, false, {"interstitial-unit-1", "interstitial-unit-2"}},
        {"windows", "true", "true", false, "", false, false, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " " + c.unit1Ready + "/" + c.unit2Ready);
        main.adManager.reset();
        AdmobAdvert::resetInstance();
        UMeng::resetInstance();
        rt::ExtensionRegistry::reset();
        rt::registerStandInSides();
        rt::ExtensionRegistry::setting(ADMOB, "interstitial1Ready", c.unit1Ready);
        rt::ExtensionRegistry::setting(ADMOB, "interstitial2Ready", c.unit2Ready);
        AdManager& ads = build(c.profile);
        ads.initIntersitial();
        AdmobAdvert::startInterstitialWithUnitId(AdManager::intersUnitIdL2);  // the second unit exists on every system here
        playTune();
        // Both switches are turned on beforehand, so that a show which turns them off can be told
        // from one that leaves them alone.
        ads.interAdMC->setHouchiOn(true);
        ads.interAdMC->setChudanFukkiOn(true);
        // The capture begins after the first loads, so the starts it holds come from the show
        // itself. No tick runs in a case, so no close can resume the tune or restore the switches
        // before the checks.
        testsupport::TraceCapture native("native");
        EXPECT_EQ(ads.showIntersitial([] {}), c.shown);
        auto shownUnits = calls(native, "showInterstitialWithUnitId");
        EXPECT_EQ(shownUnits.empty() ? "" : shownUnits[0], std::string(c.unitShown));
        EXPECT_EQ(calls(native, "startInterstitialWithUnitId"), c.startedAgain);
        EXPECT_EQ(tunePaused(), c.tunePaused);
        EXPECT_EQ(!ads.interAdMC->getHouchiOn() && !ads.interAdMC->getChudanFukkiOn(), c.switchesOff);
        if (c.switchesOff) {
            // The shell keeps the values the switches had before the show, which are the ones the
            // close puts back.
            EXPECT_TRUE(*VideoRewardsPlus::shell().chudanFukkiOn);
            EXPECT_TRUE(*VideoRewardsPlus::shell().houchiOn);
        }
        // The next load goes to the unit shown last (the first before any was shown).
        testsupport::TraceCapture reload("native");
        ads.loadIntersitial();
        // On iOS the reload is expected on unit 2 whenever unit 1 was not shown, including the
        // case where neither was ready. On Windows the list stays empty, as nothing is loaded
        // there.
        std::vector<std::string> expectReload;
        if (std::string(c.profile) == "android") expectReload = {"interstitial-unit-1"};
        if (std::string(c.profile) == "ios")
            expectReload = {std::string(c.unitShown) == "interstitial-unit-1" ? "interstitial-unit-1" : "interstitial-unit-2"};
        EXPECT_EQ(calls(reload, "startInterstitialWithUnitId"), expectReload);
    }
}

TEST_F(AdManagerTest, TheCloseOfAnInterstitialResumesAndPutsTheSwitchesBack) {
    int resumes = 0;
    // The shell is copied, changed in one hook and bound again, so the other hooks stay as they
    // were.
    VideoRewardsPlus::Shell shell = VideoRewardsPlus::shell();
    shell._active = [&](Main*) { ++resumes; };
    VideoRewardsPlus::bindShell(shell);
    AdManager& ads = build("android");
    ads.initIntersitial();
    // The two switches start out different, so the checks after the close can tell restoring the
    // old values from simply turning both on.
    ads.interAdMC->setHouchiOn(true);
    ads.interAdMC->setChudanFukkiOn(false);
    // Sets the running count alone, so the very next event shows. The start value is still 6,
    // which is what the counter returns to at the end.
    AdManager::show_inter_count_step1 = 1;
    bool retried = false;
    ASSERT_TRUE(ads.interCountStep(2, [&] { retried = true; }));
    EXPECT_FALSE(ads.interAdMC->getHouchiOn());
    EXPECT_FALSE(retried);
    // Captured after the show, so the one load found here is the one that the close started for
    // the next time.
    testsupport::TraceCapture native("native");
    ticks(2);
    EXPECT_TRUE(retried);
    EXPECT_EQ(resumes, 1);
    EXPECT_TRUE(ads.interAdMC->getHouchiOn());
    EXPECT_FALSE(ads.interAdMC->getChudanFukkiOn());
    EXPECT_EQ(calls(native, "startInterstitialWithUnitId"), std::vector<std::string>{"interstitial-unit-1"});
    EXPECT_EQ(AdManager::show_inter_count_step1, 6);
}

TEST_F(AdManagerTest, BannerRetriesThreeTimesBetweenRefills) {
    rt::ExtensionRegistry::setting(ADMOB, "bannerReady", "false");
    AdManager& ads = build();
    testsupport::TraceCapture native("native");
    int loaded = 0;
    // The callback belongs to a finished load, so it must not run while every attempt fails.
    ads.initBanner([&] { ++loaded; });
    ticks(10);
    EXPECT_EQ(calls(native, "startBannerWithUnitId").size(), 4u);  // the start and three restarts
    EXPECT_EQ(ads.bannerRetryCount, 3);
    EXPECT_EQ(loaded, 0);
    ASSERT_FALSE(native.lines().empty());
    auto align = std::find_if(native.lines().begin(), native.lines().end(),
                              [](auto& l) { return l["fn"] == "setBannerAlignWithOffset"; });
    ASSERT_NE(align, native.lines().end());
    EXPECT_EQ((*align)["args"].dump(), "[34,0,0]");

    // Nothing is loaded yet, so no native show is made, but the call sets off another load
    // although the three retries are used up. Its answer comes with the next tick, when the
    // setting already says ready.
    ads.showBanner();
    EXPECT_TRUE(calls(native, "showBannerWithUnitId").empty());
    rt::ExtensionRegistry::setting(ADMOB, "bannerReady", "true");
    ticks(1);
    EXPECT_EQ(loaded, 1);
    ads.showBanner();
    ads.hideBanner();
    EXPECT_EQ(calls(native, "showBannerWithUnitId"), std::vector<std::string>{"banner-unit"});
    EXPECT_EQ(calls(native, "hideBannerWithUnitId"), std::vector<std::string>{"banner-unit"});
}

TEST_F(AdManagerTest, RewardUnitsSwitchOnLoadFailuresWithinTheBudget) {
    rt::ExtensionRegistry::setting(ADMOB, "videoReady", "false");
    // The capture has to begin before the build, because building the manager already starts the
    // first video load.
    testsupport::TraceCapture native("native");
    AdManager& ads = build();
    ticks(10);
    // A failed load switches to the other unit and tries again. Three retries after the first load
    // make four loads, alternating between the two units, and then the manager stops although
    // ticks remain.
    EXPECT_EQ(calls(native, "loadVideoWithUnitId"),
              (std::vector<std::string>{"video-unit-1", "video-unit-2", "video-unit-1", "video-unit-2"}));
    EXPECT_EQ(ads.rewardRetryCount, 3);

    // Two failures, a success, two more failures: a switch, then a refill without one.
    rt::ExtensionRegistry::setting(ADMOB, "videoReady", "true");
    EXPECT_TRUE(ads.isVideoReady());
    rt::ExtensionRegistry::setting(ADMOB, "videoReady", "false");
    // Set by hand, so that part of the budget is free again after the first half of the test left
    // it at 3.
    ads.rewardRetryCount = 1;
    std::string before = ads.currentRewardId;
    EXPECT_FALSE(ads.isVideoReady());  // not ready: a new load starts, and fails
    ticks(3);
    EXPECT_NE(ads.currentRewardId, before);
    EXPECT_EQ(ads.rewardRetryCount, 3);
}

TEST_F(AdManagerTest, TheOwnAdLayerStaysHidden) {
    AdManager& ads = build("ios");
    auto footer = ads.addFotter();
    auto rectangle = ads.addRectangle(300);
    EXPECT_EQ(ads.adArr.size(), 2u);
    EXPECT_EQ(rectangle->width(), 300);
    EXPECT_EQ(rectangle->height(), 250);
    // The address carries twice the size of the rectangle: 300 by 250 becomes 600_500.
    EXPECT_NE(rectangle->adUrl().find("_600_500.php"), std::string::npos);
    EXPECT_EQ(rectangle->html(), ads.url_html);
    EXPECT_FALSE(ads.sinsaCheck());
    EXPECT_FALSE(ads._start_interAdMC());
    EXPECT_FALSE(ads._is_disp_interAdMC());
    EXPECT_FALSE(ads._is_disp_clickReword());
    ads._start_jishaZengamen();  // no full-screen ad was made
    EXPECT_EQ(ads.zengamenCnt, 0);
    ads.useJishaZengamen();
    ads._start_jishaZengamen();
    // The start is counted although the ad does not appear, so the counter tells whether a
    // full-screen ad existed when the start was asked for.
    EXPECT_EQ(ads.zengamenCnt, 1);
    EXPECT_FALSE(ads._is_disp_jishaZengamen());
    ads._videoStart();  // drops the full-screen ad for the run
    EXPECT_EQ(ads.jishaZengamen, nullptr);
    ads._start_jishaZengamen();
    EXPECT_EQ(ads.zengamenCnt, 1);
    // Called with the full-screen ad already dropped, so these three have to cope with its pointer
    // being null.
    ads._adChudanAll();
    ads._adActiveAll();
    ads._adStopAll();
}

TEST_F(AdManagerTest, VideoAdTagsCarryTheAdvertisingIdEscapedAndAreEmptyOnAndroid) {
    rt::ExtensionRegistry::setting("ane.zentorix.tweetiOS.TweetiOSANE", "adid", "5F3C9A2E-7B14-4D8E-9C61-2A7E0B4F8D13");
    // Read as JSON, the banner id holds a quotation mark and a closing script tag. Put into the
    // page unescaped, it would end the string and the script element early, so the raw text must
    // not be found there.
    GameSettings::use(rt::Json::parse(R"({"videoAd": {"bannerUnitId": "u\"1</script>", "interUnitId": "u2"}})"));
    AdManager& ios = build("ios");
    EXPECT_NE(ios.url_html.find("5F3C9A2E-7B14-4D8E-9C61-2A7E0B4F8D13"), std::string::npos);
    EXPECT_EQ(ios.url_html.find("u\"1</script>"), std::string::npos);
    EXPECT_NE(ios.url_html_inter.find("\"u2\""), std::string::npos);

    // An id that is not one leaves the tag without it.
    main.adManager.reset();
    rt::ExtensionRegistry::setting("ane.zentorix.tweetiOS.TweetiOSANE", "adid", "x\"><script>alert(1)</script>");
    AdManager& odd = build("ios");
    EXPECT_EQ(odd.url_html.find("alert"), std::string::npos);

    // Ends the manager that `odd` refers to, so the checks on it have to come before this.
    main.adManager.reset();
    AdManager& android = build("android");
    EXPECT_EQ(android.url_html, "");
    EXPECT_EQ(android.url_html_inter, "");
    // The settings were replaced for the whole process and this fixture's own TearDown does not
    // restore them, so the test does it here.
    GameSettings::reset();
}

TEST_F(AdManagerTest, ANativeSideThatIsMissingLeavesEveryCallOnItsDefault) {
    // Takes away the sides that SetUp registered. The online parameters then have no one to answer
    // them, the first counter keeps its 6, and questions about readiness come back as false.
    rt::ExtensionRegistry::reset();
    AdManager& ads = build("ios");
    EXPECT_EQ(AdManager::show_inter_count_step1, 6);
    EXPECT_FALSE(ads.isVideoReady());
    EXPECT_FALSE(ads.showIntersitial([] {}));
    ads.initBanner([] {});
    ads.showBanner();
    ads.hideBanner();
    // With no advertising id to be had, the tag is still built and carries an empty one.
    EXPECT_NE(ads.url_html.find("\"idfa\":\"\""), std::string::npos);
    ticks(5);
}

}  // namespace
