/*
 * Drives one web view as an ad slot: it places the view, loads its page and turns the outcome of a
 * load into a viewport move plus an event. Two flags carry the state between methods: ngFlg is 99
 * before any load, 0 while no failure is known and 1 after a failure, and compFlg tells whether
 * the latest load has finished. A load runs from onTick through loadLatest or loadFresh to
 * tryLoad, and the web view answers through onComplete or onError. Hiding means parking the view
 * above the screen, so the placement survives and showViewPort can restore it.
 */
#include "system/Ad.h"

#include <cmath>
#include <stdexcept>

#include "app/Main.h"
#include "common/MyUtil.h"
#include "common/WebAddress.h"
#include "display/DisplayObject.h"
#include "display/Stage.h"
#include "net/ErrorEvent.h"
#include "net/LocationChangeEvent.h"
#include "net/StageWebView.h"
#include "net/UrlEncoding.h"
#include "player/Player.h"
#include "player/Timer.h"
#include "system/AD_NG.h"
#include "common/GameSettings.h"
#include "system/AdManager.h"

// The events of a slot name the slot as their target.
class Ad::Dispatcher : public rt::EventDispatcher {
public:
    std::string traceClassName() const override { return "Ad"; }
};

namespace {

// Whole seconds, rounded down: 1999 ms gives 1. Without a current player the result is 0.
int wallSeconds() {
    rt::Player* player = rt::Player::current();
    return player ? int(std::floor(player->clock().wallMs() / 1000)) : 0;
}

int dropFraction(double v) { return int(std::trunc(v)); }

// Gives back the address as it was before loadFresh added its parameters:
// "page?a=1&xram=7&ad_id=x" becomes "page?a=1". An address without the marker comes back whole.
std::string cutAtXram(const std::string& location) {
    std::size_t at = location.find("&xram=");
    return at != std::string::npos && at > 0 ? location.substr(0, at) : location;
}

}  // namespace

Ad::Ad(Main& main, rt::Stage& stage, AdManager& adManager, const std::string& adUrl, int reload_sec, int width,
       int height)
    : adUrl_(adUrl),
      reload_sec(reload_sec),
      stage(stage),
      main(main),
      url_width(width),
      url_height(height),
      adManager(adManager) {
    // The check comes before the web view is made, so a refused slot leaves no view or listener
    // behind. 30 passes, 29 throws.
    if (reload_sec < RELOAD_SEC_MIN) throw std::invalid_argument("AD ERROR:リロード秒数は30秒以上にしてください");
    webView_ = std::make_shared<rt::StageWebView>();
    webView_->setViewPort({-1000, -1000, double(width), double(height)});
    webView_->setStage(&stage);
    webView_->addEventListener(rt::ErrorEvent::ERROR, this, [this](rt::Event&) { onError(); });
    webView_->addEventListener(rt::LocationChangeEvent::LOCATION_CHANGING, this,
                               [this](rt::Event& e) { onLocationChanging(e); });
    webView_->addEventListener(rt::Event::COMPLETE, this, [this](rt::Event&) { onComplete(); });
    event_dispatcher = std::make_shared<Dispatcher>();
}

Ad::~Ad() {
    // The handlers capture a raw this, and webView() hands out shared ownership, so the view may
    // outlive the slot. Removing them by owner keeps a late event from reaching a destroyed slot.
    webView_->removeEventListenersOf(this);
    if (timer) timer->removeEventListenersOf(this);
}

void Ad::setHtml(const std::string& text) {
    url_html = text;
    use_html = true;
}

void Ad::_set_position(const rt::DisplayObject& target) {
    taraget_name = target.name();
    rt::Point p = MyUtil::getGlobalPoint(target);
    _set_position_old(p.x, p.y, target.width(), target.height());
}

void Ad::_set_position_old(double x, double y, double w, double h) {
    adX = dropFraction(x);
    adY = dropFraction(y);
    adW = dropFraction(w);
    adH = dropFraction(h);
    GameSettings::debug("AD position x:" + std::to_string(adX) + " y:" + std::to_string(adY) + " w:" +
                        std::to_string(adW) + " h:" + std::to_string(adH));
    // A size mismatch is only logged; the slot still takes the size it was given.
    if (adW != url_width)
        GameSettings::debug("AD size warning " + taraget_name + ": width " + std::to_string(adW) + ", expected " +
                            std::to_string(url_width));
    if (adH != url_height)
        GameSettings::debug("AD size warning " + taraget_name + ": height " + std::to_string(adH) + ", expected " +
                            std::to_string(url_height));
    // A hidden slot may be placed too: the rectangle is stored above and used when the slot is
    // next shown.
    if (showsNow())
        showViewPort();
    else
        parkViewPort();
}

