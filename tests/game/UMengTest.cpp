/*
 * Checks the static UMeng bridge in both directions: the names and arguments it sends, how it
 * reads native answers, and how posted status events reach the share listeners. The bridge is one
 * shared instance, so SetUp drops an old one before it registers the probe side, and TearDown
 * drops it again before it resets the registry. Calls arrive in the probe's call(); events start
 * from the probe's post() and are checked after a player tick.
 */
#include <gtest/gtest.h>

#include "ServiceTestSupport.h"
#include "TestSupport.h"
#include "com/umeng/UMeng.h"
#include "device/ExtensionRegistry.h"
#include "device/ExtensionSide.h"

namespace {

// Answers "stringParams" from a fixed table (nothing for names it does not hold).
class UMengProbeSide : public rt::ExtensionSide {
public:
    // The factory hands the side over to the registry, so this pointer is how a test reaches the
    // one made most recently.
    static inline UMengProbeSide* last = nullptr;
    UMengProbeSide() { last = this; }
    ~UMengProbeSide() override {
        // The check keeps the late destruction of an older side from clearing the pointer to a
        // newer one.
        if (last == this) last = nullptr;
    }
    rt::Value call(const std::string& fn, const std::vector<rt::Value>& args) override {
        if (fn == "stringParams") {
            std::string key = args.at(0).toString();
            if (key == "count") return rt::Value(4);
            if (key == "switch") return rt::Value("on");
            if (key == "empty") return rt::Value("");
            // Null and the undefined value below are two different native answers; the bridge is
            // expected to read both as "null".
            if (key == "null") return rt::Value(nullptr);
            return rt::Value();
        }
        // A number and not a truth value: the bridge must take 1 as true.
        if (fn == "boolParams" || fn == "isIpad") return rt::Value(1);
        return rt::Value();
    }
    void post(const std::string& level) { postStatus("status", level); }
};

class UMengTest : public rt::test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        UMeng::resetInstance();  // another test may have left a bridge without a side
        rt::ExtensionRegistry::registerSide(UMeng::EXTENSION_ID,
                                            [](const std::string&) { return std::make_unique<UMengProbeSide>(); });
    }
    void TearDown() override {
        UMeng::resetInstance();
        rt::ExtensionRegistry::reset();
        PlayerTest::TearDown();
    }
};

TEST_F(UMengTest, EachCallSendsItsNameAndArgumentsInOrder) {
    testsupport::TraceCapture native("native");
    UMeng::startWithConfigure("k", "wk", "ws", "qq", "fb", "tk", "ts");
    UMeng::eventWithLabel("levelbegin", "3");
    UMeng::eventWithAttributes("levelend", R"({"key":"3","value":"success"})");
    UMeng::shareImangeText("./shareicon/icon1", "");
    UMeng::shareWebUrl("t", "d", "http://127.0.0.1/", "thum");
    EXPECT_EQ(UMeng::stringParams("switch"), "on");
    EXPECT_TRUE(UMeng::boolParams("switch"));
    EXPECT_TRUE(UMeng::isIpad());
    std::vector<std::string> sent;
    for (auto& line : native.lines()) {
        EXPECT_EQ(line["ext"], "com.umeng.ane");
        sent.push_back(line["fn"].get<std::string>() + line["args"].dump());
    }
    EXPECT_EQ(sent, (std::vector<std::string>{
                        // The keys and secrets of the configuration never reach the trace.
                        R"(startWithConfigure["***","***","***","***","***","***","***"])",
                        R"(eventWithLabel["levelbegin","3"])",
                        R"(eventWithAttributes["levelend","{\"key\":\"3\",\"value\":\"success\"}"])",
                        R"(shareImangeText["./shareicon/icon1",""])",
                        R"(shareWebUrl["t","d","http://127.0.0.1/","thum"])",
                        R"(stringParams["switch"])",
                        R"(boolParams["switch"])",
                        R"(isIpad[])",
                    }));
}

// The number 4 comes back as the text "4" and an empty text stays empty, so "" and "null" remain
// distinct: the second stands for a null or missing value.
TEST_F(UMengTest, OnlineParametersComeBackAsTextAndNothingReadsNull) {
    struct Case { const char* key; const char* text; } cases[] = {
        {"count", "4"}, {"switch", "on"}, {"empty", ""}, {"null", "null"}, {"unknown", "null"},
    };
    for (auto& c : cases) EXPECT_EQ(UMeng::stringParams(c.key), c.text) << c.key;
    // Dropping the instance as well as the registration makes the next call start from a bridge
    // that finds no side. Reads then give "null" or false, and sending an event does not throw.
    UMeng::resetInstance();
    rt::ExtensionRegistry::reset();
    EXPECT_EQ(UMeng::stringParams("count"), "null");
    EXPECT_FALSE(UMeng::boolParams("switch"));
    EXPECT_NO_THROW(UMeng::eventWithLabel("retry", "1"));
}

// Each listener records the "what" number it belongs to: 0 fail, 1 success, 2 cancel, 3 menu.
// Posting 3, 0, 4, 2, "x", 1 therefore leaves 3, 0, 2, 1: 4 has no slot, "x" is not JSON, and
// neither stops the events after it.
TEST_F(UMengTest, ShareResultsReachTheirSlotsOnly) {
    std::vector<int> called;
    UMeng::setShareResultFailListener([&] { called.push_back(0); });
    UMeng::setShareResultSuccessListener([&] { called.push_back(1); });
    UMeng::setShareResultCancelListener([&] { called.push_back(2); });
    UMeng::setShareResultShowMenuView([&] { called.push_back(3); });
    // `last` is used without a null check. The listener setters above are the first bridge calls
    // of this test, so they have to come before the posts.
    for (const char* level : {R"({"what":3})", R"({"what":0})", R"({"what":4})", R"({"what":2})", "x", R"({"what":1})"})
        UMengProbeSide::last->post(level);
    player->tick();
    EXPECT_EQ(called, (std::vector<int>{3, 0, 2, 1}));
}

}  // namespace
