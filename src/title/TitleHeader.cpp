/*
 * Looks up the bar's optional child clips, wires taps on the sound and records buttons, and lays
 * the bar out by platform and by what the player has unlocked. _init must run before _reload and
 * the tap handlers, because it fills the pointers they use. A tap on the records button ends in
 * the scene, which performs the scene change.
 */
#include "title/TitleHeader.h"

#include <string>

#include "app/Main.h"
#include "app/StatusManager.h"
#include "title/TitleScene.h"
#include "device/Capabilities.h"
#include "display/ClassRegistry.h"
#include "lib/SoundMaster.h"
#include "system/AdManager.h"
#include "system/MyClickManager.h"

namespace {
const rt::RegisterClass<TitleHeader> registration(TitleHeader::CLASS_NAME);
}

TitleHeader::TitleHeader() : rt::MovieClip(std::string(CLASS_NAME)) {
    sound_btn = part<rt::MovieClip>("sound_btn");
    data_btn = part<rt::MovieClip>("data_btn");
    data_fkds = part<rt::MovieClip>("data_fkds");
    follow_me = part<rt::MovieClip>("follow_me");
    jisha_btn = part<rt::MovieClip>("jisha_btn");
    tips = part<rt::MovieClip>("tips");
}

void TitleHeader::_init(Main* m, TitleScene* s) {
    main = m;
    scene = s;
    myClickManager = main->myClickManager.get();
    soundMaster = main->soundMaster.get();
    stm = main->stm;
    showSoundState();
    if (sound_btn) myClickManager->addEventListener(*sound_btn, [this](rt::MouseEvent& e) { _sound_btn(e); });
    if (data_btn) myClickManager->addEventListener(*data_btn, [this](rt::MouseEvent& e) { _data_btn(e); });
    if (data_fkds) myClickManager->addEventListener(*data_fkds, [this](rt::MouseEvent& e) { _data_btn(e); });
    _reload();
}

void TitleHeader::_reload() {
    if (tips) tips->setVisible(main->adManager && main->adManager->showTips);
    if (data_btn) data_btn->setVisible(false);
    if (data_fkds) data_fkds->setVisible(false);
    show_data_fkds = false;
    // The badge is only marked as due here and stays hidden. With the records screen released but
    // not yet initialised, show_data_fkds becomes true and follow_me moves to 138; without the
    // release follow_me stands at 227.
    if (stm && stm->isReleasedDataScene()) {
        if (data_btn) data_btn->setVisible(true);
        if (!stm->dataSceneInitFlg()) {
            show_data_fkds = true;
            if (data_fkds) data_fkds->gotoAndPlay(2);
        }
        if (follow_me) follow_me->setX(FOLLOW_ME_X_WITH_DATA);
    } else if (follow_me) {
        follow_me->setX(FOLLOW_ME_X_ALONE);
    }
    // This has to come last, since it overrides what was set above: tips switched on by the ad
    // manager are hidden again here.
    if (onAndroid()) {
        if (follow_me) follow_me->setVisible(false);
        if (jisha_btn) jisha_btn->setVisible(false);
        if (tips) tips->setVisible(false);
        if (sound_btn) sound_btn->setX(ANDROID_SOUND_BTN_X);
        if (data_btn) data_btn->setX(ANDROID_DATA_BTN_X);
    }
}

void TitleHeader::_remove() {
    if (myClickManager) myClickManager->removeEventListenerAll(*this);
}

void TitleHeader::_sound_btn(rt::MouseEvent&) {
    SoundSwitch::toggle(*main, *soundMaster);
    showSoundState();
}

void TitleHeader::_data_btn(rt::MouseEvent&) {
    // Taps are dropped while the title still has clear stamps or stage openings to show.
    if (scene && (scene->releaseDispFlg || scene->clearDispFlg)) return;
    soundMaster->playSE(SoundMaster::SE_Select);
    if (scene) scene->toDataScene();
}

void TitleHeader::showSoundState() {
    SoundSwitch::show(sound_btn, *main);
}

bool TitleHeader::onAndroid() { return rt::Capabilities::manufacturer().find("Android") != std::string::npos; }
