/*
 * Tests the web view and the opening of addresses outside the program. Loads and page navigations
 * are requested first and reported as events in the next player tick, so cases check that nothing
 * has arrived, tick, and then compare the recorded events. Trace lines show what was asked for,
 * including calls that send no event. An external opener is replaced by a recorder that keeps the
 * arguments.
 */
#include <gtest/gtest.h>

#include "core/PlatformQueue.h"
#include "net/ErrorEvent.h"
#include "net/LocationChangeEvent.h"
#include "net/NavigateToURL.h"
#include "net/StageWebView.h"
#include "ServiceTestSupport.h"

using namespace rt;
using testsupport::TraceCapture;

namespace {

class WebViewTest : public ::testing::Test {
protected:
    // The opener and the permission are global settings. The opener set by a test refers to that
    // test's locals, so it must not outlive it.
    void TearDown() override {
        PlatformQueue::instance().clear();
        setOpenUrlsExternally(false);
        setUrlOpener(nullptr);
    }
    // Events from before this call are not seen, so a test can load a start page first and record
    // only what follows.
    void record(StageWebView& view) {
        for (const char* type : {Event::COMPLETE, ErrorEvent::ERROR, LocationChangeEvent::LOCATION_CHANGE})
            view.addEventListener(type, this, [this](Event& e) { seen.push_back(e.type()); });
        view.addEventListener(LocationChangeEvent::LOCATION_CHANGING, this, [this](Event& e) {
            seen.push_back(e.type() + " " + static_cast<LocationChangeEvent&>(e).location());
            if (cancelNavigation) e.preventDefault();
        });
    }
    Player player{std::make_unique<VirtualClock>()};
    std::vector<std::string> seen;
    bool cancelNavigation = false;
};

TEST_F(WebViewTest, EveryCallIsTracedAndLoadsCompleteInTheNextFrame) {
    TraceCapture trace("webview");
    auto view = std::make_shared<StageWebView>();
    record(*view);
    view->setViewPort({-1000, -1000, 640, 100});
    view->setStage(&player.stage());
    view->loadURL("http://127.0.0.1/ad?key=s3cret");
    // The location changes at once, but the complete event waits for the tick.
    EXPECT_EQ(view->location(), "http://127.0.0.1/ad?key=s3cret");
    EXPECT_TRUE(seen.empty());
    player.tick();
    EXPECT_EQ(seen, std::vector<std::string>{"complete"});
    view->loadString("<html><head><TITLE>Ad</TITLE></head></html>");
    view->stop();
    view->setStage(nullptr);
    view->setViewPort({20.5, -2000, 600, 200});
    view->dispose();
    view->loadURL("http://127.0.0.1/after");  // ignored
    player.tick();
    // The string load was stopped and the view disposed before this tick, so the only event is
    // still the one from the first load.
    EXPECT_EQ(seen.size(), 1u) << "a disposed view sent an event";
    // The title comes from the string's markup, whose tag is in capitals. The location is the
    // blank page of the string load, as the load after dispose changed nothing.
    EXPECT_EQ(view->title(), "Ad");
    EXPECT_EQ(view->location(), "about:blank");

    std::vector<std::string> lines;
    for (auto& l : trace.lines()) {
        rt::Json copy = l;
        // These three fields are dropped so that the comparison covers just the operation and its
        // arguments. The expected text also shows the key's value masked in the trace, although
        // location() returned it whole.
        copy.erase("f");
        copy.erase("ev");
        copy.erase("id");
        lines.push_back(copy.dump());
    }
    EXPECT_EQ(lines, (std::vector<std::string>{
                         R"({"op":"create"})",
                         R"({"op":"viewport","rect":[-1000,-1000,640,100]})",
                         R"({"op":"stage","attached":true})",
                         R"({"op":"loadURL","url":"http://127.0.0.1/ad?key=***"})",
                         R"({"op":"loadString","mime":"text/html","length":43})",
                         R"({"op":"stop"})",
                         R"({"op":"stage","attached":false})",
                         R"({"op":"viewport","rect":[20.5,-2000,600,200]})",
                         R"({"op":"dispose"})",
                     }));
}

TEST_F(WebViewTest, APageNavigationCanBeCancelled) {
    // Let through, a navigation reports changing, change and complete, in that order. Cancelled,
    // it stops after the first event and the view keeps its start address.
    struct Case { bool cancel; std::vector<std::string> events; const char* location; } cases[] = {
        {false, {"locationChanging http://127.0.0.1/next", "locationChange", "complete"}, "http://127.0.0.1/next"},
        {true, {"locationChanging http://127.0.0.1/next"}, "http://127.0.0.1/start"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.cancel);
        seen.clear();
        cancelNavigation = c.cancel;
        auto view = std::make_shared<StageWebView>();
        view->loadURL("http://127.0.0.1/start");
        player.tick();
        record(*view);
        // Even the cancellable event is held back until the tick, so the listener has not decided
        // anything when this returns.
        view->simulatePageNavigation("http://127.0.0.1/next");
        EXPECT_TRUE(seen.empty());
        player.tick();
        EXPECT_EQ(seen, c.events);
        EXPECT_EQ(view->location(), c.location);
    }
    auto view = std::make_shared<StageWebView>();
    record(*view);
    seen.clear();
    view->simulateLoadError("no page");
    player.tick();
    EXPECT_EQ(seen, std::vector<std::string>{"error"});
}

// Anything but a web page fails as a page that cannot load does, on the path the game handles.
TEST_F(WebViewTest, OnlyWebPagesLoad) {
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "data:text/html,<b>x</b>", "about:blank",
                            "ftp://127.0.0.1/", "127.0.0.1/ad", ""}) {
        SCOPED_TRACE(url);
        TraceCapture trace("webview");
        seen.clear();
        auto view = std::make_shared<StageWebView>();
        view->loadURL("https://127.0.0.1/start");
        player.tick();
        record(*view);
        view->loadURL(url);
        // A refused address never becomes the location; the failure itself arrives as an error
        // event in the next tick.
        EXPECT_EQ(view->location(), "https://127.0.0.1/start");
        player.tick();
        EXPECT_EQ(seen, std::vector<std::string>{"error"});
        EXPECT_EQ(trace.lines().back()["op"], "error");
    }
    seen.clear();
    auto view = std::make_shared<StageWebView>();
    record(*view);
    // The scheme is matched without regard to case, so capitals still load.
    view->loadURL("HTTPS://127.0.0.1/ad");
    player.tick();
    EXPECT_EQ(seen, std::vector<std::string>{"complete"});
}

