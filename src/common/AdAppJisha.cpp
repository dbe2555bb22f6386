#include "common/AdAppJisha.h"

#include <string>

#include "Appjisha.h"
#include "Main.h"
#include "common/AdZengamen.h"
#include "common/MyUtil.h"
#include "common/WebAddress.h"
#include "display/Stage.h"
#include "net/ErrorEvent.h"
#include "net/LocationChangeEvent.h"
#include "net/StageWebView.h"

AdAppJisha::AdAppJisha(Appjisha& oya2, Main& oya, rt::Stage& stage, const std::string&, int, const std::string&, int,
                       int, const std::string& adUrl)
    : adUrl(adUrl), stage(stage), oya(oya), oya2(oya2) {
    _createWebView();
}

AdAppJisha::~AdAppJisha() {
    if (webView_) webView_->removeEventListenersOf(this);
}

void AdAppJisha::_createWebView() {
    if (webView_) return;
    webView_ = std::make_shared<rt::StageWebView>();
    webView_->setStage(&stage);
    webView_->addEventListener(rt::Event::COMPLETE, this, [this](rt::Event&) { onComplete(); });
    webView_->addEventListener(rt::LocationChangeEvent::LOCATION_CHANGING, this,
                               [this](rt::Event& e) { onLocationChanging(e); });
    webView_->addEventListener(rt::ErrorEvent::ERROR, this, [this](rt::Event&) { onError(); });
    ngFlg = 99;
    compFlg = 0;
}

void AdAppJisha::_deleteWebView() {
    if (!webView_) return;
    webView_->removeEventListenersOf(this);
    webView_->setStage(nullptr);
    webView_->dispose();
    webView_.reset();
}

void AdAppJisha::_set() {
    setFlg = 1;
    auto* in = oya2.part<rt::DisplayObject>("_in");
    if (!in) return;
    adX = int(in->x());
    adY = int(in->y() + oya.y());
    adW = int(in->width());
    adH = int(in->height());
}

void AdAppJisha::_start() {
    StartFlg = 1;
    _createWebView();
    if (ngFlg == 0) {
        show();
        oya2._complete();
        return;
    }
    loadFresh();
}

void AdAppJisha::_stop() {
    if (!webView_) return;
    StartFlg = 0;
    park();
}

void AdAppJisha::_chudan() {
    if (webView_) park();
}

void AdAppJisha::_onActive() {
    if (!webView_) return;
    if (ngFlg == 1 && setFlg == 1) {
        ngFlg = 0;
        if (!loadFresh()) return;
    }
    if (StartFlg == 1 && compFlg == 1) show();
}

void AdAppJisha::show() { webView_->setViewPort({double(adX), double(adY), double(adW), double(adH)}); }

void AdAppJisha::park() { webView_->setViewPort({double(adX), double(PARK_Y), double(adW), double(adH)}); }

bool AdAppJisha::loadFresh() {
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

void AdAppJisha::onComplete() {
    if (AdZengamen::isErrorTitle(webView_->title())) {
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

void AdAppJisha::onLocationChanging(rt::Event& event) {
    const std::string& next = static_cast<rt::LocationChangeEvent&>(event).location();
    if (!AdZengamen::leavesForBrowser(webView_->location(), next, adUrl, adUrl_ram, compFlg)) return;
    event.preventDefault();
    WebAddress::open(next);
}

void AdAppJisha::onError() {
    ngFlg = 1;
    park();
    oya2._error();
}
