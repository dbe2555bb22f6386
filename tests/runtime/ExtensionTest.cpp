/*
 * Checks the bridge between the game and native extensions, using a small ad network registered
 * under "test.ads". Calls go straight to the side and return a value, and each one is traced.
 * Statuses take the other way: the side posts them, they wait in the platform queue, and the
 * player's tick hands them to the context's listeners. Settings are kept by extension name, so
 * they can be made before a context exists.
 */
#include <gtest/gtest.h>

#include "core/PlatformQueue.h"
#include "device/ExtensionContext.h"
#include "device/ExtensionRegistry.h"
#include "device/ExtensionSide.h"
#include "device/StatusEvent.h"
#include "ServiceTestSupport.h"

using namespace rt;
using testsupport::TraceCapture;

namespace {

// A side in the shape of an ad network: a readiness flag steered by a setting, a show call
// that reports back later through two status events.
class TestAdSide : public ExtensionSide {
public:
    // Posts before a caller can hold the context, let alone listen; the status is still received
    // because delivery waits for a tick.
    explicit TestAdSide(const std::string& type) { postStatus("created", type); }
    Value call(const std::string& fn, const std::vector<Value>& args) override {
        if (fn == "isReady") return Value(ready_);
        if (fn == "show") {
            postStatus("shown", R"({"what":1})");
            postStatus("closed", R"({"what":2})");
            return Value(true);
        }
        // A byte array reports its number of bytes; at() throws if the argument is missing.
        if (fn == "size") return Value(int(args.at(0).length()));
        // Other function names are no error and give undefined.
        return Value();
    }
    void setSetting(const std::string& key, const std::string& value) override {
        // Only the exact text "true" switches readiness on; any other value switches it off.
        if (key == "ready") ready_ = value == "true";
        postStatus("setting", key + "=" + value);
    }

private:
    bool ready_ = false;
};

class ExtensionTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered anew for each test, because the reset in TearDown drops it.
        ExtensionRegistry::registerSide("test.ads", [](const std::string& type) {
            return std::make_unique<TestAdSide>(type);
        });
    }
    void TearDown() override {
        ExtensionRegistry::reset();
        // Undelivered statuses would otherwise wait in the shared queue for the next test's
        // player.
        PlatformQueue::instance().clear();
    }
    std::vector<std::string> statuses;
    void listen(ExtensionContext& ctx) {
        ctx.addEventListener(StatusEvent::STATUS, this, [this](Event& e) {
            auto& s = static_cast<StatusEvent&>(e);
            statuses.push_back(s.code() + " " + s.level());
        });
    }
    Player player{std::make_unique<VirtualClock>()};
};

TEST_F(ExtensionTest, UnknownExtensionsGiveNoContext) {
    EXPECT_EQ(ExtensionContext::createExtensionContext("no.such.ane"), nullptr);
    EXPECT_NE(ExtensionContext::createExtensionContext("test.ads"), nullptr);
}

TEST_F(ExtensionTest, CallsAreTracedWithByteArraysAsTheirLength) {
    TraceCapture native("native");
    auto ctx = ExtensionContext::createExtensionContext("test.ads");
    Value png = Value::makeBytes(std::vector<std::uint8_t>(1234, 0x89));
    Value attrs = Value::makeObject();
    attrs.set("key", Value("1"));
    attrs.set("value", Value("success"));
    // The third case nests the byte array in an array: the length must replace it there too, or
    // 1234 bytes would land in the trace.
    struct Case { const char* fn; std::vector<Value> args; const char* traced; const char* result; } cases[] = {
        {"isReady", {}, "[]", "false"},
        {"size", {png}, "[1234]", "1234"},
        {"tweetWithTextImage", {Value("text"), png, Value::makeArray({png})}, R"(["text",1234,[1234]])", "undefined"},
        {"eventWithAttributes", {Value("levelend"), attrs}, R"(["levelend",{"key":"1","value":"success"}])", "undefined"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.fn);
        // Counting from here leaves out lines traced earlier, so each call must add exactly one of
        // its own.
        std::size_t before = native.lines().size();
        EXPECT_EQ(ctx->call(c.fn, c.args).toString(), c.result);
        ASSERT_EQ(native.lines().size(), before + 1);
        auto& line = native.lines().back();
        EXPECT_EQ(line["ext"], "test.ads");
        EXPECT_EQ(line["fn"], c.fn);
        EXPECT_EQ(line["args"].dump(), c.traced);
    }
}

TEST_F(ExtensionTest, StatusEventsArriveBetweenFramesInOrder) {
    ExtensionRegistry::setting("test.ads", "ready", "true");  // before the context exists
    auto ctx = ExtensionContext::createExtensionContext("test.ads", "banner");
    listen(*ctx);
    EXPECT_TRUE(ctx->call("isReady").toBoolean());
    ctx->call("show");
    ExtensionRegistry::setting("test.ads", "ready", "false");
    ExtensionRegistry::setting("other.ane", "ready", "true");  // reaches no one here
    EXPECT_TRUE(statuses.empty());
    // The setting reached the side at once; only the status that reports it waits for the tick.
    EXPECT_FALSE(ctx->call("isReady").toBoolean());

    player.tick();
    // The early setting is replayed to the side after its construction, which is why "created
    // banner" comes first.
    EXPECT_EQ(statuses, (std::vector<std::string>{
                            "created banner", "setting ready=true", R"(shown {"what":1})", R"(closed {"what":2})",
                            "setting ready=false"}));
    // A second tick must not deliver anything again.
    player.tick();
    EXPECT_EQ(statuses.size(), 5u);
}

TEST_F(ExtensionTest, ADisposedOrDroppedContextGetsNothingMore) {
    auto ctx = ExtensionContext::createExtensionContext("test.ads");
    listen(*ctx);
    // Flushes the "created" status, so that what is cleared below is not mistaken for a late
    // event.
    player.tick();
    statuses.clear();
    ctx->call("show");
    // Dispose comes after the show call, so its two statuses are already queued and must be
    // dropped as well.
    ctx->dispose();
    EXPECT_THROW(ctx->call("show"), std::logic_error);
    ExtensionRegistry::setting("test.ads", "ready", "true");
    player.tick();
    EXPECT_TRUE(statuses.empty());

    auto dropped = ExtensionContext::createExtensionContext("test.ads");
    dropped->call("show");
    // The last owner lets go while "shown" and "closed" are still queued. The test passes if the
    // tick below gets through without touching the dead context.
    dropped.reset();
    ExtensionRegistry::setting("test.ads", "ready", "true");
    player.tick();  // the queued events find no context and go nowhere
}

}  // namespace
