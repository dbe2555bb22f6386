/*
 * Runs a popup with a single button and tells the play scene when it has opened and closed. Two
 * file-level constants register it, under the scene's popup id and under its class name. A click
 * reaches _close_btn through the click manager, which asks the scene to close the popup; the scene
 * hears the result through call_closed.
 */
#include "AdMovieHelpPop.h"

#include "GameScene.h"
#include "Main.h"
#include "SteppedPopUp.h"
#include "lib/SoundMaster.h"
#include "system/MyClickManager.h"

namespace {
const GameScene::RegistPopup<GameScene::POP_ADMOVIEHELP, AdMovieHelpPop> registration;
// Built by name as the stepped popups are: (application object, play scene).
const SteppedPopUp::RegistPopUpClass<AdMovieHelpPop> classRegistration(AdMovieHelpPop::CLASS_NAME);
}  // namespace

AdMovieHelpPop::AdMovieHelpPop(Main* main, GameScene* scene)
    : PopUp(CLASS_NAME, main, scene, FADE_SEC, FADE_SEC, FADE_TYPE_ALL, 0, 0) {
    close_btn = part<rt::MovieClip>("close_btn");
}

void AdMovieHelpPop::_init() {
    MyClickManager* m = main ? main->myClickManager.get() : nullptr;
    if (m && close_btn) m->addEventListener(*close_btn, [this](rt::MouseEvent& e) { _close_btn(e); });
}

// The handler from _init holds a bare this, so it must not stay registered after the popup is
// gone.
void AdMovieHelpPop::_remove() {
    if (MyClickManager* m = main ? main->myClickManager.get() : nullptr) m->removeEventListenerAll(*this);
}

void AdMovieHelpPop::call_opened() {
    PopUp::call_opened();
    if (GameScene* s = gameScene()) s->call_popupOpened(this);
}

void AdMovieHelpPop::call_closed() {
    PopUp::call_closed();
    if (GameScene* s = gameScene()) s->call_popupClosed(this);
}

void AdMovieHelpPop::_close_btn(rt::MouseEvent&) {
    GameScene* host = gameScene();
    // Unless the popup is fully open, the press is dropped before the sound plays.
    if (stat != STAT_OPENED || !host) return;
    if (SoundMaster* s = main ? main->soundMaster.get() : nullptr) s->playSE(SoundMaster::SE_Click);
    host->closePopUp(this);
}

GameScene* AdMovieHelpPop::gameScene() const { return dynamic_cast<GameScene*>(scene); }
