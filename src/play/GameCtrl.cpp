/*
 * Drives the scene from a pad in two ways. Direction buttons set flags that play_loop turns into a
 * call on each step, while ok and cancel call the scene straight from their press handler. _init
 * connects both kinds and must run before a press can have an effect.
 */
#include "play/GameCtrl.h"

#include "play/GameScene.h"
#include "app/Main.h"
#include "system/MyClickManager.h"

namespace {
const rt::RegisterClass<GameCtrl> classRegistration(GameCtrl::CLASS_NAME);
}

GameCtrl::GameCtrl() : rt::MovieClip(std::string(CLASS_NAME)) {
    left_btn = part<rt::MovieClip>("left_btn");
    right_btn = part<rt::MovieClip>("right_btn");
    up_btn = part<rt::MovieClip>("up_btn");
    down_btn = part<rt::MovieClip>("down_btn");
    ok_btn = part<rt::MovieClip>("ok_btn");
    cancel_btn = part<rt::MovieClip>("cancel_btn");
    sitaji_mc = part<rt::MovieClip>("sitaji_mc");
    haikei = part<rt::MovieClip>("haikei");
    // A frame script rather than a plain call, so the clip is hidden again whenever frame 1 is
    // entered.
    addFrameScript(1, [this] {
        if (haikei) haikei->setVisible(false);
    });
    _close();
}

void GameCtrl::_init(Main* main, GameScene* s) {
    scene = s;
    myClickManager = main->myClickManager.get();
    if (myClickManager) {
        registHold(left_btn, leftDownFlg);
        registHold(right_btn, rightDownFlg);
        registHold(up_btn, upDownFlg);
        registHold(down_btn, downDownFlg);
        registPress(ok_btn, &GameScene::ctrl_ok);
        registPress(cancel_btn, &GameScene::ctrl_cancel);
    }
    // The pad keeps to the bottom edge of a taller screen.
    const double shift = main->stdY / 2.0;
    // Moves by half of stdY: a value of 40 puts the parts 20 lower. The shift is added to the
    // current position, so a second _init would move them again.
    for (rt::MovieClip* mc : {sitaji_mc, left_btn, right_btn, up_btn, down_btn, ok_btn, cancel_btn})
        if (mc) mc->setY(mc->y() + shift);
}

void GameCtrl::registHold(rt::MovieClip* btn, bool& flag) {
    if (!btn) return;
    // The handlers keep the address of a member, so this object must outlive them; _remove takes
    // them off.
    bool* held = &flag;
    myClickManager->addEventListenerDownUp(
        *btn, [held](rt::MouseEvent&) { *held = true; }, [held](rt::MouseEvent&) { *held = false; });
    myClickManager->addEventListenerOut(*btn, [held](rt::MouseEvent&) { *held = false; });
}

void GameCtrl::registPress(rt::MovieClip* btn, void (GameScene::*action)()) {
    if (!btn) return;
    auto nothing = [](rt::MouseEvent&) {};
    // The click manager's call takes a press and a release handler together, so the release gets
    // an empty one.
    myClickManager->addEventListenerDownUp(*btn, [this, action](rt::MouseEvent&) { pressed(action); }, nothing);
    myClickManager->addEventListenerOut(*btn, nothing);
}

void GameCtrl::pressed(void (GameScene::*action)()) {
    if (scene) (scene->*action)();
}

void GameCtrl::_remove() {
    if (myClickManager) myClickManager->removeEventListenerAll(*this);
}

void GameCtrl::_open() {
    stat = STAT_ACTIVE;
    setVisible(true);
}

void GameCtrl::_close() {
    stat = STAT_DEACTIVE;
    setVisible(false);
}

void GameCtrl::play_loop(rt::Event&) {
    if (!scene) return;
    // Opposite directions are not weighed against each other; with both held, both are sent.
    if (leftDownFlg) scene->ctrl_left();
    if (rightDownFlg) scene->ctrl_right();
    if (upDownFlg) scene->ctrl_up();
    if (downDownFlg) scene->ctrl_down();
}
