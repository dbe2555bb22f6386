#pragma once
// The bar at the top of the play scene: the stage's number (counted from 1) and name, the
// menu button and the sound on/off button. The play scene owns it (its editor instance
// `header_mc`), initialises it once, slides it in and out and removes it with the scene.
#include "app/SoundSwitch.h"
#include "display/MovieClip.h"
#include "events/MouseEvent.h"

class Main;
class GameScene;
class Pro;
class MyClickManager;
class SoundMaster;
namespace rt {
class TextField;
}

class GameHeader : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "GameHeader";
    static constexpr const char* FRAME_ON = SoundSwitch::FRAME_ON;
    static constexpr const char* FRAME_OFF = SoundSwitch::FRAME_OFF;

    GameHeader();

    // `stageNo`: the select-order number of the stage played.
    void _init(Main* main, GameScene* scene, int stageNo);
    void _remove();

    Main* main = nullptr;
    GameScene* scene = nullptr;
    Pro* pro = nullptr;
    MyClickManager* myClickManager = nullptr;
    SoundMaster* soundMaster = nullptr;
    int stageNo = 0;

    rt::TextField* stageNo_text = nullptr;
    rt::TextField* stageName_text = nullptr;
    rt::MovieClip* menu_btn = nullptr;
    rt::MovieClip* sound_btn = nullptr;

private:
    void _menu_btn(rt::MouseEvent& e);
    void _sound_btn(rt::MouseEvent& e);
    // The sound button shows the state held in the application object.
    void showSoundState();
};