void Ad::_setOnlyStageHeader() { _set_position_old(0, 0, main.displayWidth, 100); }

void Ad::_setOnlyStageFotter() { _set_position_old(0, Main::stageHeight - 100, main.displayWidth, 100); }

// The display's surplus over the stage is split evenly between opposite sides, hence the negative
// origin. With a 640 × 1120 stage and an 800 × 1400 display, the strip starts at (-80, -140) and
// is 800 wide; the footer variant's y is 1120 + 140 - 100 = 1160.
void Ad::_setOnlyDisplayHeader() {
    double dW = main.displayWidth, dH = main.displaynHeight;
    _set_position_old(-(dW - Main::stageWidth) / 2, -(dH - Main::stageHeight) / 2, dW, 100);
}

void Ad::_setOnlyDisplayFotter() {
    double dW = main.displayWidth, dH = main.displaynHeight;
    _set_position_old(-(dW - Main::stageWidth) / 2, Main::stageHeight + (dH - Main::stageHeight) / 2 - 100, dW, 100);
}

void Ad::_setOnlyDisplayBanner(double x) {
    double dW = main.displayWidth, dH = main.displaynHeight;
    _set_position_old(x, Main::stageHeight + (dH - Main::stageHeight) / 2 - 100, dW, 100);
}

void Ad::_setStageHeader() {
    _setOnlyStageHeader();
    _reload_sec_over();
}

void Ad::_setStageFotter() {
    _setOnlyStageFotter();
    _reload_sec_over();
}

void Ad::_setDisplayHeader() {
    _setOnlyDisplayHeader();
    _reload_sec_over();
}

void Ad::_setDisplayFotter() {
    _setOnlyDisplayFotter();
    _reload_sec_over();
}

void Ad::_setDisplayBanner(double x) {
    _setOnlyDisplayBanner(x);
    _reload_sec_over();
}

void Ad::_reload_sec_over() {
    if (ngFlg == 99 || ngFlg == 1 || timerCnt >= reload_sec) _reload();
}

void Ad::_reload() {}

// Both flags are needed: loadLatest sets ngFlg back to 0 while its load is still running, and only
// compFlg shows that it has finished.
bool Ad::is_conmplete() const { return ngFlg == 0 && compFlg == 1; }

bool Ad::is_start() const { return StartFlg == 1 && is_conmplete(); }

void Ad::_start(rt::DisplayObject*) {}

void Ad::_start_no_reload(rt::DisplayObject*) {}

void Ad::_stop() {
    // With StartFlg cleared, a later _onActive neither shows the slot nor asks for a reload.
    StartFlg = 0;
    chudanFlg = 0;
    dispatchSimple(DISPLAY_NG);
    parkViewPort();
}

void Ad::_chudan() {
    parkViewPort();
    dispatchSimple(DISPLAY_NG);
    if (timerFlg == 1) chudanFlg = 1;
}

void Ad::_onActive() {
    // Cleared before anything else, because showsNow keeps a suspended slot parked.
    chudanFlg = 0;
    if (is_start()) {
        showViewPort();
        dispatchSimple(DISPLAY_OK);
    } else if (StartFlg == 1 && ngFlg == 1) {
        _reload();
    }
    // Restarts the tick that onTick stopped during the application's own suspension.
    if (timer && !timer->running()) {
        timer->start();
        timerFlg = 1;
    }
}

void Ad::addEventListener(const std::string& type, const void* owner, rt::EventDispatcher::Handler handler) {
    event_dispatcher->addEventListener(type, owner, std::move(handler));
}

void Ad::removeEventListener(const std::string& type, const void* owner) {
    event_dispatcher->removeEventListener(type, owner);
}

bool Ad::dispatchEvent(rt::Event& event) { return event_dispatcher->dispatchEvent(event); }

bool Ad::hasEventListener(const std::string& type) const { return event_dispatcher->hasEventListener(type); }

// Nothing bubbles from a slot, so whoever would hear the event listens on it directly.
bool Ad::willTrigger(const std::string& type) const { return hasEventListener(type); }

bool Ad::showsNow() const { return is_start() && chudanFlg == 0; }

void Ad::showViewPort() { webView_->setViewPort({double(adX), double(adY), double(adW), double(adH)}); }

void Ad::parkViewPort() { webView_->setViewPort({double(adX), double(PARK_Y), double(adW), double(adH)}); }

void Ad::dispatchSimple(const char* type) {
    rt::Event event(type);
    event_dispatcher->dispatchEvent(event);
}

