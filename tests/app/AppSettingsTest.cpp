// The front ends' settings: each mistake in settings.json stops the start naming the file and
// the field; a frame rate the player cannot run at is one of them.
#include <gtest/gtest.h>

#include "AppCopy.h"
#include "ServiceTestSupport.h"
#include "app/common/AppHost.h"
#include "app/common/AppSettings.h"
#include "app/common/DemoDocument.h"
#include "core/Json.h"
#include "net/URLLoader.h"

using app::AppSettings;

// The text is handed to parse directly, and "assets/settings.json" is only the name the message
// must begin with.
TEST(AppSettings, EachMistakeNamesTheFileAndTheField) {
    // mustSay holds fragments, not whole messages: for a frame rate of 0 both "field frameRate"
    // and "0 is outside 1..120" must occur somewhere in the text.
    struct Case { const char* text; std::vector<const char*> mustSay; } cases[] = {
        {R"({ "frameRate": 0 })", {"field frameRate", "0 is outside 1..120"}},
        {R"({ "frameRate": -24 })", {"field frameRate", "-24"}},
        {R"({ "frameRate": 1e9 })", {"field frameRate", "outside"}},
        {R"({ "frameRate": "24" })", {"field frameRate", "must be a number"}},
        {R"({ "document": 5 })", {"field document", "must be a text"}},
        {R"({ "allowRemoteHosts": "yes" })", {"field allowRemoteHosts", "true or false"}},
        {R"({ "native": [] })", {"field native", "must be an object"}},
        {R"({ "native": { "com.admob.ane": 1 } })", {"field native.com.admob.ane", "must be an object"}},
        {R"({ "frameRate": 24, })", {"malformed JSON"}},
        {R"([24])", {"must be a JSON object"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            AppSettings::parse("assets/settings.json", c.text);
            // ADD_FAILURE records the failure without throwing, so the loop goes on to the
            // remaining cases.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            std::string msg = e.what();
            // rfind from position 0 can match only at the very start, so this is a prefix test.
            EXPECT_EQ(msg.rfind("assets/settings.json: ", 0), 0u) << msg;
            for (const char* part : c.mustSay) EXPECT_NE(msg.find(part), std::string::npos) << msg;
        }
    }
    AppSettings fine = AppSettings::parse("s.json", R"({ "frameRate": 30, "document": "Main", "native": { "x": { "k": 1 } } })");
    EXPECT_EQ(fine.frameRate, 30);
    EXPECT_EQ(fine.document, "Main");
    EXPECT_FALSE(fine.allowRemoteHosts);
}

// The README's promise: remote hosts only when settings.json says so.
TEST(AppSettings, RemoteHostsAreASettingOffByDefault) {
    testsupport::TempFolder tmp;
    AppCopy copy(tmp.path() / "app");
    // Changes pile up in the one copied settings.json, which is why the last call has to write
    // false explicitly: the true of the call before is still in the file.
    auto start = [&](const rt::Json& changes) {
        copy.updateSettings(changes);
        app::AppOptions options;
        options.appDir = copy.dir();
        options.dataDir = tmp.path() / "data";
        options.document = app::DemoDocument::CLASS_NAME;
        app::AppHost host(options);
        host.start();
        return rt::URLLoader::allowRemoteHosts();
    };
    // An empty object changes no setting, so this start shows what the copied settings give by
    // themselves.
    EXPECT_FALSE(start(rt::Json::object()));
    EXPECT_TRUE(start({{"allowRemoteHosts", true}}));
    // The flag is read through a static call and was true after the previous start, so this also
    // shows that a later start turns it off again.
    EXPECT_FALSE(start({{"allowRemoteHosts", false}}));
}
