// The web-ad slot, the ad-exception list and the slot factories.
#include "system/Ad.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "LoopbackServer.h"
#include "OwnAdFixture.h"
#include "net/StageWebView.h"
#include "net/UrlEncoding.h"
#include "system/AD_NG.h"
#include "system/AdSlotFactory.h"

namespace {

using ownadtest::OwnAdTest;

// The ad manager is made after the base set-up because slot() dereferences it, along with main and
// the player.
class AdTest : public OwnAdTest {
protected:
    void SetUp() override {
        OwnAdTest::SetUp();
        makeAdManager();
    }
    std::shared_ptr<Ad> slot(int reload = 60, int w = 600, int h = 500) {
        return std::make_shared<Ad>(*main, player->stage(), *adManager, "http://127.0.0.1:8080/ad/p.php?app_id=122",
                                    reload, w, h);
    }
    // The events the slot sends, in order.
    void listen(Ad& ad) {
        for (const char* type : {Ad::DISPLAY_OK, Ad::DISPLAY_NG, Ad::CLICK})
            ad.addEventListener(type, this, [this](rt::Event& e) { events.push_back(e.type()); });
    }
    // Writes the list straight into the local shared object, with no request. The navigation test
    // changes it after its AD_NG was made and expects the new entries to count.
    static void setExceptions(const std::vector<std::string>& lines) {
        std::vector<rt::Value> items(lines.begin(), lines.end());
        rt::SharedObject::getLocal("ng_ad_string")->data().set("ngArray", rt::Value::makeArray(items));
    }
    static rt::Json rect(const Ad& ad) {
        auto r = ad.webView()->viewPort();
        return rt::Json::array({r.x, r.y, r.width, r.height});
    }
    std::vector<std::string> events;
};

TEST_F(AdTest, AReloadIntervalBelowThirtySecondsIsRefused) {
    try {
        // 29 and 30 sit on either side of the limit. FAIL returns from the test, so it is reached
        // only if the constructor did not throw.
        slot(29);
        FAIL() << "a 29 s slot was made";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "AD ERROR:リロード秒数は30秒以上にしてください");
    }
    EXPECT_NO_THROW(slot(30));
}

TEST_F(AdTest, ASlotNeverLoadsAndNeverPassesTheReviewCheck) {
    testsupport::TraceCapture webview("webview");
    auto ad = slot();
    EXPECT_EQ(rect(*ad), rt::Json::array({-1000, -1000, 600, 500}));
    EXPECT_EQ(ad->webView()->stage(), &player->stage());

    auto placeholder = std::make_shared<rt::Sprite>();
    // None of these entry points, called in turn on a slot that has loaded nothing, may start it
    // or load a page; other web view operations are allowed in the trace.
    ad->_reload_sec_over();
    ad->_start(placeholder.get());
    ad->_start_no_reload(placeholder.get());
    ad->_onActive();
    ticks(3);

    EXPECT_FALSE(ad->is_start());
    EXPECT_FALSE(ad->is_conmplete());
    EXPECT_FALSE(adManager->sinsaCheck());
    for (auto& line : webview.lines()) {
        EXPECT_NE(line["op"], "loadURL");
        EXPECT_NE(line["op"], "loadString");
    }
}

TEST_F(AdTest, StopAndSuspendParkTheViewAndReportNotShown) {
    auto ad = slot();
    listen(*ad);
    // Stopping takes the size away as well: a new slot waits at -1000,-1000 with its full 600 by
    // 500, a stopped one has width and height 0.
    ad->_stop();
    EXPECT_EQ(rect(*ad), rt::Json::array({-1000, Ad::PARK_Y, 0, 0}));
    ad->_chudan();
    EXPECT_EQ(ad->chudanFlg, 0);  // only a running tick marks the suspension
    ad->_onActive();              // nothing loaded: nothing to show again
    EXPECT_EQ(events, (std::vector<std::string>{Ad::DISPLAY_NG, Ad::DISPLAY_NG}));
}

