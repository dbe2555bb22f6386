#pragma once
// The hold-button control of the bonus run: a left and a right button that, on every frame
// the play scene steps while one is held, send that direction to the scene. A hold begins
// only with a press on the button and ends with its release or with the pointer leaving the
// button; opening and closing the control neither start nor end a hold.
#include <string>

#include "play/IFCtrl.h"
#include "display/MovieClip.h"
#include "events/MouseEvent.h"

class MyClickManager;

class Action1Ctrl : public rt::MovieClip, public IFCtrl {
public:
    static constexpr const char* CLASS_NAME = "Action1Ctrl";
    static constexpr int STAT_DEACTIVE = 0;
    static constexpr int STAT_ACTIVE = 1;
    // The frames of a button clip.
    static constexpr int FRAME_UP = 1;
    static constexpr int FRAME_DOWN = 2;

    Action1Ctrl();

    void _init(Main* main, GameScene* scene) override;
    void _remove() override;
    void play_loop(rt::Event& event) override;
    void _open() override;
    void _close() override;
    bool _isActive() override { return stat == STAT_ACTIVE; }

    int stat = STAT_DEACTIVE;
    bool leftDownFlg = false;
    bool rightDownFlg = false;

    rt::MovieClip* left_btn = nullptr;
    rt::MovieClip* right_btn = nullptr;

private:
    void event_ctrl_left_down(rt::MouseEvent& e);
    void event_ctrl_left_up(rt::MouseEvent& e);
    void event_ctrl_right_down(rt::MouseEvent& e);
    void event_ctrl_right_up(rt::MouseEvent& e);

    GameScene* scene = nullptr;
    MyClickManager* myClickManager = nullptr;
};
