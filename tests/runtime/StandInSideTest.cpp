#include <gtest/gtest.h>

#include "TestSupport.h"
#include "device/ExtensionContext.h"
#include "device/ExtensionRegistry.h"
#include "device/StatusEvent.h"
#include "device/sides/AdNetworkSide.h"
#include "device/sides/StandInSides.h"

using namespace rt;

namespace {

class StandInSideTest : public test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        registerStandInSides();
    }
    // The presenter is static and may hold references to a test's local variables, so it must not
    // outlast the test. Contexts are released before the registry is reset, and the base class
    // goes last, mirroring SetUp.
    void TearDown() override {
        AdNetworkSide::setPresenter(nullptr);
        contexts.clear();
        ExtensionRegistry::reset();
        PlayerTest::TearDown();
    }
    std::shared_ptr<ExtensionContext> open(const std::string& id) {
        auto ctx = ExtensionContext::createExtensionContext(id);
        ctx->addEventListener(StatusEvent::STATUS, this,
                              [this](Event& e) { statuses.push_back(static_cast<StatusEvent&>(e).level()); });
        contexts.push_back(ctx);
        return ctx;
    }
    // The "what" codes that arrived since the last look.
    std::vector<int> arrived() {
        std::vector<int> out;
        for (auto& level : statuses) out.push_back(Json::parse(level)["what"].get<int>());
        statuses.clear();
        return out;
    }
    std::vector<std::string> statuses;
    std::vector<std::shared_ptr<ExtensionContext>> contexts;
};

TEST_F(StandInSideTest, BannerLoadsHiddenAndFollowsItsReadiness) {
    auto ad = open("com.admob.ane");
    ad->call("startBannerWithUnitId", {Value("b")});
    ad->call("setBannerAlignWithOffset", {Value(34), Value(0), Value(0)});
    EXPECT_TRUE(ad->call("isReadyBannerWithUnitId", {Value("b")}).toBoolean());
    ad->call("showBannerWithUnitId", {Value("b")});
    ad->call("hideBannerWithUnitId", {Value("b")});
    ticks(1);
    EXPECT_EQ(arrived(), (std::vector<int>{15, 13}));

    // The setting overrules a banner that has already loaded. The new start gives 16, and once the
    // setting turns true the 15 follows without another start.
    ExtensionRegistry::setting("com.admob.ane", "bannerReady", "false");
    EXPECT_FALSE(ad->call("isReadyBannerWithUnitId", {Value("b")}).toBoolean());
    ad->call("startBannerWithUnitId", {Value("b")});
    ExtensionRegistry::setting("com.admob.ane", "bannerReady", "true");  // the pending banner completes
    ticks(1);
    EXPECT_EQ(arrived(), (std::vector<int>{16, 15}));
    EXPECT_TRUE(ad->call("isReadyBannerWithUnitId", {Value("b")}).toBoolean());
}

TEST_F(StandInSideTest, InterstitialUnitsAreReadyByOrderAndShowOnce) {
    // The number in the setting is the order of starting, not the unit's name: the unit started
    // second is the one held back.
    ExtensionRegistry::setting("com.admob.ane", "interstitial2Ready", "false");
    ExtensionRegistry::setting("com.admob.ane", "showMs", "500");
    auto ad = open("com.admob.ane");
    ad->call("startInterstitialWithUnitId", {Value("first")});
    ad->call("startInterstitialWithUnitId", {Value("second")});
    EXPECT_TRUE(ad->call("isReadyInterstitialWithUnitId", {Value("first")}).toBoolean());
    EXPECT_FALSE(ad->call("isReadyInterstitialWithUnitId", {Value("second")}).toBoolean());
    ad->call("showInterstitialWithUnitId", {Value("second")});
    ad->call("showInterstitialWithUnitId", {Value("first")});
    EXPECT_FALSE(ad->call("isReadyInterstitialWithUnitId", {Value("first")}).toBoolean());
    ticks(1);
    EXPECT_EQ(arrived(), (std::vector<int>{3, 4, 2, 1}));
    // With the tick above this makes 12 frames, 12 / 24 s = 500 ms, still one short of the close.
    ticks(11);  // 500 ms at 24 frames a second: the close comes with the 13th frame
    EXPECT_TRUE(arrived().empty());
    ticks(2);
    EXPECT_EQ(arrived(), std::vector<int>{0});
}

