#pragma once
// The result popup of a stage that ended badly: fades in, plays the failure logo over its
// background, then offers the way back, a retry (paced by the interstitial counters), the
// stage's first hint when the ad network has ads and, as the clear popup does, the first new
// card. Built once by the play scene; nothing closes it, the scene is replaced by the retry
// or the way back.
#include "popups/ResultPopUp.h"
#include "events/MouseEvent.h"

class GameScene;
class GameoverLogo;

class GameoverPop : public ResultPopUp {
public:
    static constexpr const char* CLASS_NAME = "GameoverPop";

    GameoverPop(Main* main, GameScene* scene);

    void _init() override;
    void _open(int x = 0, int y = 0) override;
    // The logo reached its frame 60.
    void call_logoDispEnd();

    GameoverLogo* title_logo = nullptr;
    rt::MovieClip* title_logo2 = nullptr;
    rt::MovieClip* hint_btn = nullptr;

protected:
    void call_closed() override;
    rt::MovieClip* logo() const override;
    void playLogo() override;

private:
    void _hint_btn(rt::MouseEvent& e);
};
