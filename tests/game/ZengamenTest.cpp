// The own full-screen ad and the app wall: addresses, layout, the title check, the time-out
// and closing. The stand-in web view gives every page an empty title, so each load fails.
#include "ads/Zengamen.h"

#include <gtest/gtest.h>

#include "ads/Appjisha.h"
#include "OwnAdFixture.h"
#include "common/AdAppJisha.h"
#include "common/AdZengamen.h"
#include "display/BitmapData.h"
#include "events/MouseEvent.h"
#include "net/StageWebView.h"

namespace {

// Builds the full-screen ad or the app wall with owner callbacks that write a word into `calls`:
// "ok", "ng", "stop" or "wallStop" plus a code. The tests read from that list who was told what,
// and how often.
class ZengamenTest : public ownadtest::OwnAdTest {
protected:
    void SetUp() override {
        OwnAdTest::SetUp();
        makeAdManager();
    }
    std::shared_ptr<Zengamen> fullScreen(int kind = 1) {
        auto ad = rt::make<Zengamen>(*main, player->stage(), main->domain, main->appID, main->vNo, kind);
        // The callbacks are matched by position: success, failure, then stop with its code. They
        // are set after construction, so a report made while the ad is being built would not be
        // recorded.
        ad->ownerCalls = {[this] { calls.push_back("ok"); }, [this] { calls.push_back("ng"); },
                          [this](int code) { calls.push_back("stop" + std::to_string(code)); }};
        return ad;
    }
    std::shared_ptr<Appjisha> wall() {
        auto pic = [](int w, int h) { return std::make_shared<rt::BitmapData>(w, h); };
        auto w = rt::make<Appjisha>(*main, player->stage(), main->domain, main->appID, main->vNo, 1, pic(640, 1120),
                                    pic(60, 60), pic(640, 100));
        w->ownerCalls = {[this](int code) { calls.push_back("wallStop" + std::to_string(code)); }};
        return w;
    }
    int loads(const testsupport::TraceCapture& webview) const {
        int n = 0;
        // The comparison adds 1 for a loadURL line and 0 for other operations.
        for (auto& l : webview.lines()) n += l["op"] == "loadURL";
        return n;
    }
    // A mouse-down alone has to be enough for the close buttons: no release or click follows.
    void press(rt::DisplayObject& target) {
        rt::MouseEvent down(rt::MouseEvent::MOUSE_DOWN, true, 0, 0, true);
        target.dispatchEvent(down);
    }
    std::vector<std::string> calls;
};

// Anywhere in the title: an error page that begins with the words is as much an error page.
TEST_F(ZengamenTest, ErrorLikeTitlesFail) {
    struct Case {
        const char* title;
        bool fails;
    } cases[] = {
        {"", true},          {"Error 404", true},      {"404 Not Found", true},
        {"Not Found", true}, {"ページが見つかりません", true}, {"お探しのページが見つかりません", true},
        {"今日のおすすめ", false}, {"Notice", true},
    };
    for (auto& c : cases) EXPECT_EQ(AdZengamen::isErrorTitle(c.title), c.fails) << c.title;
}

TEST_F(ZengamenTest, TheFullScreenAdWaitsOffScreenWithItsPageAddress) {
    auto ad = fullScreen();
    // Before _start the ad has no parent and sits at the off-screen position, so building it early
    // shows nothing.
    EXPECT_EQ(ad->parent(), nullptr);
    EXPECT_EQ(ad->x(), Zengamen::OFF_SCREEN);
    EXPECT_EQ(ad->y(), Zengamen::OFF_SCREEN);
    EXPECT_EQ(ad->adZengamen->getAdUrl(),
              "http://127.0.0.1:8080/app_cm/300x250_disp_ver2.php?app_id=122&d_h=1120&d_w=640&v_no=1.4.0&airVer=33");
    auto* waku = ad->part<rt::MovieClip>("ad_waku");
    EXPECT_FALSE(waku->visible());
    EXPECT_EQ(waku->currentFrame(), 1);
    // The kind picks the frame of the border clip: 1 gives frame 1 and 3 gives frame 2.
    EXPECT_EQ(fullScreen(3)->part<rt::MovieClip>("ad_waku")->currentFrame(), 2);
    ad->set_alpha();
    EXPECT_DOUBLE_EQ(ad->part<rt::MovieClip>("haikei")->alpha(), 0.6);
}

TEST_F(ZengamenTest, AStartThatNeitherLoadsNorFailsClosesAfterThreeSeconds) {
    auto ad = fullScreen();
    // A page that never answers: no completion reaches the ad.
    ad->adZengamen->webView()->removeEventListenersOf(ad->adZengamen.get());
    // With the listeners gone, neither success nor failure can end the wait, so just the time-out
    // is left.
    ad->_start();
    EXPECT_EQ(ad->parent(), main.get());
    EXPECT_EQ(ad->x(), 0);
    EXPECT_TRUE(ad->part<rt::MovieClip>("loading")->isPlaying());
    std::string first = ad->adZengamen->getAdUrlRam();
    // A search limited to position 0 is a prefix test: the address is the plain one with an xram
    // parameter added, whose value is left open.
    EXPECT_EQ(first.rfind(ad->adZengamen->getAdUrl() + "&xram=", 0), 0u);
    ad->_start();  // a second start does not put the time-out off
    // Three seconds are 72 ticks: after 70 nothing has been reported, and three more pass the
    // limit. Had the second start renewed the time-out, this would still hold, since no tick lies
    // between the two starts.
    ticks(24 * 3 - 2);
    EXPECT_TRUE(calls.empty());
    ticks(3);
    EXPECT_EQ(calls, (std::vector<std::string>{"stop0"}));
    EXPECT_EQ(ad->parent(), nullptr);
    EXPECT_EQ(ad->x(), Zengamen::OFF_SCREEN);
    EXPECT_EQ(ad->getStat(), Zengamen::STAT_NONE);
    // Closing also takes the web view off the stage and moves its view port to the parking
    // position; the view is not part of the display list, so moving the ad does not hide it.
    EXPECT_EQ(ad->adZengamen->webView()->stage(), nullptr);
    EXPECT_EQ(ad->adZengamen->webView()->viewPort().y, AdZengamen::PARK_Y);
}

TEST_F(ZengamenTest, TheCloseButtonClosesOnce) {
    auto ad = fullScreen();
    ad->_start();
    press(*ad->part<rt::MovieClip>("ad_waku")->part<rt::MovieClip>("close_btn"));
    EXPECT_EQ(calls, (std::vector<std::string>{"stop0"}));
    EXPECT_EQ(ad->parent(), nullptr);
    EXPECT_FALSE(ad->timeoutPending());
    // Four seconds go past the three-second limit, so a time-out that survived the close would
    // report a second "stop0". Other entries in the list do not matter here.
    ticks(24 * 4);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "stop0"), 1);
}

