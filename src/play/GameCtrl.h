#pragma once
// A six-button pad (four directions, ok and cancel) of the control family. The play scene
// builds only the item panel and the hold-button control, so nothing builds this pad; it is
// kept complete for a stage that would want it. Held directions are sent on every step in
// the order left, right, up, down; ok and cancel act once on their press.
#include <string>
#include <vector>

#include "play/IFCtrl.h"
#include "display/MovieClip.h"
#include "events/MouseEvent.h"

class MyClickManager;

class GameCtrl : public rt::MovieClip, public IFCtrl {
public:
    static constexpr const char* CLASS_NAME = "GameCtrl";
    static constexpr int STAT_DEACTIVE = 0;
    static constexpr int STAT_ACTIVE = 1;

    GameCtrl();

    void _init(Main* main, GameScene* scene) override;
    void _remove() override;
    void play_loop(rt::Event& event) override;
    void _open() override;
    void _close() override;
    bool _isActive() override { return stat == STAT_ACTIVE; }

    int stat = STAT_DEACTIVE;
    bool leftDownFlg = false;
    bool rightDownFlg = false;
    bool upDownFlg = false;
    bool downDownFlg = false;
    bool okDownFlg = false;      // never set: ok acts on its press
    bool cancelDownFlg = false;  // never set: cancel acts on its press

    rt::MovieClip* left_btn = nullptr;
    rt::MovieClip* right_btn = nullptr;
    rt::MovieClip* up_btn = nullptr;
    rt::MovieClip* down_btn = nullptr;
    rt::MovieClip* ok_btn = nullptr;
    rt::MovieClip* cancel_btn = nullptr;
    rt::MovieClip* sitaji_mc = nullptr;
    rt::MovieClip* haikei = nullptr;

private:
    // A button that holds `flag` from its press to its release or leave.
    void registHold(rt::MovieClip* btn, bool& flag);
    // A button that acts once on its press.
    void registPress(rt::MovieClip* btn, void (GameScene::*action)());
    void pressed(void (GameScene::*action)());

    GameScene* scene = nullptr;
    MyClickManager* myClickManager = nullptr;
};
