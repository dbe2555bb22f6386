// The install report against a loopback server: only a reply with HTTP status 200 counts.
#include "system/MyDB.h"

#include <gtest/gtest.h>

#include "LoopbackServer.h"
#include "OwnAdFixture.h"

namespace {

class MyDBTest : public ownadtest::OwnAdTest {
protected:
    void SetUp() override {
        OwnAdTest::SetUp();
        // The store's layer makes its master database in the app folder on this profile.
        rt::File::setAppFolder(appFolder.path());
    }
    testsupport::TempFolder appFolder;
    std::shared_ptr<MySqlLite> store() { return MySqlLite::getLocal("pomla2"); }
    // What "install" reads as after a restart of the app.
    std::string storedInstall() {
        MySqlLite::forgetAll();
        return store()->data.get(MyDB::INSTALL_KEY).toString();
    }
    // Sends one report to the port and waits until the exchange has ended.
    void report(MyDB& db, int port) {
        testsupport::TraceCapture http("http");
        db._install("127.0.0.1:" + std::to_string(port), "pomla2", store(), MyDB::OS_OTHER);
        ASSERT_TRUE(testsupport::pumpUntil(*player, [&] {
            for (auto& l : http.lines())
                if (l["op"] == "complete" || l["op"] == "ioError") return true;
            return false;
        }));
        ticks(1);
    }
};

TEST_F(MyDBTest, OnlyAnAnswerWithStatus200CountsAsInstalled) {
    struct Case {
        int status;
        const char* stored;  // "undefined": the key was never written
    } cases[] = {{500, "undefined"}, {204, "undefined"}, {200, "1"}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.status);
        testsupport::LoopbackServer server(
            [&](const std::string&) { return testsupport::LoopbackServer::Reply{c.status, "NG"}; });
        MyDB db;
        report(db, server.port());
        EXPECT_EQ(storedInstall(), c.stored);

        auto target = server.targets().at(0);
        EXPECT_EQ(target.rfind("/install/pomla2_install.php?ram=", 0), 0u) << target;
        EXPECT_EQ(target.substr(target.size() - 5), "&os=2");
        int ram = std::stoi(target.substr(target.find('=') + 1));
        EXPECT_TRUE(ram >= 1 && ram <= 99999) << ram;
    }
}

TEST_F(MyDBTest, ARefusedConnectionStoresNothing) {
    MyDB db;
    report(db, testsupport::LoopbackServer::closedPort());
    EXPECT_EQ(storedInstall(), "undefined");
}

}  // namespace