TEST_F(ZengamenTest, AFailedPageIsFinalForTheRun) {
    auto ad = fullScreen();
    testsupport::TraceCapture webview("webview");
    ad->_start();
    ticks(2);  // the untitled page fails
    EXPECT_EQ(ad->getStat(), Zengamen::STAT_FAILED);
    EXPECT_EQ(calls, (std::vector<std::string>{"ng"}));
    EXPECT_EQ(ad->x(), Zengamen::OFF_SCREEN);
    EXPECT_EQ(ad->parent(), main.get());  // off screen, but still among the owner's children
    EXPECT_FALSE(ad->timeoutPending());

    int before = loads(webview);
    calls.clear();
    // A start after a failure neither loads the page again nor reports anything, even once the
    // time-out would have passed.
    ad->_start();
    ticks(24 * 4);
    EXPECT_EQ(loads(webview), before);
    EXPECT_TRUE(calls.empty());
}

// The inner area is the display less 20 in width and 120 in height: 640 × 1120 gives 620 × 1000,
// and the capped 1280 gives 1160. The 160 gained in height are split above and below, so y moves
// from 100 to 100 - 80 = 20. The page address must ask for the same size.
TEST_F(ZengamenTest, TheAppWallFitsTheDisplayAndAsksForItsArea) {
    struct Case {
        const char* profile;
        int inW, inH;
        int inY;
    } cases[] = {
        {"windows", 620, 1000, 100},
        {"ios", 620, 1160, 20},      // 640 × 1385, the height capped at 1280
        {"android", 620, 1160, 20},  // 640 × 1422, capped as well
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.profile);
        rt::Capabilities::setProfile(c.profile);
        auto w = wall();
        auto* in = w->part<rt::MovieClip>("_in");
        EXPECT_DOUBLE_EQ(in->width(), c.inW);
        EXPECT_DOUBLE_EQ(in->height(), c.inH);
        EXPECT_DOUBLE_EQ(in->y(), c.inY);
        EXPECT_EQ(w->getAdUrl(), "http://127.0.0.1:8080/prof/index_ver3.php?app_id=122&v_no=1.4.0&width=620&height=" +
                                     std::to_string(c.inH) + "&airVer=33");
        EXPECT_EQ(w->parent(), main.get());
        EXPECT_EQ(w->x(), Appjisha::OFF_SCREEN);
        // The wall joins main as soon as it is built, so it is taken out before the next profile
        // builds another.
        main->removeChild(w.get());
    }
}

TEST_F(ZengamenTest, TheAppWallShowsUntilClosedAndParksItsView) {
    auto w = wall();
    w->_start();
    EXPECT_EQ(w->x(), 0);
    EXPECT_EQ(w->adZengamen->StartFlg, 1);
    ticks(2);  // the untitled page fails: the wall stays up until it is closed
    EXPECT_EQ(w->getStat(), Appjisha::STAT_FAILED);
    EXPECT_EQ(w->x(), 0);
    EXPECT_TRUE(calls.empty());
    // The button must still work after a failure, as nothing else in this test takes the wall
    // down.
    press(*w->part<rt::MovieClip>("close_btn"));
    EXPECT_EQ(calls, (std::vector<std::string>{"wallStop0"}));
    EXPECT_EQ(w->x(), Appjisha::OFF_SCREEN);
    EXPECT_EQ(w->adZengamen->StartFlg, 0);
    EXPECT_EQ(w->adZengamen->webView()->viewPort().y, AdAppJisha::PARK_Y);
}

}  // namespace
