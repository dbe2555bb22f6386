/*
 * Drives TweetANEiOS against a fake extension side and checks both what the bridge returns and
 * which native calls it sends. SetUp registers a factory for the fake side, and the side reads the
 * shared probe when it is called, so a test can change an answer after the bridge exists. A
 * capture of the "native" trace holds the calls, which sent() flattens for comparison. TearDown
 * resets the registry and the device profile, so neither carries over to the next test.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "ServiceTestSupport.h"
#include "TestSupport.h"
#include "device/Capabilities.h"
#include "device/ExtensionRegistry.h"
#include "device/ExtensionSide.h"
#include "display/BitmapData.h"
#include "tweetiOS/TweetANEiOS.h"

namespace {

// Global, because the registry creates the side through a factory and the tests hold no pointer to
// it.
struct ShareProbe {
    bool supported = true;
    bool idfa = true;
    bool failing = false;
    rt::Value supportedAnswer;  // when set, the raw answer to "isSupported"
};
ShareProbe probe;

class ShareProbeSide : public rt::ExtensionSide {
public:
    rt::Value call(const std::string& fn, const std::vector<rt::Value>& args) override {
        if (probe.failing) throw std::runtime_error("share side broke");
        // A raw answer wins over the plain flag, which lets a test send a value of the wrong type.
        if (fn == "isSupported") return probe.supportedAnswer.isUndefined() ? rt::Value(probe.supported) : probe.supportedAnswer;
        if (fn == "isSupportedIDFA") return rt::Value(probe.idfa);
        if (fn == "getUUID") return rt::Value("AAAA-1111");
        // at(1) throws when fewer than two arguments arrive, so a missing picture has to come as
        // an explicit null.
        if (fn == "tweetWithTextImage") return rt::Value(args.at(1).isNull() ? "no picture" : "picture");
        if (fn == "tweetWithText" || fn == "tweetWithTextURL") return rt::Value("sent");
        return rt::Value();
    }
};

class TweetANEiOSTest : public rt::test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        // The probe outlives a test, so switches such as failing must go back to their defaults
        // here.
        probe = ShareProbe{};
        rt::ExtensionRegistry::registerSide(TweetANEiOS::EXTENSION_ID,
                                            [](const std::string&) { return std::make_unique<ShareProbeSide>(); });
    }
    void TearDown() override {
        rt::ExtensionRegistry::reset();
        rt::Capabilities::reset();
        PlayerTest::TearDown();
    }
    // Name and JSON arguments are joined without a space, so a call without arguments reads
    // "isSupported[]".
    std::vector<std::string> sent(const testsupport::TraceCapture& native) {
        std::vector<std::string> out;
        for (auto& line : native.lines()) out.push_back(line["fn"].get<std::string>() + line["args"].dump());
        return out;
    }
};

// On iOS isSupportedIDFA shows up twice, since get_adid asks again before it fetches the UUID; on
// a "no" it stops there and gives "". The other profiles make no native call at all.
TEST_F(TweetANEiOSTest, DeviceTestsAndAdvertisingIdByPlatform) {
    struct Case {
        const char* profile;
        bool idfa;
        bool supported, supportedIDFA;
        const char* adid;
        std::vector<std::string> calls;
    } cases[] = {
        {"ios", true, true, true, "AAAA-1111", {"isSupported[]", "isSupportedIDFA[]", "isSupportedIDFA[]", "getUUID[]"}},
        {"ios", false, true, false, "", {"isSupported[]", "isSupportedIDFA[]", "isSupportedIDFA[]"}},
        {"android", true, false, false, "", {}},
        {"windows", true, false, false, "", {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + (c.idfa ? "" : " without advertising id"));
        rt::Capabilities::setProfile(c.profile);
        probe.idfa = c.idfa;
        TweetANEiOS share;
        // Starts after the bridge is built, so calls made during construction would not be in the
        // list.
        testsupport::TraceCapture native("native");
        EXPECT_EQ(share.isSupported(), c.supported);
        EXPECT_EQ(share.isSupportedIDFA(), c.supportedIDFA);
        EXPECT_EQ(share.get_adid(), c.adid);
        EXPECT_EQ(sent(native), c.calls);
    }
}

TEST_F(TweetANEiOSTest, ShareCallsAndWhatTheyGiveBack) {
    rt::Capabilities::setProfile("ios");
    TweetANEiOS share;
    testsupport::TraceCapture native("native");
    auto picture = std::make_shared<rt::BitmapData>(4, 3, true, 0xFFFF0000u);
    EXPECT_EQ(share.tweet_text("hello"), "sent");
    EXPECT_EQ(share.tweet_img("with", picture), "picture");
    EXPECT_EQ(share.tweet_img("without", nullptr), "no picture");
    EXPECT_EQ(share.tweet_url("look", "http://127.0.0.1/x"), "sent");
    auto calls = sent(native);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], R"(tweetWithText["hello"])");
    EXPECT_EQ(calls[2], R"(tweetWithTextImage["without",null])");
    EXPECT_EQ(calls[3], R"(tweetWithTextURL["look","http://127.0.0.1/x"])");
    // The picture goes as PNG bytes, which the trace writes as their count.
    EXPECT_TRUE(native.lines()[1]["args"][1].is_number());
    // A PNG file opens with an eight-byte signature, so a larger count means more than that was
    // sent.
    EXPECT_GT(native.lines()[1]["args"][1].get<int>(), 8);

    probe.supportedAnswer = rt::Value("yes");  // not a truth value
    // The answer is not converted: a text counts as unsupported.
    EXPECT_FALSE(share.isSupported());
}

// When the side throws, the queries fall back to false or "", while the tweet calls return the
// text of the exception.
TEST_F(TweetANEiOSTest, ErrorsAndAMissingExtensionEndInTheDefaults) {
    rt::Capabilities::setProfile("ios");
    probe.failing = true;
    TweetANEiOS broken;
    EXPECT_FALSE(broken.isSupported());
    EXPECT_FALSE(broken.isSupportedIDFA());
    EXPECT_EQ(broken.get_adid(), "");
    EXPECT_EQ(broken.tweet_text("x"), "share side broke");
    EXPECT_EQ(broken.tweet_img("x", nullptr), "share side broke");

    // With the factory gone, the next bridge ends up without a context.
    rt::ExtensionRegistry::reset();
    TweetANEiOS missing;
    EXPECT_EQ(missing._context, nullptr);
    EXPECT_FALSE(missing.isSupported());
    EXPECT_EQ(missing.get_adid(), "");
    EXPECT_FALSE(missing.tweet_url("x", "y").empty());
}

}  // namespace
