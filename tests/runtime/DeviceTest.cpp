/*
 * Checks how the runtime presents the application and its device: the parsed descriptor, lifecycle
 * events, idle mode and exit, and the profile that imitates a platform. The application object,
 * the profile, the file settings and the platform queue are shared by the whole process, so the
 * fixture puts them back after each test. Lifecycle events are posted first and reach their
 * listeners on the player's next tick, while idle mode and exit take effect at once.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "core/PlatformQueue.h"
#include "device/Capabilities.h"
#include "device/NativeApplication.h"
#include "storage/File.h"
#include "ServiceTestSupport.h"

using namespace rt;
using testsupport::TempFolder;
using testsupport::TraceCapture;

namespace {

class DeviceTest : public ::testing::Test {
protected:
    // These four outlive the fixture; a profile or a queued event left behind would leak into the
    // next test.
    void TearDown() override {
        NativeApplication::reset();
        Capabilities::reset();
        File::resetSettings();
        PlatformQueue::instance().clear();
    }
    Player player{std::make_unique<VirtualClock>()};
};

// The runtime version as the game reads it: the namespace split at '/', the last segment as an
// integer with its fraction cut.
int runtimeVersion(const std::string& ns) {
    auto segment = ns.substr(ns.rfind('/') + 1);
    return segment.empty() ? 0 : int(std::stod(segment));
}

TEST_F(DeviceTest, TheShippedDescriptorGivesVersionIdAndPushEnvironment) {
    const ApplicationDescriptor& d = NativeApplication::instance().descriptor();
    ASSERT_TRUE(d.valid()) << d.error();
    EXPECT_EQ(runtimeVersion(d.namespaceUri()), 33);
    EXPECT_EQ(d.versionNumber(), "1.4.0");
    EXPECT_FALSE(d.id().empty());
    EXPECT_FALSE(d.name().empty());
    // The game reads the push environment from the raw text, comments included.
    EXPECT_NE(d.text().find("<!--<string>development</string>-->"), std::string::npos);
    // Together with the check above: development is commented out and production is the live line.
    EXPECT_NE(d.text().find("<string>production</string>"), std::string::npos);
}

// Valid means that the file exists and is well-formed XML. A missing namespace is still valid and
// reads as empty, whereas an unclosed element is not.
TEST_F(DeviceTest, ADescriptorThatCannotBeReadIsEmpty) {
    TempFolder tmp;
    struct Case { const char* name; const char* content; bool valid; const char* ns; } cases[] = {
        {"other.xml", R"(<application xmlns="http://ns.example.local/application/4.2"><id>x</id></application>)", true,
         "http://ns.example.local/application/4.2"},
        {"nons.xml", "<application><id>x</id></application>", true, ""},
        {"broken.xml", "<application xmlns=\"a/1\"><id>", false, ""},
        {"missing.xml", nullptr, false, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto path = tmp.path() / c.name;
        // A null content writes no file, which is what makes the "missing.xml" case missing.
        if (c.content) std::ofstream(path) << c.content;
        auto d = ApplicationDescriptor::load(path);
        EXPECT_EQ(d.valid(), c.valid);
        EXPECT_EQ(d.namespaceUri(), c.ns);
        // A failed load keeps no raw text either, even for "broken.xml", which does have contents
        // on disk.
        EXPECT_EQ(d.text().empty(), !c.valid);
    }
}

TEST_F(DeviceTest, LifecycleEventsArriveBetweenFramesInOrder) {
    struct Case { bool preventExit; bool exits; } cases[] = {{false, true}, {true, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.preventExit);
        // Each case needs a fresh application: the first one ends with an exit requested, which
        // would spoil the second.
        NativeApplication::reset();
        auto& app = NativeApplication::instance();
        std::vector<std::string> seen;
        for (const char* type : {Event::ACTIVATE, Event::DEACTIVATE, Event::EXITING}) {
            app.addEventListener(type, &seen, [&](Event& e) {
                seen.push_back(e.type());
                if (c.preventExit) e.preventDefault();
            });
        }
        TraceCapture trace("app");
        app.postDeactivate();
        app.postActivate();
        app.postExiting();
        // Posting only queues; no listener may run inside the post call itself.
        EXPECT_TRUE(seen.empty());
        player.tick();
        // The order is that of the posts, not that in which the listeners were added, which starts
        // with activate.
        EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate", "exiting"}));
        EXPECT_EQ(trace.field("op"), (std::vector<Json>{"deactivate", "activate", "exiting"}));
        // Preventing the default of the exiting event is what keeps the application running;
        // without it the exit is requested.
        EXPECT_EQ(app.exitRequested(), c.exits);
    }
}

TEST_F(DeviceTest, IdleModeAndExitAreTraced) {
    auto& app = NativeApplication::instance();
    TraceCapture trace("app");
    app.setSystemIdleMode("keepAwake");
    app.setSystemIdleMode("normal");
    // A refused mode throws, leaves the last good one in place and adds no line to the trace, as
    // the list at the end shows.
    EXPECT_THROW(app.setSystemIdleMode("sleepy"), std::invalid_argument);
    EXPECT_EQ(app.systemIdleMode(), "normal");
    EXPECT_FALSE(app.exitRequested());
    app.exit(3);
    EXPECT_TRUE(app.exitRequested());
    EXPECT_EQ(app.exitCode(), 3);
    std::vector<std::string> lines;
    for (auto l : trace.lines()) {
        // The "f" field is left out of the comparison. The loop works on copies, so the captured
        // lines stay whole.
        l.erase("f");
        lines.push_back(l.dump());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{R"({"ev":"app","op":"idleMode","value":"keepAwake"})",
                                               R"({"ev":"app","op":"idleMode","value":"normal"})",
                                               R"({"ev":"app","op":"exit","value":3})"}));
}

// The system and the manufacturer string need not agree: the Android profile says Linux for the
// first and Android for the second. Only the iOS profile offers notification styles, which is what
// push registration depends on.
TEST_F(DeviceTest, ProfilesDescribeTheDevice) {
    struct Case { const char* profile; const char* osHas; const char* makerHas; int w, h; std::size_t styles; } cases[] = {
        {"windows", "Windows", "Windows", 640, 1120, 0},
        {"ios", "iPhone OS", "iOS", 1170, 2532, 3},
        {"android", "Linux", "Android", 1080, 2400, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.profile);
        Capabilities::setProfile(c.profile);
        EXPECT_NE(Capabilities::os().find(c.osHas), std::string::npos);
        EXPECT_NE(Capabilities::manufacturer().find(c.makerHas), std::string::npos);
        EXPECT_EQ(Capabilities::screenResolutionX(), c.w);
        EXPECT_EQ(Capabilities::screenResolutionY(), c.h);
        EXPECT_EQ(Capabilities::language(), "ja");
        EXPECT_EQ(Capabilities::profile().notificationStyles.size(), c.styles);
    }
    // Only the Windows profile may look like Windows: the game branches on it.
    Capabilities::setProfile("ios");
    EXPECT_EQ(Capabilities::os().find("Windows"), std::string::npos);
    EXPECT_THROW(Capabilities::setProfile("symbian"), std::invalid_argument);
    // The unknown name was refused before anything changed, so the earlier profile still holds.
    EXPECT_EQ(Capabilities::profile().name, "ios");
    Capabilities::reset();
    // Windows is the profile in force when none has been set.
    EXPECT_EQ(Capabilities::profile().name, "windows");
}

}  // namespace