TEST_F(AdTest, PlacementPresetsDropFractionsAndStayParked) {
    // Worked from a 640 by 1120 stage. A 705 wide display overhangs it by 65, half on each side,
    // so x is -32.5 and drops to -32. A 1385 high one overhangs by 265: the footer's y is 1120 +
    // 132.5 - 100 = 1152.5, stored as 1152, and the header's is -132.5, stored as -132. Fractions
    // go toward zero, not down. The stage presets ignore the overhang and keep x at 0.
    struct Case {
        int dW, dH;
        void (Ad::*preset)();
        rt::Rectangle placed;
    } cases[] = {
        {705, 1120, &Ad::_setOnlyDisplayFotter, {-32, 1020, 705, 100}},
        {640, 1385, &Ad::_setOnlyDisplayFotter, {0, 1152, 640, 100}},
        {640, 1385, &Ad::_setOnlyDisplayHeader, {0, -132, 640, 100}},
        {705, 1120, &Ad::_setOnlyStageFotter, {0, 1020, 705, 100}},
        {705, 1120, &Ad::_setOnlyStageHeader, {0, 0, 705, 100}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.dW) + "x" + std::to_string(c.dH));
        main->displayWidth = c.dW;
        main->displaynHeight = c.dH;
        auto ad = slot(60, c.dW, 100);
        (ad.get()->*c.preset)();
        EXPECT_EQ(ad->placement(), c.placed);
        // A preset fills in the placement but does not show the slot: the view takes x and size
        // from it while y remains at PARK_Y.
        EXPECT_EQ(rect(*ad), rt::Json::array({c.placed.x, Ad::PARK_Y, c.placed.width, 100}));
    }
    main->displayWidth = 640;
    main->displaynHeight = 1120;
    auto banner = slot(60, 640, 100);
    banner->_setOnlyDisplayBanner(12.7);
    EXPECT_EQ(banner->placement(), (rt::Rectangle{12, 1020, 640, 100}));
}

TEST_F(AdTest, APlaceholderGivesItsStagePositionAndSize) {
    auto holder = std::make_shared<rt::Sprite>();
    holder->setName("ad_dummy");
    rt::ArtItem box;
    box.w = 600;
    box.h = 500;
    holder->graphics().push_back(box);
    holder->setX(20.5);
    holder->setY(310);
    main->setY(15);
    main->addChild(holder);
    auto ad = slot();
    // The position is taken on the stage, not inside the parent: y is 310 plus the 15 of main,
    // 325, and x 20.5 loses its fraction.
    ad->_set_position(*holder);
    EXPECT_EQ(ad->placement(), (rt::Rectangle{20, 325, 600, 500}));
}

