/*
 * Fills the stage number and name once in _init and then reacts to two buttons, one opening the
 * scene's menu popup, the other switching the sound. It keeps plain pointers taken from the
 * application object, so _init must come before any click.
 */
#include "play/GameHeader.h"

#include <string>

#include "play/GameScene.h"
#include "app/Main.h"
#include "display/ClassRegistry.h"
#include "display/TextField.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "system/MyClickManager.h"

namespace {
const rt::RegisterClass<GameHeader> registration(GameHeader::CLASS_NAME);
}

GameHeader::GameHeader() : rt::MovieClip(std::string(CLASS_NAME)) {
    stageNo_text = part<rt::TextField>("stageNo_text");
    stageName_text = part<rt::TextField>("stageName_text");
    menu_btn = part<rt::MovieClip>("menu_btn");
    sound_btn = part<rt::MovieClip>("sound_btn");
}

void GameHeader::_init(Main* m, GameScene* s, int n) {
    main = m;
    scene = s;
    pro = main->pro.get();
    myClickManager = main->myClickManager.get();
    soundMaster = main->soundMaster.get();
    stageNo = n;
    // Stage numbers count from 0 inside the game, so stage 0 is shown as 1.
    if (stageNo_text) stageNo_text->setText(std::to_string(stageNo + 1));
    if (stageName_text) stageName_text->setText(pro->getStageName(stageNo));
    showSoundState();
    if (menu_btn) myClickManager->addEventListener(*menu_btn, [this](rt::MouseEvent& e) { _menu_btn(e); });
    if (sound_btn) myClickManager->addEventListener(*sound_btn, [this](rt::MouseEvent& e) { _sound_btn(e); });
}

void GameHeader::_remove() {
    if (myClickManager) myClickManager->removeEventListenerAll(*this);
}

void GameHeader::_menu_btn(rt::MouseEvent&) {
    soundMaster->playSE(SoundMaster::SE_Click);
    scene->openMenuPop();
}

void GameHeader::_sound_btn(rt::MouseEvent&) {
    SoundSwitch::toggle(*main, *soundMaster);
    // Redrawn after the toggle, because the button's look is read from the application object and
    // would otherwise show the old state.
    showSoundState();
}

void GameHeader::showSoundState() {
    SoundSwitch::show(sound_btn, *main);
}
