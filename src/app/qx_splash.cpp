/*
 * Holds the splash for one timer period, then hands over to the first scene. _start arms a
 * one-shot timer whose tick runs _timeUp, which takes the clip off the display and calls the scene
 * controller. If that call throws, putBack shows the clip again.
 */
#include "app/qx_splash.h"

#include <exception>
#include <iostream>
#include <string>

#include "app/Main.h"
#include "display/ClassRegistry.h"
#include "player/Timer.h"
#include "system/SceneController.h"

namespace {
const rt::RegisterClass<qx_splash> registration(qx_splash::CLASS_NAME);
}

qx_splash::qx_splash() : rt::MovieClip(std::string(CLASS_NAME)), main(Main::getInstance()) {}

qx_splash::~qx_splash() {
    // Null until _start has run. The listener captures this, so it must go before the object does.
    if (timer) {
        timer->removeEventListenersOf(this);
        timer->stop();
    }
}

void qx_splash::_start() {
    timer = std::make_shared<rt::Timer>(SHOW_MS, 1);
    timer->addEventListener(rt::Timer::TIMER, this, [this](rt::Event&) { _timeUp(); });
    timer->start();
}

void qx_splash::_timeUp() {
    auto keep = self();  // the parent holds the splash until _remove takes it off
    // Read before _remove, because putBack needs the parent the clip is about to lose.
    rt::DisplayObjectContainer* parent = this->parent();
    _remove();
    if (!main || !main->sceneController) return;
    try {
        main->sceneController->toScene(main->firstSceneClass());
    } catch (const std::exception& e) {
        // No scene to go to: the splash stays rather than leave an empty screen.
        std::clog << "qx_splash: " << e.what() << '\n';
        if (parent) putBack(*parent);
    }
}

void qx_splash::putBack(rt::DisplayObjectContainer& parent) {
    setVisible(true);
    parent.addChild(self());
}

void qx_splash::_remove() {
    setVisible(false);
    if (auto* p = parent()) p->removeChild(this);
}

void qx_splash::play_loop(rt::Event&) {}
void qx_splash::_delete() {}
void qx_splash::_taiki() {}
void qx_splash::_fukki() {}
void qx_splash::_chudan() {}
void qx_splash::_active() {}
