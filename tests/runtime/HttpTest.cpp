/*
 * Runs URLLoader against an HTTP server in the same process and checks which events a load sends,
 * in which frame, with what data, and what the "http" trace records. A load started here is
 * answered on the server's thread, but its events reach the listeners only when the player ticks.
 * Tests that fix the frame call tick() themselves, while the others wait through pumpUntil. The
 * recorder turns events into strings, so a whole outcome is compared as one vector. The fixture
 * gives each test its own player and server, and clears the process-wide queue afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/PlatformQueue.h"
#include "net/ErrorEvent.h"
#include "net/HTTPStatusEvent.h"
#include "net/URLLoader.h"
#include "LoopbackServer.h"
#include "ServiceTestSupport.h"

using namespace rt;
using namespace std::chrono_literals;
using testsupport::LoopbackServer;
using testsupport::TraceCapture;

namespace {

// The loader's events as short texts, in the order they came.
struct Recorder {
    std::vector<std::string> seen;

    // The callbacks hold a plain pointer to this recorder, which is also the listener key, so the
    // recorder must still exist whenever the loader delivers an event.
    void listenTo(URLLoader& loader) {
        loader.addEventListener(HTTPStatusEvent::HTTP_STATUS, this, [this](Event& e) {
            seen.push_back("httpStatus " + std::to_string(static_cast<HTTPStatusEvent&>(e).status()));
        });
        for (const char* type : {Event::COMPLETE, ErrorEvent::IO_ERROR, ErrorEvent::SECURITY_ERROR})
            loader.addEventListener(type, this, [this](Event& e) { seen.push_back(e.type()); });
    }
    bool finished() const {
        // A status is always followed by an outcome, so a load has ended once the last entry is
        // not a status. rfind with position 0 is a prefix test: "httpStatus 404" leaves the load
        // unfinished, "ioError" finishes it.
        return !seen.empty() && seen.back().rfind("httpStatus", 0) != 0;
    }
};

// Called on the server's thread. Targets are matched by prefix, so "/missing.php" and
// "/missing?x=1" both give the 404, and every target without a special prefix gets the 200 at the
// end.
LoopbackServer::Reply route(const std::string& target) {
    if (target.rfind("/missing", 0) == 0) return {404, "no such page"};
    if (target.rfind("/slow", 0) == 0) {
        // This sleeps in real time and holds up the server's only thread, so other connections
        // wait too. The player's virtual clock does not see it.
        std::this_thread::sleep_for(150ms);
        return {200, "late"};
    }
    if (target.rfind("/silent", 0) == 0) return {200, "", true};
    return {200, "VideoRewardID=abc123"};
}

class HttpTest : public ::testing::Test {
protected:
    // The host switch and the queue are static state. Without this, an event still queued by one
    // test could be delivered in the first tick of the next.
    void TearDown() override {
        URLLoader::setAllowRemoteHosts(false);
        PlatformQueue::instance().clear();
    }
    Player player{std::make_unique<VirtualClock>()};
    LoopbackServer server{route};
};

// With no usable reply, as in the refused and time-out rows, status 0 still comes before ioError.
// A 404 reports its real status but leaves data() empty, although the server sent "no such page".
TEST_F(HttpTest, OutcomesOfAGet) {
    struct Case {
        const char* name;
        std::string url;
        double timeoutMs;
        std::vector<std::string> events;
        std::vector<std::string> traceOps;
        const char* data;
    } cases[] = {
        {"complete", server.url("/VideoReward.php"), 2000, {"httpStatus 200", "complete"},
         {"request", "status", "complete"}, "VideoRewardID=abc123"},
        {"404", server.url("/missing.php"), 2000, {"httpStatus 404", "ioError"}, {"request", "status", "ioError"}, ""},
        {"refused", "http://127.0.0.1:" + std::to_string(LoopbackServer::closedPort()) + "/", 2000,
         {"httpStatus 0", "ioError"}, {"request", "status", "ioError"}, ""},
        {"time-out", server.url("/silent"), 300, {"httpStatus 0", "ioError"}, {"request", "status", "ioError"}, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        TraceCapture http("http");
        auto loader = std::make_shared<URLLoader>();
        loader->setTimeoutMs(c.timeoutMs);
        Recorder rec;
        rec.listenTo(*loader);
        auto start = std::chrono::steady_clock::now();
        loader->load(URLRequest{c.url, {}});
        ASSERT_TRUE(testsupport::pumpUntil(player, [&] { return rec.finished(); }));
        // This bound is in real time. The silent server keeps its connection open until it is
        // destroyed, so in the time-out row only the loader's own 300 ms limit can end the load
        // this soon.
        EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
        EXPECT_EQ(rec.seen, c.events);
        EXPECT_EQ(loader->data(), c.data);
        EXPECT_FALSE(loader->loading());
        // The trace has one line more than the listener has events, because it starts with
        // "request". Its last line repeats the URL and method, so an outcome can be read without
        // searching back for its request.
        std::vector<std::string> ops;
        for (auto& op : http.field("op")) ops.push_back(op.get<std::string>());
        EXPECT_EQ(ops, c.traceOps);
        EXPECT_EQ(http.lines().back()["url"], c.url);
        EXPECT_EQ(http.lines().back()["method"], "GET");
    }
}

TEST_F(HttpTest, EventsWaitForTheNextFrameAndSecretsStayOutOfTheTrace) {
    TraceCapture http("http");
    auto loader = std::make_shared<URLLoader>();
    Recorder rec;
    rec.listenTo(*loader);
    URLRequest req{server.url("/APN/regist.php"), {}};
    req.data.set("registration_id", Value("d3adb33f"));
    req.data.set("app_id", Value(7));
    loader->load(req);

    // Waits in real time, without ticking, until the server has logged the request. The deadline
    // keeps a request that never arrives from hanging the test; the size check further down then
    // reports it.
    auto deadline = std::chrono::steady_clock::now() + 2s;
    while (server.targets().empty() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
    std::this_thread::sleep_for(100ms);  // the reply is back by now, but no frame has run
    // The worker must not call listeners itself: its result stays queued until a tick, and one
    // tick then delivers both events.
    EXPECT_TRUE(rec.seen.empty());
    player.tick();
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"httpStatus 200", "complete"}));

    ASSERT_EQ(server.targets().size(), 1u);
    // The request data becomes the query string in the order it was set. The server receives the
    // real registration_id, while the trace below may show only ***.
    EXPECT_EQ(server.targets()[0], "/APN/regist.php?registration_id=d3adb33f&app_id=7");
    for (auto& line : http.lines()) {
        EXPECT_EQ(line["url"], server.url("/APN/regist.php?registration_id=***&app_id=7"));
        // Searching the whole dumped line also catches the value in a field other than "url".
        EXPECT_EQ(line.dump().find("d3adb33f"), std::string::npos);
    }
}

// On the virtual clock the frame of an outcome follows from the script and the clock, never
// from how long the worker took: a reply comes in the tick after the load, and a silence ends
// when the time-out has passed in virtual time.
TEST_F(HttpTest, OnTheVirtualClockTheFrameOfAnOutcomeIsFixed) {
    Recorder rec;
    auto loader = std::make_shared<URLLoader>();
    rec.listenTo(*loader);
    loader->load(URLRequest{server.url("/slow"), {}});
    // The server holds this reply back for 150 ms of real time, yet a single tick must deliver it.
    // The tick therefore has to wait for the worker instead of passing with nothing to send.
    player.tick();
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"httpStatus 200", "complete"}));
    EXPECT_EQ(loader->data(), "late");

    rec.seen.clear();
    loader->setTimeoutMs(400);
    // Taken before the load, in virtual milliseconds, so the difference below covers the whole
    // wait.
    int loadedAt = player.getTimer();
    loader->load(URLRequest{server.url("/silent"), {}});
    int endedAt = -1;
    // Adding this listener after load() is early enough, since no event is sent before a tick. Its
    // key is &endedAt, which keeps it apart from the recorder's listener for the same event.
    loader->addEventListener(ErrorEvent::IO_ERROR, &endedAt, [&](Event&) { endedAt = player.getTimer(); });
    // The limit of 30 ticks ends the loop if the time-out never fires. endedAt then stays -1 and
    // the checks below fail.
    for (int i = 0; i < 30 && endedAt < 0; ++i) player.tick();
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"httpStatus 0", "ioError"}));
    EXPECT_GE(endedAt - loadedAt, 400);
    EXPECT_LT(endedAt - loadedAt, 400 + 42);  // in the first tick past the time-out
}

TEST_F(HttpTest, OnlyLoopbackHostsAreReached) {
    // Nobody listens on this port, so a permitted host fails quickly with ioError while a
    // forbidden one gives securityError. That tells the two apart without a server on each
    // address.
    int closed = LoopbackServer::closedPort();
    auto at = [&](const char* host) { return std::string("http://") + host + ":" + std::to_string(closed) + "/x"; };
    struct Case { std::string url; bool refused; } cases[] = {
        {"http://example.com/", true},
        {"https://example.com/install/x.php?ram=1", true},
        {"http://128.0.0.1/", true},
        {"http://127.0.0.1.example.com/", true},
        {"http://localhost.example.com/", true},
        {"ftp://127.0.0.1/", true},
        {"file:///etc/passwd", true},
        {at("127.0.0.1"), false},
        {at("127.200.0.9"), false},
        {at("localhost"), false},
        {at("[::1]"), false},
        // Names other than "localhost" would be looked up by the system's resolver.
        {at("localhost."), true},
        {at("LocalHost."), true},
        {at("ip6-localhost"), true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.url);
        TraceCapture http("http");
        auto loader = std::make_shared<URLLoader>();
        Recorder rec;
        rec.listenTo(*loader);
        loader->load(URLRequest{c.url, {}});
        if (c.refused) {
            player.tick();  // no network: the refusal is there in the very next frame
            // A refusal sends no status event, unlike a failed connection, which reports status 0
            // first.
            EXPECT_EQ(rec.seen, std::vector<std::string>{"securityError"});
            ASSERT_EQ(http.lines().size(), 2u);
            EXPECT_EQ(http.lines()[1]["op"], "securityError");
        } else {
            ASSERT_TRUE(testsupport::pumpUntil(player, [&] { return rec.finished(); }));
            EXPECT_EQ(rec.seen.back(), "ioError");
        }
    }
}

TEST_F(HttpTest, LocalhostReachesTheLoopbackServer) {
    auto loader = std::make_shared<URLLoader>();
    Recorder rec;
    rec.listenTo(*loader);
    std::string url = server.url("/VideoReward.php");
    url.replace(url.find("127.0.0.1"), 9, "LOCALHOST");
    loader->load(URLRequest{url, {}});
    ASSERT_TRUE(testsupport::pumpUntil(player, [&] { return rec.finished(); }));
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"httpStatus 200", "complete"}));
}

// Calls the static traceUrl directly, so nothing is loaded. Names stay readable and only the
// values of secret-looking names become ***, in the query and in the fragment alike. In "%74oken"
// the %74 is an encoded "t", so the name is decoded for the comparison but printed as it was
// written. User and password before the host are masked as one piece, whereas an @ in the path is
// left alone.
TEST_F(HttpTest, TheTraceMasksSecretsByTheKindOfName) {
    struct Case { const char* url; const char* traced; } cases[] = {
        {"http://127.0.0.1/a?app_id=7&access_token=t0k&apiKey=k3y&sig=s1g",
         "http://127.0.0.1/a?app_id=7&access_token=***&apiKey=***&sig=***"},
        {"http://127.0.0.1/a?client_secret=x&signature=y&user_password=z&PHPSESSID=w&session_id=v",
         "http://127.0.0.1/a?client_secret=***&signature=***&user_password=***&PHPSESSID=***&session_id=***"},
        {"http://127.0.0.1/APN/regist.php?registration_id=d3adb33f&apn_div=production",
         "http://127.0.0.1/APN/regist.php?registration_id=***&apn_div=production"},
        {"http://127.0.0.1/a?%74oken=x", "http://127.0.0.1/a?%74oken=***"},
        {"http://user:pw@127.0.0.1:8080/a?x=1", "http://***@127.0.0.1:8080/a?x=1"},
        {"https://127.0.0.1/cb#access_token=t0k&state=3", "https://127.0.0.1/cb#access_token=***&state=3"},
        {"https://127.0.0.1/p?in_msg=hello#top", "https://127.0.0.1/p?in_msg=hello#top"},
        {"http://127.0.0.1/a/b@c", "http://127.0.0.1/a/b@c"},
    };
    for (auto& c : cases) EXPECT_EQ(URLLoader::traceUrl(c.url), c.traced) << c.url;
}

TEST_F(HttpTest, ALoadThatIsClosedOrDroppedSendsNothing) {
    // Starts a load that gets no answer, stops it in the given way and expects silence. The loader
    // is passed by reference so that `stop` can release the pointer itself.
    auto quiet = [&](const std::function<void(std::shared_ptr<URLLoader>&)>& stop) {
        Recorder rec;
        auto loader = std::make_shared<URLLoader>();
        rec.listenTo(*loader);
        loader->load(URLRequest{server.url("/silent"), {}});
        // Times the stop alone. The server never answers this request, so a close or destructor
        // that waited for the worker would exceed the second.
        auto before = std::chrono::steady_clock::now();
        stop(loader);
        EXPECT_LT(std::chrono::steady_clock::now() - before, 1s) << "cancelling waited for the server";
        // Twenty ticks with 5 ms of real time between them give a late result from the worker
        // about 100 ms to surface as an unwanted event.
        for (int i = 0; i < 20; ++i) {
            player.tick();
            std::this_thread::sleep_for(5ms);
        }
        EXPECT_TRUE(rec.seen.empty());
        if (loader) {
            EXPECT_FALSE(loader->loading());
        }
    };
    quiet([](auto& l) { l->close(); });
    quiet([](auto& l) { l.reset(); });
    // The second load replaces the first and is refused because of its host. Closing before the
    // tick must also drop that pending securityError.
    quiet([&](auto& l) { l->load(URLRequest{"http://example.com/", {}}); l->close(); });
}

TEST_F(HttpTest, AListenerMayDropOrReuseTheLoaderMidDelivery) {
    Recorder rec;
    auto loader = std::make_shared<URLLoader>();
    rec.listenTo(*loader);
    // The lambda resets the test's only pointer to the loader between the two events, so
    // "complete" can arrive only if the delivery holds a reference of its own.
    loader->addEventListener(HTTPStatusEvent::HTTP_STATUS, &loader, [&](Event&) { loader.reset(); });
    loader->load(URLRequest{server.url("/a"), {}});
    ASSERT_TRUE(testsupport::pumpUntil(player, [&] { return loader == nullptr; }));
    // The delivery under way keeps the loader alive to its end.
    EXPECT_EQ(rec.seen, (std::vector<std::string>{"httpStatus 200", "complete"}));

    Recorder rec2;
    auto again = std::make_shared<URLLoader>();
    rec2.listenTo(*again);
    bool reloaded = false;
    again->addEventListener(HTTPStatusEvent::HTTP_STATUS, &again, [&](Event&) {
        // The flag limits this to one reload. Without it, the 404's own status event would start
        // another load, and so on without end.
        if (!reloaded) again->load(URLRequest{server.url("/missing"), {}});
        reloaded = true;
    });
    again->load(URLRequest{server.url("/a"), {}});
    ASSERT_TRUE(testsupport::pumpUntil(player, [&] { return rec2.finished(); }));
    // The first load's "complete" is absent: loading again from its status listener cancels the
    // rest of that delivery.
    EXPECT_EQ(rec2.seen, (std::vector<std::string>{"httpStatus 200", "httpStatus 404", "ioError"}));
}

}  // namespace