// Navigations a page asks for: in place, or (once a page has completed) out to the browser.
TEST_F(AdTest, NavigationsStayInsideUnlessTheyLeaveTheLoadedPage) {
    const std::string first = "http://127.0.0.1:8080/ad/p.php?app_id=122&xram=7&ad_id=";
    // Nothing answers on a closed port, so the entries set next are not replaced by a reply during
    // the test.
    adManager->adNG = std::make_shared<AD_NG>("127.0.0.1:" + std::to_string(testsupport::LoopbackServer::closedPort()),
                                              main.get());
    // Blank entries must be passed over. Trimmed to nothing, such an entry would be found in every
    // address, and the shop link below would then stay inside.
    setExceptions({"allowed.example", "  ", "\r\n"});
    // A slot whose page has completed (a page that navigated before any completion stays).
    auto loaded = [&] {
        auto ad = slot();
        // The tick after this lets the simulated navigation complete; the link cases need that,
        // since they test what happens after a first completed page.
        ad->webView()->simulatePageNavigation(first);
        ticks(1);
        return ad;
    };
    {
        auto ad = loaded();
        ASSERT_EQ(ad->webView()->location(), first);
        EXPECT_TRUE(adManager->sinsaCheck());  // a completed page is what passes the check
    }
    struct Case {
        std::string to;
        // With both flags false the navigation is dropped: the view stays on the first page and
        // nothing opens.
        bool stays;
        bool opens;
    } cases[] = {
        {first, true, false},
        {"http://127.0.0.1:8080/ad/p.php?app_id=122", true, false},  // the page without its xram
        {"https://www.allowed.example/x", true, false},
        {"https://ads.example/?u=allowed.example", true, false},  // an entry matches anywhere
        {"https://shop.example/item", false, true},
        {"javascript:alert(1)", false, false},  // never handed on
        {"itms-apps://app/id1", false, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.to);
        testsupport::TraceCapture opened("url");
        auto ad = loaded();
        events.clear();
        listen(*ad);
        ad->webView()->simulatePageNavigation(c.to);
        ticks(1);
        EXPECT_EQ(ad->webView()->location(), c.stays ? c.to : first);
        ASSERT_EQ(opened.lines().size(), c.opens ? 1u : 0u);
        if (c.opens) {
            EXPECT_EQ(opened.lines()[0]["url"], c.to);
        }
        // A click is reported exactly when the address goes to the browser, not for moves inside
        // the view or dropped ones.
        bool clicked = std::find(events.begin(), events.end(), Ad::CLICK) != events.end();
        EXPECT_EQ(clicked, c.opens);
    }

    setExceptions({});
    auto ad = loaded();
    ad->webView()->simulatePageNavigation("https://shop.example/other");
    ticks(1);
    EXPECT_EQ(ad->webView()->location(), "https://shop.example/other");  // no list: all in place
}

// ---- The exception list against a loopback server.

class ExceptionListTest : public AdTest {
protected:
    // Making the object is enough to send the request; the tests only tick the player afterwards.
    std::unique_ptr<AD_NG> startList(int port) {
        return std::make_unique<AD_NG>("127.0.0.1:" + std::to_string(port), main.get());
    }
    // Tells only that the request is over, not that it went well: a status 500 ends the wait too.
    // It is also satisfied at once when no request is running.
    bool waitReply(AD_NG& list) {
        return testsupport::pumpUntil(*player, [&] { return !list.waitingForReply(); });
    }
};

TEST_F(ExceptionListTest, RepliesAreSplitAtCrLfAndAnEmptyOneKeepsTheList) {
    // The cases run in order and share the stored list, which is why the third expects the
    // second's entry. Only CR LF divides entries, so a bare LF stays inside one, and the CR LF at
    // the end adds no empty entry. A body of nothing but blanks counts as empty and leaves the
    // list alone.
    struct Case {
        std::string body;
        std::vector<std::string> stored;
        const char* line;
    } cases[] = {
        {"ads.example\r\nshop.example\r\n", {"ads.example", "shop.example"}, "★ADNG取得OK"},
        {"one.example\ntwo.example", {"one.example\ntwo.example"}, "★ADNG取得OK"},
        {" \n  \r\n ", {"one.example\ntwo.example"}, "★ADNG取得：からっぽ"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.body);
        testsupport::LoopbackServer server([&](const std::string&) { return testsupport::LoopbackServer::Reply{200, c.body}; });
        debugLines.clear();
        auto list = startList(server.port());
        ASSERT_TRUE(waitReply(*list));
        EXPECT_EQ(list->get_ng_list(), c.stored);
        EXPECT_TRUE(logged(c.line));
        EXPECT_FALSE(list->retryScheduled());

        auto target = server.targets().at(0);
        EXPECT_EQ(target.rfind("/api_v1/ad_ng_list.php?xram=", 0), 0u) << target;
        int xram = std::stoi(target.substr(target.find('=') + 1));
        EXPECT_TRUE(xram >= 1 && xram <= 1000) << xram;
    }
    // Written when it came: the next run reads the list before any reply.
    rt::SharedObject::forgetAll();
    auto again = startList(testsupport::LoopbackServer::closedPort());
    EXPECT_EQ(again->get_ng_list(), (std::vector<std::string>{"one.example\ntwo.example"}));
}

