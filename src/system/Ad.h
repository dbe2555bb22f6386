#pragma once
// One web-ad slot: an embedded web view that would show an ad page of the service host (or a
// given HTML text) in a rectangle of the screen, reload it on a timetable and send clicks
// inside the page to the system browser.
//
// In this build no slot loads a page: _start, _start_no_reload and _reload do nothing and no
// operation creates the one-second tick, so the view stays parked off screen and is_start and
// is_conmplete stay false. The slot is still placed, suspended, resumed and stopped, and
// dispatches its events, at every point where the game calls it.
//
// Held by shared_ptr (the application object and the ad manager keep slots for the run).
#include <memory>
#include <string>

#include "core/Geometry.h"
#include "events/EventDispatcher.h"

namespace rt {
class DisplayObject;
class Event;
class Stage;
class StageWebView;
class Timer;
}  // namespace rt
class AdManager;
class Main;

class Ad {
public:
    static constexpr const char* DISPLAY_OK = "DISPLAY_OK";
    static constexpr const char* DISPLAY_NG = "DISPLAY_NG";
    static constexpr const char* CLICK = "CLICK";
    // The least reload interval; a shorter one is refused at construction.
    static constexpr int RELOAD_SEC_MIN = 30;
    // The parked viewport's y: off the top of any screen.
    static constexpr int PARK_Y = -2000;

    // Throws std::invalid_argument("AD ERROR:リロード秒数は30秒以上にしてください") when
    // reload_sec is below 30; then nothing is made.
    Ad(Main& main, rt::Stage& stage, AdManager& adManager, const std::string& adUrl, int reload_sec, int width,
       int height);
    ~Ad();
    Ad(const Ad&) = delete;
    Ad& operator=(const Ad&) = delete;

    // HTML mode: loads this text instead of the address.
    void setHtml(const std::string& text);

    // The placeholder's origin on the display stage, with its width and height.
    void _set_position(const rt::DisplayObject& target);
    // Places the slot at this rectangle (fractions dropped toward zero).
    void _set_position_old(double x, double y, double w, double h);

    // Placement presets over the stage (640 × 1120) and over the visible display.
    void _setOnlyStageHeader();
    void _setOnlyStageFotter();
    void _setOnlyDisplayHeader();
    void _setOnlyDisplayFotter();
    void _setOnlyDisplayBanner(double x);
    // The same presets followed by _reload_sec_over.
    void _setStageHeader();
    void _setStageFotter();
    void _setDisplayHeader();
    void _setDisplayFotter();
    void _setDisplayBanner(double x);

    // Reloads a slot that never loaded or whose load failed, or whose interval has passed.
    void _reload_sec_over();
    // Does nothing in this build.
    void _reload();

    // The latest load completed and was good.
    bool is_conmplete() const;
    // Started, and the latest load completed and was good.
    bool is_start() const;

    // Do nothing in this build: no slot is ever started.
    void _start(rt::DisplayObject* target = nullptr);
    void _start_no_reload(rt::DisplayObject* target);
    // Not wanted on screen any more: parks and dispatches DISPLAY_NG.
    void _stop();
    // Suspended: parks and dispatches DISPLAY_NG.
    void _chudan();
    // Back from a suspension: shows a started good slot again, or retries a failed one.
    void _onActive();

    // The slot's own events (DISPLAY_OK, DISPLAY_NG, CLICK), sent by an inner dispatcher.
    void addEventListener(const std::string& type, const void* owner, rt::EventDispatcher::Handler handler);
    void removeEventListener(const std::string& type, const void* owner);
    bool dispatchEvent(rt::Event& event);
    bool hasEventListener(const std::string& type) const;
    bool willTrigger(const std::string& type) const;

    // Wall-clock seconds of the latest completed load.
    int timeStamp = 0;
    // 1 while suspended with the tick running.
    int chudanFlg = 0;
    // 0 an ordinary slot; 1 a slot of the own interstitial clip (may show while it is up).
    int shurui = 0;

    // The page's web view, for the runner and the tests.
    const std::shared_ptr<rt::StageWebView>& webView() const { return webView_; }
    const std::string& adUrl() const { return adUrl_; }
    // The placement rectangle (the viewport while shown).
    rt::Rectangle placement() const { return {double(adX), double(adY), double(adW), double(adH)}; }
    int reloadSec() const { return reload_sec; }
    int width() const { return url_width; }
    int height() const { return url_height; }
    bool useHtml() const { return use_html; }
    const std::string& html() const { return url_html; }

private:
    class Dispatcher;

    bool showsNow() const;
    void showViewPort();
    void parkViewPort();
    void dispatchSimple(const char* type);
    void loadLatest();
    void loadFresh();
    bool tryLoad();
    void onTick();
    void onComplete();
    void onLocationChanging(rt::Event& event);
    void onError();

    std::shared_ptr<rt::StageWebView> webView_;
    std::string adUrl_;
    std::string adUrl_ram;
    std::shared_ptr<rt::Timer> timer;  // never created in this build
    int timerFlg = 0;
    int ngFlg = 99;
    int adX = -1000, adY = -1000;
    int adW = 0, adH = 0;
    int reload_sec;
    int StartFlg = 0;
    rt::Stage& stage;
    Main& main;
    int timerCnt = 0;
    int compFlg = 0;
    int reload_sec_ng = 10;
    std::shared_ptr<Dispatcher> event_dispatcher;
    int start_reload_flg = 1;
    int url_width, url_height;
    AdManager& adManager;
    std::string taraget_name;
    std::string url_html;
    bool use_html = false;
};
