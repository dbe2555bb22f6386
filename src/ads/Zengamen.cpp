/*
 * Shows a full-screen ad page with a limit on how long it may load. _start puts the clip on its
 * owner, starts the page and arms a timer; then _complete reveals the frame, _error parks the
 * clip, or the time-out closes it. Each of these outcomes reaches the owner through one of the
 * replaceable ownerCalls. The timer and timerFlg are shared by all these paths, and cancelTimeout
 * resets both together.
 */
#include "ads/Zengamen.h"

#include <any>
#include <stdexcept>

#include "app/Main.h"
#include "common/AdZengamen.h"
#include "device/Capabilities.h"
#include "display/ClassRegistry.h"
#include "display/Stage.h"
#include "events/MouseEvent.h"
#include "player/Timer.h"
#include "system/AdManager.h"

namespace {

// Built by name with (owner, display stage, service host, app id, version text, kind).
struct Registration {
    Registration() {
        rt::ClassRegistry::instance().add<Zengamen>(
            Zengamen::CLASS_NAME, [](const rt::ClassRegistry::Args& a) -> std::shared_ptr<rt::DisplayObject> {
                return std::make_shared<Zengamen>(*std::any_cast<Main*>(a.at(0)), *std::any_cast<rt::Stage*>(a.at(1)),
                                                  std::any_cast<std::string>(a.at(2)), std::any_cast<int>(a.at(3)),
                                                  std::any_cast<std::string>(a.at(4)), std::any_cast<int>(a.at(5)));
            });
    }
} registration;

}  // namespace

Zengamen::Zengamen(Main& oya, rt::Stage& stage, const std::string& domain, int appID, const std::string& vNo,
                   int kind)
    : rt::MovieClip(std::string(CLASS_NAME)), oya(oya) {
    // These defaults keep a reference to the owner, which therefore has to outlive the ad.
    ownerCalls.call_zengamen_ok = [&oya] { oya.call_zengamen_ok(); };
    ownerCalls.call_zengamen_ng = [&oya] { oya.call_zengamen_ng(); };
    ownerCalls.call_zengamen_stop = [&oya](int code) { oya.call_zengamen_stop(code); };

    AdZengamen::displaySize(displayWidth, displaynHeight);
    adZengamen = std::make_shared<AdZengamen>(*this, oya, stage, domain, appID, vNo, displaynHeight, displayWidth);

    rt::MovieClip& waku = child("ad_waku");
    // The frame is set before close_btn is looked up, since a clip's children can differ from one
    // frame to another.
    waku.gotoAndStop(kind == 0 || kind == 1 ? 1 : 2);
    auto* close = waku.part<rt::MovieClip>("close_btn");
    if (!close) throw std::logic_error("Zengamen: ad_waku has no close_btn");
    close->addEventListener(rt::MouseEvent::MOUSE_DOWN, this, [this](rt::Event& e) { _close_btn(e); });
    waku.setVisible(false);
    setX(OFF_SCREEN);
    setY(OFF_SCREEN);
    adZengamen->_set(AD_X, AD_Y);
    child("loading").stop();
}

Zengamen::~Zengamen() {
    forgetCloseButton();
    cancelTimeout();
}

// Also run from the destructor, so it passes over missing clips where child() would throw.
void Zengamen::forgetCloseButton() {
    if (auto* waku = part<rt::MovieClip>("ad_waku"))
        if (auto* close = waku->part<rt::MovieClip>("close_btn")) close->removeEventListenersOf(this);
}

rt::MovieClip& Zengamen::child(const char* name) const {
    auto* c = part<rt::MovieClip>(name);
    if (!c) throw std::logic_error(std::string("Zengamen: the symbol has no clip ") + name);
    return *c;
}

void Zengamen::set_alpha(double alpha) { child("haikei").setAlpha(alpha); }

void Zengamen::_start() {
    setVisible(true);
    child("ad_waku").setVisible(false);
    rt::MovieClip& loading = child("loading");
    loading.setVisible(true);
    loading.play();
    oya.addChild(self());  // added when it has no parent, and on top either way
    // After a failure the clip is on the owner but still parked off screen, and neither the page
    // nor a timer is started.
    if (stat == STAT_FAILED) return;
    setX(0);
    setY(0);
    adZengamen->_start();
    if (timerFlg == 1) return;  // a pending time-out is not put off
    timer = std::make_shared<rt::Timer>(TIMEOUT_MS, 1);
    timer->addEventListener(rt::Timer::TIMER_COMPLETE, this, [this](rt::Event&) { onTimeout(); });
    timerFlg = 1;
    timer->start();
}

// Cancels the time-out before reporting, so a page that arrives in time isn't closed later by a
// leftover timer.
void Zengamen::_complete() {
    child("ad_waku").setVisible(true);
    cancelTimeout();
    rt::MovieClip& loading = child("loading");
    loading.setVisible(false);
    loading.stop();
    stat = STAT_LOADED;
    setX(0);
    setY(0);
    if (ownerCalls.call_zengamen_ok) ownerCalls.call_zengamen_ok();
}

// Only moves the clip off screen; unlike a close, it stays a child of the owner. The failed state
// makes later starts return early.
void Zengamen::_error() {
    stat = STAT_FAILED;
    cancelTimeout();
    setX(OFF_SCREEN);
    setY(OFF_SCREEN);
    adZengamen->_stop();
    if (ownerCalls.call_zengamen_ng) ownerCalls.call_zengamen_ng();
}

// A page that is too slow is closed like a press on the close button, with code 0, and not marked
// failed, so a later _start can try again.
void Zengamen::onTimeout() {
    timerFlg = 0;
    if (stat != STAT_LOADED && stat != STAT_FAILED) call_zengamen_stop(0);
}

void Zengamen::call_zengamen_stop(int code) {
    cancelTimeout();
    // There is no parent if the ad is stopped before it was ever started.
    if (parent()) parent()->removeChild(this);
    setVisible(false);
    setX(OFF_SCREEN);
    setY(OFF_SCREEN);
    child("loading").stop();
    adZengamen->_stop();
    adZengamen->compFlg = 0;
    // Told last, when the clip is hidden, the timer is gone and the page has been stopped.
    if (ownerCalls.call_zengamen_stop) ownerCalls.call_zengamen_stop(code);
}

void Zengamen::_close_btn(rt::Event&) { call_zengamen_stop(0); }

void Zengamen::_chudan() { adZengamen->_chudan(); }

void Zengamen::_onActive() { adZengamen->_onActive(); }

// Final removal: it detaches the button and timer and stops the page, but makes no owner call.
void Zengamen::_remove() {
    forgetCloseButton();
    cancelTimeout();
    if (parent() == &oya) oya.removeChild(this);
    adZengamen->_stop();
}

// The listener is removed before the timer is released, so no late completion arrives. The flag is
// cleared even without a timer, as _start arms a new one only while it isn't 1.
void Zengamen::cancelTimeout() {
    if (timer) {
        timer->removeEventListenersOf(this);
        timer->stop();
        timer.reset();
    }
    timerFlg = 0;
}
