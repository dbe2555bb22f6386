/*
 * Shows an ad page at a given place, building its address from the app's data, the display size
 * and the runtime version. _set() gives the position and has to precede showing; _start() then
 * shows a completed page or loads one, and the base class reports back through pageReady() or
 * pageFailed(). Unlike a view that is merely moved away, a parked one is also taken off the stage.
 */
#include "common/AdZengamen.h"

#include <cmath>
#include <string>

#include "app/Main.h"
#include "ads/Zengamen.h"
#include "core/Convert.h"
#include "device/Capabilities.h"
#include "device/NativeApplication.h"
#include "net/StageWebView.h"
#include "net/URLVariables.h"
#include "common/GameSettings.h"
#include "system/AdServerSettings.h"

// Stretches one side of the stage size to the screen's proportions and keeps the other. For a 640
// x 960 stage (ratio 1.5), a 768 x 1024 screen (1.33) gives 720 x 960, and a 640 x 1136 screen
// (1.775) gives 640 x 1136. Windows or an unknown resolution keeps the stage size.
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

// Takes the major number after the last slash of the descriptor's namespace: an ending of "/3.9"
// gives 3. No slash, a non-finite number or an exception gives 0.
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

// The height comes before the width, the reverse of displaySize(); both are ints, so a swap would
// compile unnoticed.
AdZengamen::AdZengamen(Zengamen& oya2, Main& oya, rt::Stage& stage, const std::string& domain, int appID,
                       const std::string& vNo, int displaynHeight, int displayWidth)
    : AdWebPage(stage), oya(oya), oya2(oya2) {
    rt::URLVariables query;
    query.set("app_id", appID);
    query.set("d_h", displaynHeight);
    query.set("d_w", displayWidth);
    query.set("v_no", vNo);
    query.set("airVer", runtimeVersion());
    adUrl = AdServerSettings::serviceAddress(domain) + PATH + "?" + query.toString();

    makeView(false);
}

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
    // StartFlg is already 0 here, so a page that still completes isn't shown.
    park();
    webView_->stop();
}

void AdZengamen::_chudan() {
    park();
    webView_->stop();
}

void AdZengamen::show() {
    webView_->setStage(&stage);
    placeView(adY);
}

void AdZengamen::park() {
    webView_->setStage(nullptr);
    placeView(PARK_Y);
}

void AdZengamen::pageReady() { oya2._complete(); }

void AdZengamen::pageFailed() { oya2._error(); }

// A page completing after the view went bad stays parked; an error page's title is noted.
void AdZengamen::onComplete() {
    // Only _onActive() lifts this state, by clearing ngFlg before it loads again.
    if (ngFlg == 1) {
        park();
        return;
    }
    const std::string& title = webView_->title();
    if (isErrorTitle(title)) GameSettings::debug("Zengamen page title: " + title);
    AdWebPage::onComplete();
}
