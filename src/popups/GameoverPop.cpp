/*
 * Runs the failure result as a chain driven by the logo: the opening hides what must wait, the
 * logo's end callback reveals the new cards and the buttons, and the finished closing reports the
 * level as failed. The shared result behaviour stays in the base class, and each override here
 * adds its part around the base call.
 */
#include "popups/GameoverPop.h"

#include <string>

#include "play/GameScene.h"
#include "app/Main.h"
#include "play/PlayPopUpFlows.h"
#include "popups/SteppedPopUp.h"
#include "clips/p3popups/GameoverLogo.h"
#include "com/admob/AdmobAdvert.h"
#include "com/umeng/UMeng.h"
#include "lib/Pro.h"

namespace {

const GameScene::RegistPopup<GameScene::POP_GAMEOVER, GameoverPop> registration;
// Built by name as the stepped popups are: (application object, play scene).
const SteppedPopUp::RegistPopUpClass<GameoverPop> classRegistration(GameoverPop::CLASS_NAME);

void show(rt::MovieClip* clip, bool visible) {
    if (clip) clip->setVisible(visible);
}

}  // namespace

GameoverPop::GameoverPop(Main* main, GameScene* scene) : ResultPopUp(CLASS_NAME, main, scene) {
    title_logo = part<GameoverLogo>("title_logo");
    title_logo2 = part<rt::MovieClip>("title_logo2");
    hint_btn = part<rt::MovieClip>("hint_btn");
    // Stays hidden until call_logoDispEnd has asked whether an ad is there.
    show(hint_btn, false);
    keepPlace(title_logo, true);
    keepPlace(collection_btn, true);
    for (rt::MovieClip* b : {hint_btn, retry_btn, select_btn}) keepPlace(b, false);
    // The logo starts the second half of the sequence; without a logo clip this callback is not
    // set.
    if (title_logo) title_logo->onDispEnd = [this] { call_logoDispEnd(); };
}

rt::MovieClip* GameoverPop::logo() const { return title_logo; }

void GameoverPop::_init() {
    ResultPopUp::_init();
    regist(hint_btn, [this](rt::MouseEvent& e) { _hint_btn(e); });
}

void GameoverPop::_open(int x, int y) {
    // Calls PopUp directly, so an opening here does not pass through ResultPopUp.
    PopUp::_open(x, y);
    show(collection_btn, false);
    takeReviewLayout();
}

void GameoverPop::playLogo() {
    ResultPopUp::playLogo();
    if (title_logo2) title_logo2->gotoAndPlay(2);
}

void GameoverPop::call_logoDispEnd() {
    if (revealNewCards()) {
        const Pro* pro = main ? main->pro.get() : nullptr;
        // front() needs a list with at least one card, which is why it is read only after
        // revealNewCards returned true.
        if (pro)
            UMeng::eventWithLabel("achievement",
                                  std::to_string(pro->getCollectionStageIndex(collectionGetNoVector->front())));
    }
    // Asked when the logo ends, so an ad that loaded during play still counts.
    show(hint_btn, AdmobAdvert::hasAd());
    show(retry_btn, true);
    show(select_btn, true);
}

void GameoverPop::call_closed() {
    ResultPopUp::call_closed();
    sendLevelEnd("failure");
}

void GameoverPop::_hint_btn(rt::MouseEvent&) {
    click();
    if (!isOpened()) return;
    PlayPopUpFlows::openFirstHint(*this, stm);
}
