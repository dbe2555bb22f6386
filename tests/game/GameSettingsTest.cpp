/*
 * Looks up keys in settings JSON and checks the value or default that comes back. The JSON is
 * either handed in through use() or read from assets/settings.json under the app folder.
 * GameSettings and rt::File keep static state, so the fixture resets both after each test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "ServiceTestSupport.h"
#include "common/GameSettings.h"
#include "storage/File.h"

namespace {

class GameSettingsTest : public ::testing::Test {
protected:
    void TearDown() override {
        GameSettings::reset();
        // The sink set below captures a test's local vector by reference, so it must not outlive
        // that test.
        GameSettings::setDebugSink(nullptr);
        rt::File::resetSettings();
    }
};

TEST_F(GameSettingsTest, KeysReachNestedMembersAndFallBackOnAnythingElse) {
    GameSettings::use(rt::Json::parse(R"({
        "domain": "127.0.0.1:8080", "a.b": "flat wins", "a": {"b": "nested", "n": 7.9, "on": "on", "t": true},
        "bad": [1], "debugLog": false })"));
    EXPECT_EQ(GameSettings::text("domain"), "127.0.0.1:8080");
    // A member literally named "a.b" wins over the path a, then b, which holds "nested".
    EXPECT_EQ(GameSettings::text("a.b"), "flat wins");
    EXPECT_EQ(GameSettings::text("a.n"), "7.9");
    // The fraction is cut, not rounded: 7.9 gives 7.
    EXPECT_EQ(GameSettings::integer("a.n", 0), 7);
    EXPECT_EQ(GameSettings::integer("a.b", 3), 3);
    EXPECT_EQ(GameSettings::text("a.missing", "dflt"), "dflt");
    // "a.b" ends in a string, so there is nothing to descend into.
    EXPECT_EQ(GameSettings::text("a.b.c", "dflt"), "dflt");
    EXPECT_EQ(GameSettings::text("bad", "dflt"), "dflt");
    EXPECT_TRUE(GameSettings::flag("a.on", false));
    EXPECT_TRUE(GameSettings::flag("a.t", false));
    EXPECT_TRUE(GameSettings::flag("a.b", true));  // no truth value: the default
    EXPECT_EQ(GameSettings::number("domain", 1.5), 1.5);
}

TEST_F(GameSettingsTest, TheFileIsReadOnceAndAMissingOrBrokenOneGivesTheDefaults) {
    testsupport::TempFolder app;
    std::filesystem::create_directories(app.path() / "assets");
    rt::File::setAppFolder(app.path());
    EXPECT_EQ(GameSettings::text("domain", "none"), "none");

    GameSettings::reset();
    std::ofstream(app.path() / "assets" / "settings.json") << R"({"domain": "127.0.0.2"})";
    EXPECT_EQ(GameSettings::text("domain", "none"), "127.0.0.2");
    // The temporary stream closes at the semicolon, so the broken text is on disk before the
    // lookup; only reset() makes it count.
    std::ofstream(app.path() / "assets" / "settings.json") << "{ not json";
    EXPECT_EQ(GameSettings::text("domain", "none"), "127.0.0.2");  // read once
    GameSettings::reset();
    EXPECT_EQ(GameSettings::text("domain", "none"), "none");

    std::vector<std::string> lines;
    GameSettings::setDebugSink([&](const std::string& l) { lines.push_back(l); });
    GameSettings::debug("seen");
    EXPECT_EQ(lines, std::vector<std::string>{"seen"});
}

}  // namespace