TEST_F(StandInSideTest, RewardedVideoShowsRewardsAndCloses) {
    auto ad = open("com.admob.ane");
    EXPECT_FALSE(ad->call("isReadyVideo").toBoolean());
    ad->call("startVideoWithUnitId", {Value("v")});
    ad->call("loadVideoWithUnitId", {Value("v")});
    EXPECT_TRUE(ad->call("isReadyVideo").toBoolean());
    ad->call("showVideo");
    EXPECT_FALSE(ad->call("isReadyVideo").toBoolean());
    ticks(1);
    EXPECT_EQ(arrived(), (std::vector<int>{9, 8}));
    // The default length is 2000 ms, which is 48 frames at 24 a second. Together with the tick
    // above this makes 49, enough for the video to end.
    ticks(48);
    EXPECT_EQ(arrived(), (std::vector<int>{11, 6}));

    // No reward, and a show without a loaded video, still end in a close.
    ExtensionRegistry::setting("com.admob.ane", "videoReward", "false");
    ad->call("loadVideoWithUnitId", {Value("v")});
    ad->call("showVideo");
    ticks(50);
    EXPECT_EQ(arrived(), (std::vector<int>{9, 8, 12, 6}));
    // With no video ready the show ends in 6 without waiting for the running time. The load stays
    // pending, so turning the setting back on gives its 9 without another call.
    ExtensionRegistry::setting("com.admob.ane", "videoReady", "false");
    ad->call("loadVideoWithUnitId", {Value("v")});
    ad->call("showVideo");
    ticks(1);
    EXPECT_EQ(arrived(), (std::vector<int>{10, 6}));
    ExtensionRegistry::setting("com.admob.ane", "videoReady", "true");
    ticks(1);
    EXPECT_EQ(arrived(), std::vector<int>{9});
    EXPECT_TRUE(ad->call("isReadyVideo").toBoolean());
}

TEST_F(StandInSideTest, TheDesktopPresenterHoldsTheVideoUntilItIsDone) {
    std::string label;
    double ms = 0;
    std::function<void()> done;
    AdNetworkSide::setPresenter([&](const std::string& l, double m, std::function<void()> d) {
        label = l;
        ms = m;
        done = std::move(d);
    });
    auto ad = open("com.admob.ane");
    ad->call("loadVideoWithUnitId", {Value("v")});
    ad->call("showVideo");
    // 100 frames are over four seconds, twice the 2000 ms passed to the presenter, yet the closing
    // codes wait for done(): a presenter takes the place of the timer.
    ticks(100);
    EXPECT_EQ(arrived(), (std::vector<int>{9, 8}));
    EXPECT_EQ(label, "Rewarded video");
    EXPECT_EQ(ms, 2000);
    ASSERT_TRUE(done);
    done();
    ticks(1);
    EXPECT_EQ(arrived(), (std::vector<int>{11, 6}));

    // A presenter that finishes after the side is gone reports nothing.
    ad->call("loadVideoWithUnitId", {Value("v")});
    ad->call("showVideo");
    contexts.clear();
    // The fixture's list and this variable both hold the context, so both must let go for the side
    // to disappear. By now done is the callback of the second show.
    ad.reset();
    done();
    ticks(1);
}

TEST_F(StandInSideTest, AnalyticsAnswersParametersFromSettingsAndRecords) {
    // The table mixes a string and a number; both are answered as text.
    applyStandInSettings(Json::parse(R"({"com.umeng.ane": {"inersitialAdSwitch": "off", "ads_inter_count_step1": 2}})"));
    auto um = open("com.umeng.ane");
    EXPECT_EQ(um->call("stringParams", {Value("inersitialAdSwitch")}).toString(), "off");
    EXPECT_EQ(um->call("stringParams", {Value("ads_inter_count_step1")}).toString(), "2");
    EXPECT_TRUE(um->call("stringParams", {Value("getmoregames")}).isNull());
    // Set after the context was opened and still answered, so the value is looked up at the call.
    ExtensionRegistry::setting("com.umeng.ane", "getmoregames", "4");
    EXPECT_EQ(um->call("stringParams", {Value("getmoregames")}).toString(), "4");
    EXPECT_TRUE(um->call("eventWithLabel", {Value("retry"), Value("2")}).isUndefined());
    um->call("shareImangeText", {Value("./shareicon/icon1"), Value("")});
    ticks(1);
    // The single code shows that neither the parameter queries nor eventWithLabel sends a status.
    EXPECT_EQ(arrived(), std::vector<int>{1});
}

TEST_F(StandInSideTest, ShareSideGivesTheAdvertisingIdWhenAllowed) {
    auto share = open("ane.zentorix.tweetiOS.TweetiOSANE");
    EXPECT_TRUE(share->call("isSupported").toBoolean());
    EXPECT_FALSE(share->call("getUUID").toString().empty());
    ExtensionRegistry::setting("ane.zentorix.tweetiOS.TweetiOSANE", "adid", "ID-1");
    EXPECT_EQ(share->call("getUUID").toString(), "ID-1");
    // The refusal wins over the configured id: "ID-1" is still set, yet the answer is empty.
    ExtensionRegistry::setting("ane.zentorix.tweetiOS.TweetiOSANE", "idfaAllowed", "false");
    EXPECT_FALSE(share->call("isSupportedIDFA").toBoolean());
    EXPECT_EQ(share->call("getUUID").toString(), "");
    // The parentheses make ten bytes of value 1; braces would make two bytes, 10 and 1.
    Value png = Value::makeBytes(std::vector<std::uint8_t>(10, 1));
    EXPECT_EQ(share->call("tweetWithTextImage", {Value("t"), png}).toString(), "");
}

}  // namespace
