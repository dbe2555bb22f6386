/*
 * Drives one ad page through loading, judging and showing, and leaves placement and reporting to
 * the subclass through show(), park(), pageReady() and pageFailed(). ngFlg is 99 before any
 * result, 0 for a good page and 1 for a bad one; compFlg is 1 once a good page completed, and
 * StartFlg says whether the ad is wanted. The view's events change these flags, and _onActive()
 * uses them to recover a bad page.
 */
#include "common/AdWebPage.h"

#include <string>

#include "common/MyUtil.h"
#include "common/WebAddress.h"
#include "display/Stage.h"
#include "net/ErrorEvent.h"
#include "net/LocationChangeEvent.h"
#include "net/StageWebView.h"
#include "system/AdServerSettings.h"

namespace {

// "p?a=1&xram=57" becomes "p?a=1"; a text without the marker, or starting with it, comes back
// whole.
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

// Only the first step away from the loaded page counts. With "p?a=1" loaded as "p?a=1&xram=57",
// going to "q" leaves, but going to "p?a=1" or reloading stays, as does anything before the page
// has completed.
bool AdWebPage::leavesForBrowser(const std::string& present, const std::string& next, const std::string& adUrl,
                                 const std::string& adUrlRam, int compFlg) {
    if (foundAfterFirst(next, AdServerSettings::partnerHostFragment())) return false;
    std::string cut = cutAtXram(present);
    return cut == adUrl && next != present && next != cut && compFlg == 1 && present == adUrlRam;
}

// Any position counts: a title that begins "Not Found" or "ページが見つかりません" is as much an
// error page as one that carries the words further in.
bool AdWebPage::isErrorTitle(const std::string& title) {
    return title.empty() || title.find("404") != std::string::npos || title.find("Not") != std::string::npos ||
           title.find("ページが") != std::string::npos;
}

AdWebPage::AdWebPage(rt::Stage& stage) : stage(stage) {}

AdWebPage::~AdWebPage() {
    if (webView_) webView_->removeEventListenersOf(this);
}

void AdWebPage::makeView(bool onStage) {
    webView_ = std::make_shared<rt::StageWebView>();
    if (onStage) webView_->setStage(&stage);
    webView_->addEventListener(rt::Event::COMPLETE, this, [this](rt::Event&) { onComplete(); });
    webView_->addEventListener(rt::LocationChangeEvent::LOCATION_CHANGING, this,
                               [this](rt::Event& e) { onLocationChanging(e); });
    webView_->addEventListener(rt::ErrorEvent::ERROR, this, [this](rt::Event&) { markBad(); });
}

void AdWebPage::disposeView() {
    // Listeners go first, so no event raised while the view is torn down reaches this object.
    webView_->removeEventListenersOf(this);
    webView_->setStage(nullptr);
    webView_->dispose();
    webView_.reset();
}

void AdWebPage::placeView(int y) { webView_->setViewPort({double(adX), double(y), double(adW), double(adH)}); }

void AdWebPage::_onActive() {
    if (!webView_) return;
    if (ngFlg == 1 && setFlg == 1) {
        // Cleared before the load, because a subclass may ignore a completion while the flag is 1;
        // a load that throws sets it again.
        ngFlg = 0;
        if (!loadFresh()) return;
    }
    if (StartFlg == 1 && compFlg == 1) show();
}

bool AdWebPage::loadFresh() {
    // Stored before loading, since leavesForBrowser() compares the view's location with it. The
    // "&" expects an address that already has a query.
    adUrl_ram = adUrl + "&xram=" + std::to_string(MyUtil::xGetRandom(1, 1000));
    compFlg = 0;
    try {
        webView_->loadURL(adUrl_ram);
        return true;
    } catch (const std::exception&) {
        pageFailed();
        park();
        ngFlg = 1;
        return false;
    }
}

void AdWebPage::onComplete() {
    if (isErrorTitle(webView_->title())) {
        ngFlg = 1;
        park();
        pageFailed();
        return;
    }
    ngFlg = 0;
    compFlg = 1;
    // A page nobody wants yet completes silently; compFlg keeps the result for later.
    if (StartFlg == 1) {
        show();
        pageReady();
    }
}

void AdWebPage::onLocationChanging(rt::Event& event) {
    const std::string& next = static_cast<rt::LocationChangeEvent&>(event).location();
    if (!leavesForBrowser(webView_->location(), next, adUrl, adUrl_ram, compFlg)) return;
    event.preventDefault();
    WebAddress::open(next);
}

void AdWebPage::markBad() {
    ngFlg = 1;
    park();
    pageFailed();
}
