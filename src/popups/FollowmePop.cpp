/*
 * Binds the popup's single close button and, once a closing over the title has finished, switches
 * on two displays of the interstitial. The constructor looks the button up inside `_in`, _init
 * attaches the handler, and the handler leaves the closing to the base class, which ends in
 * call_closed.
 */
#include "popups/FollowmePop.h"

#include "play/GameScene.h"
#include "app/Main.h"
#include "title/TitleScene.h"
#include "lib/InterAdMC.h"
#include "system/AdManager.h"
#include "system/MyClickManager.h"

namespace {
const GameScene::RegistPopup<GameScene::POP_FOLLOWME, FollowmePop> registration;
const SteppedPopUp::RegistPopUpClass<FollowmePop> classRegistration(FollowmePop::CLASS_NAME);
}  // namespace

FollowmePop::FollowmePop(Main* main, IFScene* scene) : SteppedPopUp(CLASS_NAME, main, scene) {
    if (auto* in = part<rt::MovieClip>("_in")) close_btn = in->part<rt::MovieClip>("close_btn");
}

void FollowmePop::_init() {
    if (MyClickManager* m = clickManager(); m && close_btn)
        m->addEventListener(*close_btn, [this](rt::MouseEvent& e) { _close_btn(e); });
}

void FollowmePop::_close_btn(rt::MouseEvent&) { closeFromButton(); }

void FollowmePop::call_closed() {
    SteppedPopUp::call_closed();
    // The scene's type decides: for the play scene, or a null scene, the cast gives null and the
    // interstitial keeps its settings.
    if (dynamic_cast<TitleScene*>(scene)) switchOnInterAd();
}

// On Android both start off; the follow-us popup is where the title turns them on.
void FollowmePop::switchOnInterAd() {
    AdManager* ads = main ? main->adManager.get() : nullptr;
    if (!ads || !ads->interAdMC) return;
    ads->interAdMC->setHouchiOn(true);
    ads->interAdMC->setChudanFukkiOn(true);
}