TEST_F(ExceptionListTest, FailuresRetryOnTheFifteenSecondTick) {
    std::atomic<int> seen{0};
    testsupport::LoopbackServer server([&](const std::string&) {
        return ++seen == 1 ? testsupport::LoopbackServer::Reply{500, "broken"}
                           : testsupport::LoopbackServer::Reply{200, "ok.example"};
    });
    auto list = startList(server.port());
    ASSERT_TRUE(waitReply(*list));
    EXPECT_TRUE(logged("★ADNG取得：接続NGイベント"));
    EXPECT_TRUE(list->retryScheduled());
    EXPECT_TRUE(list->get_ng_list().empty());  // first run: nothing stored yet

    // At 24 frames a second 15 seconds are 360 ticks; 358 stop just short, so the server must
    // still have seen one request.
    ticks(24 * 15 - 2);
    EXPECT_EQ(server.targets().size(), 1u);
    // Waits for the second request to begin first, since waitReply would be satisfied at once
    // while the list is idle.
    testsupport::pumpUntil(*player, [&] { return list->waitingForReply(); });
    ASSERT_TRUE(waitReply(*list));
    EXPECT_EQ(server.targets().size(), 2u);
    EXPECT_EQ(list->get_ng_list(), (std::vector<std::string>{"ok.example"}));
    EXPECT_FALSE(list->retryScheduled());
}

TEST_F(ExceptionListTest, ASilentServerTimesOutAfterTenSeconds) {
    testsupport::LoopbackServer server([](const std::string&) {
        testsupport::LoopbackServer::Reply r;
        r.silent = true;
        return r;
    });
    auto list = startList(server.port());
    // 238 ticks are just under the 240 of ten seconds, so the request is still open; three more
    // pass the limit. A timeout schedules a retry just as an error reply does.
    ticks(24 * 10 - 2);
    EXPECT_TRUE(list->waitingForReply());
    ticks(3);
    EXPECT_TRUE(logged("★ADNG取得：タイムアウト"));
    EXPECT_FALSE(list->waitingForReply());
    EXPECT_TRUE(list->retryScheduled());
}

// ---- The factories.

class SlotFactoryTest : public AdTest {
protected:
    // The settings give, in order, the host, the app_id, the folder and page prefix, v_no, airVer
    // and the reload seconds, as the addresses and the reloadSec check below show.
    AdSlotFactory factory() { return AdSlotFactory(*main, *adManager, {"127.0.0.1:8080", 122, "pomla2", "1.4.0", 33, 60}); }
};

