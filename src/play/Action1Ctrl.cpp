/*
 * Turns holding one of two buttons into repeated direction calls on the play scene. The mouse
 * handlers just set a flag and the button's frame, while play_loop reads the flags on each step
 * and calls the scene. _init must run first, as it supplies both the scene and the click manager
 * that delivers the presses.
 */
#include "play/Action1Ctrl.h"

#include "play/GameScene.h"
#include "app/Main.h"
#include "system/MyClickManager.h"

namespace {
const GameScene::RegistCtrl<GameScene::CTRL_ACTION1, Action1Ctrl> registration;
const rt::RegisterClass<Action1Ctrl> classRegistration(Action1Ctrl::CLASS_NAME);
}  // namespace

Action1Ctrl::Action1Ctrl() : rt::MovieClip(std::string(CLASS_NAME)) {
    left_btn = part<rt::MovieClip>("left_btn");
    right_btn = part<rt::MovieClip>("right_btn");
    // Stopped at once, because a movie clip otherwise plays on through its up and down frames.
    for (rt::MovieClip* btn : {left_btn, right_btn})
        if (btn) btn->gotoAndStop(FRAME_UP);
    _close();
}

void Action1Ctrl::_init(Main* main, GameScene* s) {
    scene = s;
    myClickManager = main->myClickManager.get();
    if (!myClickManager) return;
    if (left_btn) {
        myClickManager->addEventListenerDownUp(
            *left_btn, [this](rt::MouseEvent& e) { event_ctrl_left_down(e); },
            [this](rt::MouseEvent& e) { event_ctrl_left_up(e); });
        // Leaving counts as a release: the pointer may be let go outside the button, and the flag
        // would then stay set.
        myClickManager->addEventListenerOut(*left_btn, [this](rt::MouseEvent& e) { event_ctrl_left_up(e); });
    }
    if (right_btn) {
        myClickManager->addEventListenerDownUp(
            *right_btn, [this](rt::MouseEvent& e) { event_ctrl_right_down(e); },
            [this](rt::MouseEvent& e) { event_ctrl_right_up(e); });
        myClickManager->addEventListenerOut(*right_btn, [this](rt::MouseEvent& e) { event_ctrl_right_up(e); });
    }
}

void Action1Ctrl::_remove() {
    if (myClickManager) myClickManager->removeEventListenerAll(*this);
}

void Action1Ctrl::_open() {
    stat = STAT_ACTIVE;
    setVisible(true);
}

void Action1Ctrl::_close() {
    stat = STAT_DEACTIVE;
    setVisible(false);
}

void Action1Ctrl::play_loop(rt::Event&) {
    if (!scene) return;
    // The two flags are independent, so with both held the scene gets left and then right in the
    // same step.
    if (leftDownFlg) scene->ctrl_left();
    if (rightDownFlg) scene->ctrl_right();
}

void Action1Ctrl::event_ctrl_left_down(rt::MouseEvent&) {
    leftDownFlg = true;
    if (left_btn) left_btn->gotoAndStop(FRAME_DOWN);
}

void Action1Ctrl::event_ctrl_left_up(rt::MouseEvent&) {
    leftDownFlg = false;
    if (left_btn) left_btn->gotoAndStop(FRAME_UP);
}

void Action1Ctrl::event_ctrl_right_down(rt::MouseEvent&) {
    rightDownFlg = true;
    if (right_btn) right_btn->gotoAndStop(FRAME_DOWN);
}

void Action1Ctrl::event_ctrl_right_up(rt::MouseEvent&) {
    rightDownFlg = false;
    if (right_btn) right_btn->gotoAndStop(FRAME_UP);
}
