// The video-address loader against a loopback server.
#include "system/MyMovie.h"

#include <gtest/gtest.h>

#include "LoopbackServer.h"
#include "OwnAdFixture.h"

namespace {

class MyMovieTest : public ownadtest::OwnAdTest {
protected:
    // Returns once the request has completed or failed, so that the caller checks a settled state.
    // The trace capture starts before the request, so the closing line cannot be missed.
    void load(MyMovie& movie, int port) {
        testsupport::TraceCapture http("http");
        movie._get_movie_url("127.0.0.1:" + std::to_string(port), 122);
        ASSERT_TRUE(testsupport::pumpUntil(*player, [&] {
            for (auto& l : http.lines())
                if (l["op"] == "complete" || l["op"] == "ioError") return true;
            return false;
        }));
        ticks(1);
    }
};

TEST_F(MyMovieTest, TheReplyIsKeptAsItCameAndAFailureKeepsIt) {
    testsupport::LoopbackServer server(
        [](const std::string&) { return testsupport::LoopbackServer::Reply{200, "http://m.example/v.mp4\r\n\n"}; });
    MyMovie movie;
    load(movie, server.port());
    EXPECT_EQ(movie.movie_url, "http://m.example/v.mp4\r\n\n");
    auto target = server.targets().at(0);
    EXPECT_EQ(target.rfind("/api_v1/get_movie_urlstall.php?ram=", 0), 0u) << target;
    EXPECT_EQ(target.substr(target.size() - 11), "&app_id=122");

    // The same object loads again, now from a port that refuses the connection. No reply arrives
    // to replace the first one, which has to stay, line breaks included.
    load(movie, testsupport::LoopbackServer::closedPort());
    EXPECT_EQ(movie.movie_url, "http://m.example/v.mp4\r\n\n");
}

}  // namespace
