#include "popups/AdMovieFailPop.h"

#include "play/GameScene.h"
#include "system/MyClickManager.h"

namespace {
const GameScene::RegistPopup<GameScene::POP_ADMOVIEFAIL, AdMovieFailPop> registration;
const SteppedPopUp::RegistPopUpClass<AdMovieFailPop> classRegistration(AdMovieFailPop::CLASS_NAME);
}  // namespace

AdMovieFailPop::AdMovieFailPop(Main* main, IFScene* scene) : SteppedPopUp(CLASS_NAME, main, scene) {
    if (auto* in = part<rt::MovieClip>("_in")) close_btn = in->part<rt::MovieClip>("close_btn");
}

void AdMovieFailPop::_init() {
    if (MyClickManager* m = clickManager(); m && close_btn)
        m->addEventListener(*close_btn, [this](rt::MouseEvent& e) { _close_btn(e); });
}

// The host is chosen by its class: any registered host scene can close it.
void AdMovieFailPop::_close_btn(rt::MouseEvent&) { closeFromButton(); }
