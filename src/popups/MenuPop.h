#pragma once
// The in-game menu, opened by the header's menu button: close, back to the stage select
// screen, retry (paced by the interstitial counters), the stage's first hint and, except on
// Android, a share. A stepped popup that holds the stage also while it closes; built once
// by the play scene as the lowest of its popups.
#include <string>

#include "popups/SteppedPopUp.h"
#include "events/MouseEvent.h"

class StatusManager;

class MenuPop : public SteppedPopUp {
public:
    static constexpr const char* CLASS_NAME = "MenuPop";
    static constexpr const char* SHARE_IMAGE = "./shareicon/icon2";

    MenuPop(Main* main, GameScene* scene);

    void _init() override;

    // Inside `_in`.
    rt::MovieClip* close_btn = nullptr;
    rt::MovieClip* select_btn = nullptr;
    rt::MovieClip* retry_btn = nullptr;
    rt::MovieClip* hint_btn = nullptr;
    rt::MovieClip* share_btn = nullptr;
    rt::MovieClip* tw_btn = nullptr;
    rt::MovieClip* line_btn = nullptr;

private:
    void _close_btn(rt::MouseEvent& e);
    void _select_btn(rt::MouseEvent& e);
    void _retry_btn(rt::MouseEvent& e);
    void _hint_btn(rt::MouseEvent& e);
    void _share_btn(rt::MouseEvent& e);
    void _tw_btn(rt::MouseEvent& e);
    void _line_btn(rt::MouseEvent& e);
    // Kept for an app-wall button that the menu's art does not have.
    void _jishaWall_btn(rt::MouseEvent& e);

    void click();

    StatusManager* stm;
};
