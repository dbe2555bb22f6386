/*
 * Runs the app wall's page in a web view and reports to its Appjisha owner when the page is ready
 * or has failed. _set() must come before the view is shown, since it fills the rectangle that
 * show() and park() use.
 */
#include "common/AdAppJisha.h"

#include <string>

#include "ads/Appjisha.h"
#include "app/Main.h"
#include "net/StageWebView.h"

AdAppJisha::AdAppJisha(Appjisha& oya2, Main& oya, rt::Stage& stage, const std::string&, int, const std::string&, int,
                       int, const std::string& adUrl)
    : AdWebPage(stage), oya(oya), oya2(oya2) {
    this->adUrl = adUrl;
    _createWebView();
}

void AdAppJisha::_createWebView() {
    if (webView_) return;
    makeView(true);
    // 99 means "not loaded yet": with neither 0 (good) nor 1 (bad), _start() loads the page into a
    // new view.
    ngFlg = 99;
    compFlg = 0;
}

void AdAppJisha::_deleteWebView() {
    if (webView_) disposeView();
}

void AdAppJisha::_set() {
    setFlg = 1;
    auto* in = oya2.part<rt::DisplayObject>("_in");
    if (!in) return;
    adX = int(in->x());
    // Main's own vertical offset is added to the area's y.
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

// Leaves StartFlg alone, unlike _stop(), so _onActive() can show a good page again.
void AdAppJisha::_chudan() {
    if (webView_) park();
}

void AdAppJisha::show() { placeView(adY); }

void AdAppJisha::park() { placeView(PARK_Y); }

void AdAppJisha::pageReady() { oya2._complete(); }

void AdAppJisha::pageFailed() { oya2._error(); }