TEST_F(SlotFactoryTest, EachKindHasItsPageSizeAndPlace) {
    auto f = factory();
    const std::string base = "http://127.0.0.1:8080/ad/pomla2/pomla2";
    const std::string common = "?app_id=122&s_h=1120&s_w=640&d_h=1120&d_w=640";
    const std::string tail = "&v_no=1.4.0&airVer=33";
    // A kind's own parameters stand between the shared ones and the version tail. Heights follow
    // from the width: the rectangle keeps 600 to 500, so 300 gives 250, and the wide native slot
    // keeps 5 to 3, so 150 gives 90 and 100 gives 60.
    struct Case {
        std::shared_ptr<Ad> ad;
        std::string url;
        int w, h;
        bool html;
    } cases[] = {
        {f.addFotter(), base + "_fotter.php" + common + tail, 640, 100, false},
        {f.addHeader(), base + "_header.php" + common + tail, 640, 100, false},
        {f.addRectangle(300, "<p>tag</p>"), base + "_600_500.php" + common + "&width=300" + tail, 300, 250, true},
        {f.addRectangle(600, ""), base + "_600_500.php" + common + "&width=600" + tail, 600, 500, true},
        {f.addInFeed(), base + "_feed.php" + common + "&icon_width=100&all_width=420&bgcolor=FFFFFF&textcolor=000000" + tail,
         420, 100, false},
        {f.addNativeWide(), base + "_300_180.php" + common + "&width=150&bgcolor=000000&textcolor=FFFFFF" + tail, 150, 90,
         false},
        {f.addNativeWide(100), base + "_300_180.php" + common + "&width=100&bgcolor=000000&textcolor=FFFFFF" + tail, 100,
         60, false},
        {f.addIcon(), base + "_icon.php" + common + "&width=100&bgcolor=000000&icon_no=1" + tail, 100, 100, false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(c.ad->adUrl(), c.url);
        EXPECT_EQ(c.ad->width(), c.w);
        EXPECT_EQ(c.ad->height(), c.h);
        EXPECT_EQ(c.ad->reloadSec(), 60);
        EXPECT_EQ(c.ad->useHtml(), c.html);  // the rectangle is handed its tag even when empty
        EXPECT_EQ(c.ad->webView()->viewPort().y, Ad::PARK_Y);
    }
    EXPECT_EQ(cases[0].ad->placement(), (rt::Rectangle{0, 1020, 640, 100}));
    EXPECT_EQ(cases[1].ad->placement(), (rt::Rectangle{0, 0, 640, 100}));
    EXPECT_EQ(cases[2].ad->placement(), (rt::Rectangle{-1000, -1000, 300, 250}));
    EXPECT_EQ(f.rectangleUrl(), cases[3].url);
}

TEST_F(SlotFactoryTest, ValuesAreEncodedIntoTheAddress) {
    // The & and = inside the colour become %26 and %3D, so the text stays part of bgcolor and
    // icon_no keeps its 1.
    auto ad = factory().addIcon(100, "000000&icon_no=9");
    EXPECT_NE(ad->adUrl().find("&bgcolor=000000%26icon_no%3D9&icon_no=1&"), std::string::npos) << ad->adUrl();
}

TEST_F(SlotFactoryTest, TheVideoAdTagEscapesWhatItCarries) {
    AdSlotFactory::VideoAdSettings s{"https://vid.example", "0123456789abcdef0123456789abcdef", "42"};
    std::string idfa = "12345678-ABCD-ef01-2345-6789ABCDEF01";
    EXPECT_EQ(AdSlotFactory::videoAdHtml(s, "unit7", idfa),
              "<html><head><script type=\"text/javascript\" src=\"https://vid.example/bin/vijs.js\" "
              "onload=\"Vijs.init(this);\" sign='0123456789abcdef0123456789abcdef' appid='42'></script></head>"
              "<body><div id=\"banner_video\"></div><script type=\"text/javascript\">window.onload=function(){var "
              "ad=Vijs.setAD({\"unitid\":\"unit7\",\"idfa\":\"12345678-ABCD-ef01-2345-6789ABCDEF01\",\"view\":286,"
              "\"placeholderid\":\"banner_video\",\"loadedCallback\":function(){ad.show();}});};</script></body></html>");

    // Each value is escaped for the place it lands in. Quotes in the single-quoted sign attribute
    // become character references. The unit id sits inside a script, so its quote gets a backslash
    // and its angle brackets become unicode escapes, because a raw closing script tag would end
    // the script there. An idfa without the shape of an id is replaced by an empty string.
    AdSlotFactory::VideoAdSettings odd{"https://vid.example", "x' onerror='y", "1"};
    std::string tag = AdSlotFactory::videoAdHtml(odd, "u\"</script><b>", "not-an-id\"+alert(1)+\"");
    EXPECT_NE(tag.find("sign='x&#39; onerror=&#39;y'"), std::string::npos);
    EXPECT_NE(tag.find("\"unitid\":\"u\\\"\\u003c/script\\u003e\\u003cb\\u003e\""), std::string::npos) << tag;
    EXPECT_NE(tag.find("\"idfa\":\"\""), std::string::npos);
    EXPECT_EQ(tag.find("</script><b>"), std::string::npos);
}

}  // namespace
