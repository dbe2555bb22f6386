#pragma once
// The bar at the top of the title's select mode: the sound switch, the records button with
// its new-mark badge, and, outside Android, a follow-us button and an other-apps button with
// a tips badge. The title owns it (its editor instance `header_mc`), initialises it once,
// slides it in with the select display, reloads it on return from the records screen and
// removes it with the scene.
#include "app/SoundSwitch.h"
#include "display/MovieClip.h"
#include "events/MouseEvent.h"

class Main;
class TitleScene;
class MyClickManager;
class SoundMaster;
class StatusManager;

class TitleHeader : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "TitleHeader";
    static constexpr const char* FRAME_ON = SoundSwitch::FRAME_ON;
    static constexpr const char* FRAME_OFF = SoundSwitch::FRAME_OFF;
    // Where the follow-us button stands with and without the records button beside it.
    static constexpr int FOLLOW_ME_X_WITH_DATA = 138;
    static constexpr int FOLLOW_ME_X_ALONE = 227;
    // On Android only the sound switch and the records button remain, moved to the right.
    static constexpr int ANDROID_SOUND_BTN_X = 531;
    static constexpr int ANDROID_DATA_BTN_X = 432;

    TitleHeader();

    void _init(Main* main, TitleScene* scene);
    void _reload();
    void _remove();

    Main* main = nullptr;
    TitleScene* scene = nullptr;
    MyClickManager* myClickManager = nullptr;
    SoundMaster* soundMaster = nullptr;
    StatusManager* stm = nullptr;

    rt::MovieClip* sound_btn = nullptr;
    rt::MovieClip* data_btn = nullptr;
    rt::MovieClip* data_fkds = nullptr;
    rt::MovieClip* follow_me = nullptr;
    rt::MovieClip* jisha_btn = nullptr;
    rt::MovieClip* tips = nullptr;

    // The badge is due; the title shows it by this once the header has slid in.
    bool show_data_fkds = false;

    void _sound_btn(rt::MouseEvent& e);
    void _data_btn(rt::MouseEvent& e);

private:
    void showSoundState();
    static bool onAndroid();
};
