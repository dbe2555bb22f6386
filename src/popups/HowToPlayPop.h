#pragma once
// The how-to-play animation shown after the stage intro until the player has once closed it:
// one clip of FRAME_END frames with sound cues that plays once and then offers close and
// replay. A replay can be closed at any moment through the second close button. Closing
// saves StatusManager::howToPlayFlg, so it never opens again.
#include "popups/PopUp.h"
#include "events/MouseEvent.h"

class GameScene;
class SoundMaster;

class HowToPlayPop : public PopUp {
public:
    static constexpr const char* CLASS_NAME = "HowToPlayPop";
    static constexpr int FRAME_PLAY = 2;
    static constexpr int FRAME_END = 409;

    HowToPlayPop(Main* main, GameScene* scene);

    void _init() override;
    void _remove() override;
    void _open(int x = 0, int y = 0) override;
    void _close(int x = 0, int y = 0) override;

    rt::MovieClip* close_btn = nullptr;
    rt::MovieClip* replay_btn = nullptr;
    rt::MovieClip* close_btn2 = nullptr;

protected:
    void call_opened() override;
    void call_closed() override;

private:
    void addFrameScripts();
    void playSE(const char* id);
    void _close_btn(rt::MouseEvent& e);
    void _replay_btn(rt::MouseEvent& e);
    void showButtons();
};
