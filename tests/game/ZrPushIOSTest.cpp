// The push registrar: the environment from the descriptor, one subscription a minute, the
// registration request on a token, nothing where there is no notification style.
#include "system/ZrPushIOS.h"

#include <gtest/gtest.h>

#include <fstream>

#include "LoopbackServer.h"
#include "OwnAdFixture.h"
#include "display/TextField.h"

namespace {

// The fragment goes in verbatim below the push-environment key, so a caller controls the whole
// value, comment markers and line breaks included.
std::string descriptor(const std::string& push) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<application xmlns=\"http://ns.piporakka.local/application/33.1\">\n"
           "  <id>local.piporakka.game</id>\n  <pushEntitlements>\n    <key>push-environment</key>\n" +
           push + "\n  </pushEntitlements>\n</application>\n";
}

class ZrPushIOSTest : public ownadtest::OwnAdTest {
protected:
    // The app folder holds this descriptor from now on.
    void useDescriptor(const std::string& push) {
        // The folder has to exist first: an output stream creates a file but no directories, and
        // would fail without a sound.
        std::filesystem::create_directories(appFolder.path() / "assets");
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before the application is reset.
        std::ofstream(appFolder.path() / "assets" / "app.xml") << descriptor(push);
        rt::File::setAppFolder(appFolder.path());
        rt::NativeApplication::reset();
    }
    // Gives the registrar a text field of its own, so that a test can read what it logs without a
    // scene around it.
    std::shared_ptr<ZrPushIOS> registrar(int port) {
        auto push = std::make_shared<ZrPushIOS>("qx-pomla2", "1", "127.0.0.1:" + std::to_string(port));
        push->log = std::make_shared<rt::TextField>();
        return push;
    }
    int subscriptions(const testsupport::TraceCapture& pushTrace) const {
        int n = 0;
        // The comparison binds tighter than the addition, so each matching line adds 1 and the
        // others add 0.
        for (auto& l : pushTrace.lines()) n += l["op"] == "subscribe";
        return n;
    }

    testsupport::TempFolder appFolder;
};

// A commented line does not count, with or without spaces inside the comment. With both lines live
// the answer is production, surrounding white space is trimmed even when it is the wide U+3000,
// and a descriptor without a string value gives an empty environment.
TEST_F(ZrPushIOSTest, TheEnvironmentComesFromTheUncommentedLine) {
    struct Case {
        std::string push;
        const char* environment;
    } cases[] = {
        {"<string>development</string>\n<!--<string>production</string>-->", "development"},
        {"<string>development</string>\n<!-- <string> production </string> -->", "development"},
        {"<!--<string>development</string>-->\n<string>production</string>", "production"},
        {"<string>development</string>\n<string>production</string>", "production"},
        {"<string>\u3000development\t</string>", "development"},
        {"<key>nothing</key>", ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.push);
        EXPECT_EQ(ZrPushIOS::environmentOf(descriptor(c.push)), c.environment);
    }
}

TEST_F(ZrPushIOSTest, ATokenIsSentOnceWithTheFourKeysAndNeverInTheClear) {
    rt::Capabilities::setProfile("ios");
    useDescriptor("<string>production</string>");
    testsupport::LoopbackServer server([](const std::string&) { return testsupport::LoopbackServer::Reply{200, "OK"}; });
    testsupport::TraceCapture all;
    // The plus and the slash must be escaped in a query, as %2B and %2F. The raw "tok+en" can
    // therefore be told apart from the escaped form in the searches below.
    rt::RemoteNotifier::setAutoToken("tok+en/123");

    // Shares ownership of the text field, so the log can still be read after the registrar is
    // gone.
    std::shared_ptr<rt::TextField> log;
    {
        auto push = registrar(server.port());
        log = push->log;
        EXPECT_EQ(push->apn_div, "production");
        push->_regist();  // the scene controller lets go of it at once
    }
    // The request travels over a real socket, so the test pumps until it arrives instead of
    // counting frames.
    ASSERT_TRUE(testsupport::pumpUntil(*player, [&] { return !server.targets().empty(); }));
    // Two more frames give a second, unwanted request the chance to show up before the count is
    // checked.
    ticks(2);

    ASSERT_EQ(server.targets().size(), 1u);
    EXPECT_EQ(server.targets()[0],
              "/APN/regist.php?registration_id=tok%2Ben%2F123&app_id=qx-pomla2&client_id=1&apn_div=production");
    for (auto& line : all.lines()) EXPECT_EQ(line.dump().find("tok+en"), std::string::npos) << line.dump();
    for (auto& line : debugLines) EXPECT_EQ(line.find("tok+en"), std::string::npos) << line;
    EXPECT_EQ(log->text().find("tok+en"), std::string::npos) << log->text();
    // Proves that the log does mention a token; an empty log would pass the search above as well.
    EXPECT_NE(log->text().find("token "), std::string::npos);
}

TEST_F(ZrPushIOSTest, OneSubscriptionAMinutePerRegistrar) {
    rt::Capabilities::setProfile("ios");
    useDescriptor("<string>development</string>");
    testsupport::TraceCapture pushTrace("push");
    // Nothing listens on this port, so the outcome rests on the subscriptions alone and not on a
    // server's answer.
    auto push = registrar(testsupport::LoopbackServer::closedPort());
    push->_regist();
    // At 24 frames a second this is 59 seconds, still inside the minute, so the second call must
    // not subscribe.
    ticks(24 * 59);
    push->_regist();
    EXPECT_EQ(subscriptions(pushTrace), 1);
    // The total is now 1441 frames, one past 60 seconds. The minute runs from the first
    // subscription: had the refused call at 59 seconds restarted it, this one would be refused
    // too.
    ticks(24 + 1);
    push->_regist();
    EXPECT_EQ(subscriptions(pushTrace), 2);
}

TEST_F(ZrPushIOSTest, NoStyleOrNoEnvironmentSubscribesNothing) {
    struct Case {
        const char* profile;
        std::string push;
        const char* line;
    } cases[] = {
        {"android", "<string>production</string>", "regist: no notification style on this platform"},
        {"windows", "<string>production</string>", "regist: no notification style on this platform"},
        {"ios", "<key>none</key>", "ERROR:app.xml"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.profile);
        rt::Capabilities::setProfile(c.profile);
        useDescriptor(c.push);
        // A token stands ready in these cases too, so the absence of HTTP lines shows that nobody
        // subscribed and not that no token came.
        rt::RemoteNotifier::setAutoToken("tok");
        testsupport::TraceCapture pushTrace("push"), http("http");
        auto push = std::make_shared<ZrPushIOS>("qx-pomla2", "1", "127.0.0.1:1");
        push->_regist();
        ticks(3);
        EXPECT_EQ(subscriptions(pushTrace), 0);
        EXPECT_TRUE(http.lines().empty());
        EXPECT_TRUE(logged(std::string("ZrPushIOS: ") + c.line));
    }
}

}  // namespace