TEST_F(WebViewTest, NavigateToUrlOpensOnlyWebAddressesAndOnlyWhenAllowed) {
    std::vector<std::vector<std::string>> started;
    // Records the command instead of starting a program, one argument list for each launch.
    setUrlOpener([&](const std::vector<std::string>& argv) { started.push_back(argv); });
    // The first two rows differ only in the permission. The rest have it, so those that do not
    // open are refused for their scheme, a space, a line break or a leading dash.
    struct Case { const char* url; bool allowed; bool opens; } cases[] = {
        {"https://127.0.0.1/app", false, false},
        {"https://127.0.0.1/app", true, true},
        {"http://127.0.0.1/a?b=1", true, true},
        {"file:///etc/passwd", true, false},
        {"javascript:alert(1)", true, false},
        {"http://127.0.0.1/a b", true, false},
        {"http://127.0.0.1/a\n--help", true, false},
        {"-psn_0_1", true, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.url);
        started.clear();
        TraceCapture url("url");
        setOpenUrlsExternally(c.allowed);
        navigateToURL(c.url);
        // Every request leaves exactly one trace line with its address, whether or not it is
        // opened.
        ASSERT_EQ(url.lines().size(), 1u);
        EXPECT_EQ(url.lines()[0]["url"], c.url);
        ASSERT_EQ(started.size(), c.opens ? 1u : 0u);
        if (c.opens) {
            // The address is passed as one separate argument after the program name, not as part
            // of a command line.
            EXPECT_EQ(started[0], (std::vector<std::string>{"xdg-open", c.url}));
        }
    }
}

}  // namespace
