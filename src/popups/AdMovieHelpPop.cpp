/*
 * Wires one close button into the popup life cycle and passes each finished fade on to the scene
 * behind it. A tap goes through _close_btn to the host, which is asked to close the popup;
 * call_opened and call_closed report to that same host. The scene is tested by host() on each use,
 * so a scene of another class gets none of these calls.
 */
#include "popups/AdMovieHelpPop.h"

#include "records/DataScene.h"
#include "play/GameScene.h"
#include "app/Main.h"
#include "popups/SteppedPopUp.h"
#include "lib/SoundMaster.h"
#include "system/MyClickManager.h"

namespace {
const GameScene::RegistPopup<GameScene::POP_ADMOVIEHELP, AdMovieHelpPop> registration;
// Built by name as the stepped popups are: (application object, play scene).
const SteppedPopUp::RegistPopUpClass<AdMovieHelpPop> classRegistration(AdMovieHelpPop::CLASS_NAME);
}  // namespace

AdMovieHelpPop::AdMovieHelpPop(Main* main, IFScene* scene)
    : PopUp(CLASS_NAME, main, scene, FADE_SEC, FADE_SEC, FADE_TYPE_ALL, 0, 0) {
    close_btn = part<rt::MovieClip>("close_btn");
}

void AdMovieHelpPop::_init() {
    MyClickManager* m = main ? main->myClickManager.get() : nullptr;
    if (m && close_btn) m->addEventListener(*close_btn, [this](rt::MouseEvent& e) { _close_btn(e); });
}

void AdMovieHelpPop::_remove() {
    if (MyClickManager* m = main ? main->myClickManager.get() : nullptr) m->removeEventListenerAll(*this);
}

void AdMovieHelpPop::call_opened() {
    PopUp::call_opened();
    if (IFScene* s = host()) SteppedPopUp::hostPopupOpened(s, this);
}

void AdMovieHelpPop::call_closed() {
    PopUp::call_closed();
    if (IFScene* s = host()) SteppedPopUp::hostPopupClosed(s, this);
}

// The state and host tests come before the sound, so a tap that is ignored is also silent.
void AdMovieHelpPop::_close_btn(rt::MouseEvent&) {
    IFScene* s = host();
    if (stat != STAT_OPENED || !s) return;
    if (SoundMaster* sound = main ? main->soundMaster.get() : nullptr) sound->playSE(SoundMaster::SE_Click);
    SteppedPopUp::hostClosePopUp(s, this);
}

IFScene* AdMovieHelpPop::host() const {
    if (dynamic_cast<GameScene*>(scene) || dynamic_cast<DataScene*>(scene)) return scene;
    return nullptr;
}