bool Ad::tryLoad() {
    try {
        if (use_html)
            webView_->loadString(url_html, "text/html");
        else
            webView_->loadURL(adUrl_ram);
        return true;
    } catch (const std::exception&) {
        // A load that throws at once ends in the same state as one that fails later through
        // onError.
        parkViewPort();
        ngFlg = 1;
        dispatchSimple(DISPLAY_NG);
        return false;
    }
}

void Ad::loadLatest() {
    timerCnt = 0;
    compFlg = 0;
    ngFlg = 0;
    tryLoad();
}

void Ad::loadFresh() {
    timerCnt = 0;
    compFlg = 0;
    // The parameters are joined with "&", so adUrl_ must already carry a query. The result is kept
    // in adUrl_ram, which loadLatest loads again unchanged.
    adUrl_ram = adUrl_ + "&xram=" + std::to_string(MyUtil::xGetRandom(1, 1000)) +
                "&ad_id=" + rt::encodeQueryComponent(adManager.ad_id);
    tryLoad();
}

// The one-second tick. No operation of this build creates its timer; the rules stay here so
// that a slot that is ever started reloads on its timetable.
void Ad::onTick() {
    // While the application is suspended the tick stops itself; timerCnt keeps its value and
    // counting goes on after _onActive.
    if (main.chudanFlg == 1) {
        timerFlg = 0;
        timer->stop();
        return;
    }
    ++timerCnt;
    // A failed slot waits for the shorter limit of 10. onError leaves timerCnt alone, so a failure
    // at count 40 is retried on the very next tick.
    if (ngFlg == 1) {
        if (timerCnt < reload_sec_ng) return;
        loadLatest();
        if (ngFlg == 1) return;
    } else {
        if (timerCnt < reload_sec) return;
        if (StartFlg == 1 && start_reload_flg == 0 && ngFlg == 0) return;
    }
    if (StartFlg != 1) return;
    loadFresh();
}

void Ad::onComplete() {
    // A completion that follows an error belongs to a failed load and must not mark the slot as
    // good.
    if (ngFlg == 1) {
        parkViewPort();
        return;
    }
    // A repeated completion without a page title is ignored, so it neither renews timeStamp nor
    // sends another event.
    if (compFlg == 1 && webView_->title().empty()) return;
    if (adManager.checkOKFlg == 0) adManager.checkOKFlg = 1;
    ngFlg = 0;
    compFlg = 1;
    timeStamp = wallSeconds();
    if (StartFlg == 1 && timerFlg == 1 && chudanFlg == 0) {
        // An own full-screen ad keeps the slot hidden. While the interstitial clip is up only
        // ordinary slots wait; the clip's own slot (shurui other than 0) must show inside it.
        bool heldBack = adManager._is_disp_jishaZengamen() || adManager._is_disp_jishaWall() ||
                        (adManager._is_disp_interAdMC() && shurui == 0);
        if (heldBack) {
            // timerFlg is 1 here, so _chudan also sets chudanFlg and _onActive can show the loaded
            // page later.
            _chudan();
            return;
        }
        showViewPort();
        dispatchSimple(DISPLAY_OK);
        return;
    }
    parkViewPort();
    dispatchSimple(DISPLAY_NG);
}

void Ad::onLocationChanging(rt::Event& event) {
    auto& change = static_cast<rt::LocationChangeEvent&>(event);
    const std::string& next = change.location();
    std::string present = webView_->location();
    std::string cut = cutAtXram(present);

    std::vector<std::string> allowed = adManager.adNG ? adManager.adNG->get_ng_list() : std::vector<std::string>{};
    // Without a list there is nothing to tell exceptions by, so the page navigates in place.
    if (allowed.empty()) return;
    for (const auto& entry : allowed) {
        std::string fragment = MyUtil::trim(entry);
        // Blank entries are skipped because an empty fragment would be found in every address and
        // would keep all clicks inside the slot.
        if (!fragment.empty() && next.find(fragment) != std::string::npos) return;
    }
    // Navigation to the page's own address, with or without the added parameters, stays in the
    // view. So do redirects before the first completion, when compFlg is still 0.
    if (next != present && next != cut && compFlg == 1) {
        event.preventDefault();
        // A page may ask for any scheme; only web addresses leave for the browser.
        if (!WebAddress::isWeb(next)) return;
        dispatchSimple(CLICK);
        WebAddress::open(next);
    }
}

// Setting ngFlg makes onComplete disregard a completion of the same load and moves onTick to its
// retry interval.
void Ad::onError() {
    ngFlg = 1;
    parkViewPort();
    dispatchSimple(DISPLAY_NG);
}
