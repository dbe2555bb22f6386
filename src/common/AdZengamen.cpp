#include "common/AdZengamen.h"

#include <cmath>
#include <string>

#include "Main.h"
#include "Zengamen.h"
#include "common/MyUtil.h"
#include "common/WebAddress.h"
#include "core/Convert.h"
#include "device/Capabilities.h"
#include "device/NativeApplication.h"
#include "display/Stage.h"
#include "net/ErrorEvent.h"
#include "net/LocationChangeEvent.h"
#include "net/StageWebView.h"
#include "net/URLVariables.h"
#include "common/GameSettings.h"
#include "system/AdServerSettings.h"

namespace {

std::string cutAtXram(const std::string& location) {
    std::size_t at = location.find("&xram=");
    return at != std::string::npos && at > 0 ? location.substr(0, at) : location;
}

bool foundAfterFirst(const std::string& text, const std::string& piece) {
    if (piece.empty()) return false;
    std::size_t at = text.find(piece);
    return at != std::string::npos && at > 0;
}

}  // namespace

void AdZengamen::displaySize(int& displayWidth, int& displaynHeight) {
    displayWidth = Main::stageWidth;
    displaynHeight = Main::stageHeight;
    if (rt::Capabilities::os().find("Windows") != std::string::npos) return;
    double sw = rt::Capabilities::screenResolutionX(), sh = rt::Capabilities::screenResolutionY();
    if (sw <= 0 || sh <= 0) return;
    double screen = sh / sw, stage = double(Main::stageHeight) / Main::stageWidth;
    if (screen < stage)
        displayWidth = int(sw / sh * Main::stageHeight);
    else if (screen > stage)
        displaynHeight = int(sh / sw * Main::stageWidth);
}

int AdZengamen::runtimeVersion() {
    try {
        const std::string& ns = rt::NativeApplication::instance().descriptor().namespaceUri();
        std::size_t slash = ns.rfind('/');
        if (slash == std::string::npos) return 0;
        double v = rt::stringToNumber(ns.substr(slash + 1));
        return std::isfinite(v) ? int(std::trunc(v)) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

bool AdZengamen::leavesForBrowser(const std::string& present, const std::string& next, const std::string& adUrl,
                                  const std::string& adUrlRam, int compFlg) {
    if (foundAfterFirst(next, AdServerSettings::partnerHostFragment())) return false;
    std::string cut = cutAtXram(present);
    return cut == adUrl && next != present && next != cut && compFlg == 1 && present == adUrlRam;
}

// Any position counts: a title that begins "Not Found" or "ページが見つかりません" is as much an
// error page as one that carries the words further in.
bool AdZengamen::isErrorTitle(const std::string& title) {
    return title.empty() || title.find("404") != std::string::npos || title.find("Not") != std::string::npos ||
           title.find("ページが") != std::string::npos;
}

AdZengamen::AdZengamen(Zengamen& oya2, Main& oya, rt::Stage& stage, const std::string& domain, int appID,
                       const std::string& vNo, int displaynHeight, int displayWidth)
    : stage(stage), oya(oya), oya2(oya2) {
    rt::URLVariables query;
    query.set("app_id", appID);
    query.set("d_h", displaynHeight);
    query.set("d_w", displayWidth);
    query.set("v_no", vNo);
    query.set("airVer", runtimeVersion());
    adUrl = AdServerSettings::serviceAddress(domain) + PATH + "?" + query.toString();

    webView_ = std::make_shared<rt::StageWebView>();
    webView_->addEventListener(rt::Event::COMPLETE, this, [this](rt::Event&) { onComplete(); });
    webView_->addEventListener(rt::LocationChangeEvent::LOCATION_CHANGING, this,
                               [this](rt::Event& e) { onLocationChanging(e); });
    webView_->addEventListener(rt::ErrorEvent::ERROR, this, [this](rt::Event&) { onError(); });
}

AdZengamen::~AdZengamen() { webView_->removeEventListenersOf(this); }

void AdZengamen::_set(int x, int y) {
    setFlg = 1;
    adX = x;
    adY = y;
    adW = Zengamen::AD_W;
    adH = Zengamen::AD_H;
}

void AdZengamen::_start() {
    StartFlg = 1;
    if (compFlg == 1) {
        show();
        oya2._complete();
        return;
    }
    loadFresh();
}

void AdZengamen::_stop() {
    StartFlg = 0;
    park();
    webView_->stop();
}

void AdZengamen::_chudan() {
    park();
    webView_->stop();
}

void AdZengamen::_onActive() {
    if (ngFlg == 1 && setFlg == 1) {
        ngFlg = 0;
        if (!loadFresh()) return;
    }
    if (StartFlg == 1 && compFlg == 1) show();
}

void AdZengamen::show() {
    webView_->setStage(&stage);
    webView_->setViewPort({double(adX), double(adY), double(adW), double(adH)});
}

void AdZengamen::park() {
    webView_->setStage(nullptr);
    webView_->setViewPort({double(adX), double(PARK_Y), double(adW), double(adH)});
}

bool AdZengamen::loadFresh() {
    adUrl_ram = adUrl + "&xram=" + std::to_string(MyUtil::xGetRandom(1, 1000));
    compFlg = 0;
    try {
        webView_->loadURL(adUrl_ram);
        return true;
    } catch (const std::exception&) {
        oya2._error();
        park();
        ngFlg = 1;
        return false;
    }
}

void AdZengamen::onComplete() {
    if (ngFlg == 1) {
        park();
        return;
    }
    const std::string& title = webView_->title();
    if (isErrorTitle(title)) {
        GameSettings::debug("Zengamen page title: " + title);
        ngFlg = 1;
        park();
        oya2._error();
        return;
    }
    ngFlg = 0;
    compFlg = 1;
    if (StartFlg == 1) {
        show();
        oya2._complete();
    }
}

void AdZengamen::onLocationChanging(rt::Event& event) {
    const std::string& next = static_cast<rt::LocationChangeEvent&>(event).location();
    if (!leavesForBrowser(webView_->location(), next, adUrl, adUrl_ram, compFlg)) return;
    event.preventDefault();
    WebAddress::open(next);
}

void AdZengamen::onError() {
    ngFlg = 1;
    park();
    oya2._error();
}
