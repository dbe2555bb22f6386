#pragma once
// The result popup of a cleared stage: fades in, plays the clear logo, then offers the way
// back, a retry and, with new cards found after the records screen was once opened, the
// first new card opening the card viewer. Its opening sends "levelend" and counts towards
// the interstitial pacing, as its retry does. Built once by the play scene; nothing closes
// it, the scene is replaced by the retry or the way back.
#include <string>

#include "popups/ResultPopUp.h"
#include "events/MouseEvent.h"

class ClearLogo;
class GameScene;

class ClearPop : public ResultPopUp {
public:
    static constexpr const char* CLASS_NAME = "ClearPop";
    static constexpr const char* SHARE_IMAGE = "./shareicon/icon2";

    ClearPop(Main* main, GameScene* scene);

    void _init() override;
    void _open(int x = 0, int y = 0) override;
    // The logo reached its frame 60.
    void call_logoDispEnd();

    void stageNo(int value) { _stageNo = value; }

    ClearLogo* title_logo = nullptr;
    rt::MovieClip* share_btn = nullptr;
    rt::MovieClip* tw_btn = nullptr;
    rt::MovieClip* line_btn = nullptr;

protected:
    rt::MovieClip* logo() const override;

private:
    void _share_btn(rt::MouseEvent& e);
    void _tw_btn(rt::MouseEvent& e);
    void _line_btn(rt::MouseEvent& e);

    void showIntersitialOnClear();

    int _stageNo = 0;
    std::string shareText;
};
