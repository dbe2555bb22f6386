/*
 * Offers the in-game menu's choices and hands each to whoever carries it out: the play scene
 * closes the popup or leaves for the title, PlayPopUpFlows handles retry and hint, and UMeng the
 * share. The constructor collects the buttons from `_in`, and _init binds them and settles once
 * which of them the platform gets to see.
 */
#include "popups/MenuPop.h"

#include "play/GameScene.h"
#include "app/Main.h"
#include "play/PlayPopUpFlows.h"
#include "app/StatusManager.h"
#include "com/admob/AdmobAdvert.h"
#include "com/umeng/UMeng.h"
#include "common/MyTweet.h"
#include "common/MyUtil.h"
#include "device/Capabilities.h"
#include "lib/SoundMaster.h"
#include "system/AdManager.h"
#include "system/MyClickManager.h"

namespace {

const GameScene::RegistPopup<GameScene::POP_MENU, MenuPop> registration;
const SteppedPopUp::RegistPopUpClass<MenuPop> classRegistration(MenuPop::CLASS_NAME);

// A substring test, so the manufacturer text may hold more than the platform's name.
bool onAndroid() { return rt::Capabilities::manufacturer().find("Android") != std::string::npos; }

}  // namespace

MenuPop::MenuPop(Main* main, GameScene* scene)
    : SteppedPopUp(CLASS_NAME, main, scene, true), stm(main ? main->stm : nullptr) {
    if (auto* in = part<rt::MovieClip>("_in")) {
        close_btn = in->part<rt::MovieClip>("close_btn");
        select_btn = in->part<rt::MovieClip>("select_btn");
        retry_btn = in->part<rt::MovieClip>("retry_btn");
        hint_btn = in->part<rt::MovieClip>("hint_btn");
        share_btn = in->part<rt::MovieClip>("share_btn");
        tw_btn = in->part<rt::MovieClip>("tw_btn");
        line_btn = in->part<rt::MovieClip>("line_btn");
    }
}

void MenuPop::_init() {
    MyClickManager* m = clickManager();
    // Skips a button that the art lacks and does nothing without a click manager. The handlers are
    // bound before visibility is decided, so hidden buttons have theirs too.
    auto regist = [m](rt::MovieClip* btn, auto handler) {
        if (m && btn) m->addEventListener(*btn, handler);
    };
    regist(close_btn, [this](rt::MouseEvent& e) { _close_btn(e); });
    regist(select_btn, [this](rt::MouseEvent& e) { _select_btn(e); });
    regist(retry_btn, [this](rt::MouseEvent& e) { _retry_btn(e); });
    regist(hint_btn, [this](rt::MouseEvent& e) { _hint_btn(e); });
    regist(tw_btn, [this](rt::MouseEvent& e) { _tw_btn(e); });
    regist(line_btn, [this](rt::MouseEvent& e) { _line_btn(e); });
    regist(share_btn, [this](rt::MouseEvent& e) { _share_btn(e); });
    // These two are hidden on every platform, whereas the share button below is hidden on Android
    // only.
    if (tw_btn) tw_btn->setVisible(false);
    if (line_btn) line_btn->setVisible(false);
    if (onAndroid()) {
        if (share_btn) share_btn->setVisible(false);
        // The ad is asked for once, here, and not at each opening; elsewhere than on Android the
        // hint button stays whatever the answer.
        if (hint_btn && !AdmobAdvert::hasAd()) hint_btn->setVisible(false);
    }
}

void MenuPop::click() {
    if (SoundMaster* s = soundMaster()) s->playSE(SoundMaster::SE_Click);
}

void MenuPop::_close_btn(rt::MouseEvent&) {
    GameScene* host = gameScene();
    // A press while the popup is still opening or already closing is dropped, so one closing
    // cannot be requested twice. The other scene-bound buttons below use the same test.
    if (!isOpened() || !host) return;
    click();
    host->closePopUp(this);
}

void MenuPop::_select_btn(rt::MouseEvent&) {
    GameScene* host = gameScene();
    if (!isOpened() || !host) return;
    click();
    // Replaces the scene without closing the popup first.
    host->toTitleScene();
}

void MenuPop::_retry_btn(rt::MouseEvent&) {
    if (!isOpened() || !gameScene()) return;
    click();
    // The flow gets this popup and the status manager, which is null when the popup was built
    // without an application object.
    PlayPopUpFlows::retryAfterInterstitial(*this, stm);
}

void MenuPop::_hint_btn(rt::MouseEvent&) {
    click();
    PlayPopUpFlows::openFirstHint(*this, stm);
}

void MenuPop::_share_btn(rt::MouseEvent&) {
    click();
    // Counts the press and not a completed share, as the event goes out before the share call.
    UMeng::eventWithLabel("share_count", "menu");
    UMeng::shareImangeText(SHARE_IMAGE, "");
}

void MenuPop::_tw_btn(rt::MouseEvent&) {
    if (main->myTW) main->myTW->_send_for_image("", nullptr);
}

void MenuPop::_line_btn(rt::MouseEvent&) { MyUtil::_line(""); }

void MenuPop::_jishaWall_btn(rt::MouseEvent&) {
    // Without an ad manager the press has no effect.
    if (AdManager* ads = main->adManager.get()) ads->_start_jishaWall();
}
