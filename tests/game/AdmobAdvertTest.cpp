/*
 * Drives the AdmobAdvert bridge against a fake native side registered under its extension id.
 * Calls go out through the bridge and are read back from the "native" trace; statuses come in the
 * other way, posted on the newest fake side and delivered by a player tick to the listener slot
 * their code names. The bridge is a shared instance that outlives a single test, so it has to be
 * reset before a different side, or none, can take effect.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "ServiceTestSupport.h"
#include "TestSupport.h"
#include "com/admob/AdmobAdvert.h"
#include "com/admob/AdmobPrivateConst.h"
#include "device/ExtensionRegistry.h"
#include "device/ExtensionSide.h"

namespace {

// A native side that answers every query true, and posts what the test asks for.
class AdmobProbeSide : public rt::ExtensionSide {
public:
    // Points at the newest side without owning it. The destructor clears it only if it still
    // points at that object, so destroying an older side after a newer one was made does not lose
    // the newer one.
    static inline AdmobProbeSide* last = nullptr;
    static inline bool failing = false;
    AdmobProbeSide() { last = this; }
    ~AdmobProbeSide() override {
        if (last == this) last = nullptr;
    }
    // The prefix test covers the three isReady queries, whatever their ending. Other calls return
    // an undefined value, and while failing is set every call throws before it gets that far.
    rt::Value call(const std::string& fn, const std::vector<rt::Value>&) override {
        if (failing) throw std::runtime_error("native side failed in " + fn);
        if (fn.rfind("isReady", 0) == 0 || fn == "hasAD") return rt::Value(true);
        return rt::Value();
    }
    void post(const std::string& level) { postStatus("status", level); }
};

class AdmobAdvertTest : public rt::test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        AdmobAdvert::resetInstance();  // another test may have left a bridge without a side
        AdmobProbeSide::failing = false;
        rt::ExtensionRegistry::registerSide(AdmobAdvert::EXTENSION_ID,
                                            [](const std::string&) { return std::make_unique<AdmobProbeSide>(); });
    }
    // The bridge is dropped first, while the registry and the player it was made with still exist.
    void TearDown() override {
        AdmobAdvert::resetInstance();
        rt::ExtensionRegistry::reset();
        PlayerTest::TearDown();
    }
    // Needs a live side, because last is dereferenced unchecked: a test has to use the bridge
    // first, as the ones here do by setting a listener. The tick is what delivers the posted
    // status.
    void post(const std::string& level) {
        AdmobProbeSide::last->post(level);
        player->tick();
    }
};

TEST_F(AdmobAdvertTest, EachCallSendsItsNameAndArgumentsInOrder) {
    testsupport::TraceCapture native("native");
    struct Case {
        // Operations without a result return an undefined value, which toBoolean turns into false,
        // so one comparison serves both commands and queries.
        std::function<rt::Value()> op;
        const char* fn;  // nullptr: nothing is sent
        const char* args;
        bool result;
    } cases[] = {
        {[] { AdmobAdvert::startVideoWithUnitId("v1"); return rt::Value(); }, "startVideoWithUnitId", R"(["v1"])", false},
        {[] { AdmobAdvert::loadVideoWithUnitId("v1"); return rt::Value(); }, "loadVideoWithUnitId", R"(["v1"])", false},
        {[] { return rt::Value(AdmobAdvert::isReadyVideo()); }, "isReadyVideo", "[]", true},
        {[] { AdmobAdvert::showVideo(); return rt::Value(); }, "showVideo", "[]", false},
        {[] { AdmobAdvert::startInterstitialWithUnitId("i1"); return rt::Value(); }, "startInterstitialWithUnitId", R"(["i1"])", false},
        {[] { AdmobAdvert::loadInterstitial(); return rt::Value(); }, nullptr, "", false},
        {[] { return rt::Value(AdmobAdvert::isReadyInterstitialWithUnitId("i2")); }, "isReadyInterstitialWithUnitId", R"(["i2"])", true},
        {[] { AdmobAdvert::showInterstitialWithUnitId("i2"); return rt::Value(); }, "showInterstitialWithUnitId", R"(["i2"])", false},
        {[] { AdmobAdvert::startBannerWithUnitId("b"); return rt::Value(); }, "startBannerWithUnitId", R"(["b"])", false},
        {[] {
             // The two alignment flags are combined with OR and sent as one number, the 34 at the
             // head of the expected arguments.
             AdmobAdvert::setBannerAlignWithOffset(AdmobPrivateConst::AdmobBannerAlignBottom |
                                                       AdmobPrivateConst::AdmobBannerAlignHorizontalCenter,
                                                   0, 0);
             return rt::Value();
         },
         "setBannerAlignWithOffset", "[34,0,0]", false},
        {[] { AdmobAdvert::showBannerWithUnitId("b"); return rt::Value(); }, "showBannerWithUnitId", R"(["b"])", false},
        {[] { AdmobAdvert::hideBannerWithUnitId("b"); return rt::Value(); }, "hideBannerWithUnitId", R"(["b"])", false},
        {[] { return rt::Value(AdmobAdvert::isReadyBannerWithUnitId("b")); }, "isReadyBannerWithUnitId", R"(["b"])", true},
        {[] { AdmobAdvert::removeBannerWithUnitId("b"); return rt::Value(); }, "removeBannerWithUnitId", R"(["b"])", false},
        {[] { return rt::Value(AdmobAdvert::hasAd()); }, "hasAD", "[]", true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.fn ? c.fn : "loadInterstitial");
        std::size_t before = native.lines().size();
        EXPECT_EQ(c.op().toBoolean(), c.result);
        if (!c.fn) {
            EXPECT_EQ(native.lines().size(), before);
            continue;
        }
        ASSERT_EQ(native.lines().size(), before + 1);
        EXPECT_EQ(native.lines().back()["ext"], "com.admob.ane");
        EXPECT_EQ(native.lines().back()["fn"], c.fn);
        EXPECT_EQ(native.lines().back()["args"].dump(), c.args);
    }
}

TEST_F(AdmobAdvertTest, AStatusCallsOnlyTheSlotItsCodeNames) {
    std::vector<int> called;
    using Setter = void (*)(AdmobAdvert::Listener);
    // The order is the test: the position of a setter is the status code that must reach its slot,
    // 0 for the interstitial close up to 16 for the banner load failure. A setter moved in the
    // table would make its code fail.
    const Setter setters[] = {
        AdmobAdvert::setInterstitialCloseListener,   AdmobAdvert::setInterstitialShowListener,
        AdmobAdvert::setInterstitialShowFailListener, AdmobAdvert::setInterstitialDidLoadListener,
        AdmobAdvert::setInterstitialLoadFailListener, AdmobAdvert::setInterstitialClickListener,
        AdmobAdvert::setVideoCloseListener,          AdmobAdvert::setVideoClickListener,
        AdmobAdvert::setVideoShowListener,           AdmobAdvert::setVideoDidLoadListener,
        AdmobAdvert::setVideoLoadFailListener,       AdmobAdvert::setVideoRewardSuccessListener,
        AdmobAdvert::setVideoRewardFailListener,     AdmobAdvert::setBannerDidShowListener,
        AdmobAdvert::setBannerCloseListener,         AdmobAdvert::setBannerDidLoadListener,
        AdmobAdvert::setBannerLoadFailListener,
    };
    for (int i = 0; i < 17; ++i) setters[i]([&called, i] { called.push_back(i); });
    for (int what = 0; what <= 16; ++what) {
        called.clear();
        post("{\"what\":" + std::to_string(what) + ",\"params\":{}}");
        EXPECT_EQ(called, std::vector<int>{what}) << "what " << what;
    }
    called.clear();
    // All slots are filled, so a wrongly accepted status would show. Refused are codes just
    // outside 0 to 16, a number given as text, a fraction (6.5 is not cut to 6), a missing code,
    // text that is not JSON, a bare number and an empty string.
    for (const char* level : {R"({"what":17})", R"({"what":-1})", R"({"what":"6"})", R"({"what":6.5})",
                              R"({"params":{}})", "not json", "6", ""})
        post(level);
    EXPECT_TRUE(called.empty());
    // The same status twice calls twice: repeats are not merged, and a listener stays in its slot
    // after it ran.
    post(R"({"what":11})");
    post(R"({"what":11})");
    EXPECT_EQ(called, (std::vector<int>{11, 11}));
}

TEST_F(AdmobAdvertTest, ASlotKeepsOnlyItsLatestListener) {
    std::string calls;
    AdmobAdvert::setVideoCloseListener([&] { calls += "first "; });
    AdmobAdvert::setVideoCloseListener([&] { calls += "second "; });
    post(R"({"what":6})");
    // Setting nullptr empties the slot, so the next close status adds nothing to calls.
    AdmobAdvert::setVideoCloseListener(nullptr);
    post(R"({"what":6})");
    EXPECT_EQ(calls, "second ");

    // A listener that replaces its own slot runs to its end; the next status reaches the new one.
    AdmobAdvert::setVideoShowListener([&] {
        // Replacing the slot must not destroy the closure that is running: the line after this
        // still reads its captured reference to calls.
        AdmobAdvert::setVideoShowListener([&] { calls += "replaced "; });
        calls += "replacing ";
    });
    post(R"({"what":8})");
    post(R"({"what":8})");
    EXPECT_EQ(calls, "second replacing replaced ");
}

TEST_F(AdmobAdvertTest, WithoutANativeSideOrWhenItFailsEveryCallEndsInItsDefault) {
    // The failing run comes first because the missing one empties the registry for good. Each
    // round resets the bridge so that getInstance makes a new one: with a failing side it still
    // gets a context and each call on it throws, without a side extContext is null. Either way
    // commands return quietly and queries say false, though a working probe would answer true.
    for (bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "missing" : "failing");
        AdmobAdvert::resetInstance();
        if (missing) rt::ExtensionRegistry::reset();
        AdmobProbeSide::failing = !missing;
        EXPECT_EQ(AdmobAdvert::getInstance().extContext == nullptr, missing);
        EXPECT_NO_THROW({
            AdmobAdvert::startVideoWithUnitId("v");
            AdmobAdvert::loadVideoWithUnitId("v");
            AdmobAdvert::showVideo();
            AdmobAdvert::startInterstitialWithUnitId("i");
            AdmobAdvert::showInterstitialWithUnitId("i");
            AdmobAdvert::startBannerWithUnitId("b");
            AdmobAdvert::setBannerAlignWithOffset(34, 0, 0);
            AdmobAdvert::showBannerWithUnitId("b");
            AdmobAdvert::hideBannerWithUnitId("b");
            AdmobAdvert::removeBannerWithUnitId("b");
        });
        EXPECT_FALSE(AdmobAdvert::isReadyVideo());
        EXPECT_FALSE(AdmobAdvert::isReadyInterstitialWithUnitId("i"));
        EXPECT_FALSE(AdmobAdvert::isReadyBannerWithUnitId("b"));
        EXPECT_FALSE(AdmobAdvert::hasAd());
    }
}

TEST_F(AdmobAdvertTest, FunctionRegistryKeysByNameOrTicker) {
    // With the last argument true the given name is the key; with false it is a running number. A
    // null function yields no key but still uses up a number and a map entry: the keys go "close",
    // "0", nothing, "2", and the map ends with four entries. The figures hold for a map and
    // counter that start afresh.
    AdmobAdvert::Listener f = [] {};
    EXPECT_EQ(AdmobAdvert::functionToString("close", f, true), "close");
    EXPECT_EQ(AdmobAdvert::functionToString("ignored", f, false), "0");
    EXPECT_EQ(AdmobAdvert::functionToString("ignored", nullptr, false), std::nullopt);
    EXPECT_EQ(AdmobAdvert::functionToString("ignored", f, false), "2");
    EXPECT_EQ(AdmobAdvert::sFunctionMap.size(), 4u);
}

}  // namespace
