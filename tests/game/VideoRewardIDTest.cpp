/*
 * Runs VideoRewardID against a loopback HTTP server, or a closed port, and checks its request, its
 * log and its retry timing. start() points main at the server and builds the loader; pumpUntil
 * waits for real network traffic, while ticks() moves player time on at 24 ticks a second. Log
 * lines arrive through the debug sink in logLines, where the tests search them.
 */
#include <gtest/gtest.h>


#include <atomic>
#include <regex>

#include "LoopbackServer.h"
#include "app/Main.h"
#include "ServiceTestSupport.h"
#include "TestSupport.h"
#include "common/GameSettings.h"
#include "device/Capabilities.h"
#include "lib/VideoRewardID.h"

namespace {

using testsupport::LoopbackServer;

class VideoRewardIDTest : public rt::test::PlayerTest {
protected:
    void SetUp() override {
        PlayerTest::SetUp();
        GameSettings::setDebugSink([this](const std::string& line) { logLines.push_back(line); });
    }
    void TearDown() override {
        loader.reset();
        // The sink captures this fixture, so it must be removed before the fixture is destroyed.
        GameSettings::setDebugSink(nullptr);
        rt::Capabilities::reset();
        PlayerTest::TearDown();
    }
    void start(int port) {
        // No test makes a further call to begin the request, so the address must be in place
        // before the loader is built.
        main.domain = "127.0.0.1:" + std::to_string(port);
        loader = std::make_unique<VideoRewardID>(nullptr, &main);
    }
    bool pumpUntil(const std::function<bool()>& done) { return testsupport::pumpUntil(*player, done); }
    std::string log() const {
        std::string all;
        for (auto& l : logLines) all += l + "\n";
        return all;
    }

    // Declared before the loader, which holds its address, and so destroyed after it.
    Main main{Main::Bare{}};
    std::unique_ptr<VideoRewardID> loader;
    std::vector<std::string> logLines;
};

TEST_F(VideoRewardIDTest, AGoodReplyEndsTheLoaderAndNoKeyIsLogged) {
    rt::Capabilities::setProfile("ios");
    LoopbackServer server([](const std::string&) {
        // The blanks in front and the line break at the end must not spoil the parsing.
        return LoopbackServer::Reply{200, "  vungle_key_ios=VKEY123&vungle_per_ios=40&maio_key_ios=&"
                                          "nend_key_ios=NKEY9&nend_zone_ios=ZONE7&nend_per_ios=60\r\n"};
    });
    start(server.port());
    EXPECT_TRUE(pumpUntil([&] { return loader->finished(); }));
    ticks(24 * 40);  // well past two retry ticks: nothing more is asked
    auto targets = server.targets();
    ASSERT_EQ(targets.size(), 1u);
    std::smatch m;
    ASSERT_TRUE(std::regex_match(targets[0], m, std::regex(R"(/api_v1/get_reword\.php\?app_id=122&xram=(\d+))")));
    int xram = std::stoi(m[1]);
    EXPECT_GE(xram, 1);
    EXPECT_LE(xram, 1000);
    EXPECT_EQ(loader->attempts(), 1);

    std::string all = log();
    // Keys and zones appear in the log as ***, while the shares stay readable.
    EXPECT_EQ(all.find("VKEY123"), std::string::npos) << all;
    EXPECT_EQ(all.find("NKEY9"), std::string::npos) << all;
    EXPECT_EQ(all.find("ZONE7"), std::string::npos) << all;
    EXPECT_NE(all.find("vungle key *** share 40%"), std::string::npos) << all;
    EXPECT_NE(all.find("nend key *** zone *** share 60%"), std::string::npos) << all;
    EXPECT_EQ(all.find("maio key"), std::string::npos) << all;  // an empty key names no network
}

TEST_F(VideoRewardIDTest, AReplyThatIsNotUrlEncodedIsTriedAgainOnTheNextTick) {
    std::atomic<int> served{0};
    LoopbackServer server([&](const std::string&) {
        // The first request gets a page that is no list of parameters, and later ones get a valid
        // reply.
        return LoopbackServer::Reply{200, served++ == 0 ? "<html>busy</html>" : "vungle_key_and=K&vungle_per_and=100"};
    });
    start(server.port());
    ASSERT_TRUE(pumpUntil([&] { return !log().empty(); }));
    EXPECT_FALSE(loader->finished());
    EXPECT_NE(log().find("not URL-encoded"), std::string::npos);
    // 14 seconds bring no second attempt: a bad reply waits for the 15-second retry tick and is
    // not asked again at once.
    ticks(24 * 14);
    EXPECT_EQ(loader->attempts(), 1);
    EXPECT_TRUE(pumpUntil([&] { return loader->finished(); }));
    EXPECT_EQ(loader->attempts(), 2);
    EXPECT_EQ(server.targets().size(), 2u);
}

TEST_F(VideoRewardIDTest, ASilentServerTimesOutAfterTenSecondsAndIsAskedAgainOnTheRetryTicks) {
    // The third field makes the server silent: the request shows up in targets(), but the loader
    // gets no answer.
    LoopbackServer server([](const std::string&) { return LoopbackServer::Reply{200, "", true}; });
    start(server.port());
    ASSERT_TRUE(pumpUntil([&] { return server.targets().size() == 1; }));
    // 230 ticks are about 9.6 s, just short of the limit; the 20 that follow pass tick 240.
    ticks(230);
    EXPECT_EQ(log().find("timed out"), std::string::npos);
    ticks(20);  // 10 s have passed
    EXPECT_NE(log().find("timed out"), std::string::npos);
    ticks(24 * 14);
    EXPECT_EQ(loader->attempts(), 1);
    // Counted from the time-out near tick 240, about 346 ticks have gone by, or 14.4 s. These 24
    // bring it to roughly 370, past the 360 of the retry interval.
    ticks(24);  // 15 s after the time-out
    EXPECT_EQ(loader->attempts(), 2);
    EXPECT_TRUE(pumpUntil([&] { return server.targets().size() == 2; }));
    ticks(24 * 25);  // the second attempt times out too, and the tick brings a third
    EXPECT_EQ(loader->attempts(), 3);
    EXPECT_FALSE(loader->finished());
}

TEST_F(VideoRewardIDTest, ARefusedConnectionRetriesWithoutEnd) {
    start(LoopbackServer::closedPort());
    ASSERT_TRUE(pumpUntil([&] { return log().find("request failed") != std::string::npos; }));
    for (int attempt = 2; attempt <= 4; ++attempt) {
        // One tick more than the 15-second interval, so each pass sees exactly one new attempt.
        ticks(24 * 15 + 1);
        EXPECT_EQ(loader->attempts(), attempt);
        // A refused attempt logs one line, so the line count tells that this attempt has failed
        // before the next interval is measured.
        ASSERT_TRUE(pumpUntil([&] { return logLines.size() == std::size_t(attempt); }));
    }
    EXPECT_FALSE(loader->finished());
}

}  // namespace
