/*
 * Shows the result of a failed stage and leads on from it. call_opened starts both logos and the
 * ad, and when title_logo ends, call_logoDispEnd decides which buttons to reveal. The retry may
 * first pass through an interstitial and the hint through a reward video; both finish in callbacks
 * that can run after the popup is gone, so they hold a weak reference to it. New cards are read by
 * pointer from the scene's own list.
 */
#include "GameoverPop.h"

#include "FirstCardButton.h"

#include <memory>
#include <string>

#include "GameScene.h"
#include "Main.h"
#include "MyFuncs.h"
#include "StatusManager.h"
#include "SteppedPopUp.h"
#include "clips/p3popups/GameoverLogo.h"
#include "com/admob/AdmobAdvert.h"
#include "com/umeng/UMeng.h"
#include "core/Json.h"
#include "display/Bitmap.h"
#include "display/TextField.h"
#include "lib/BitmapDataMaster.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "system/Ad.h"
#include "system/AdManager.h"
#include "system/MyClickManager.h"

namespace {

const GameScene::RegistPopup<GameScene::POP_GAMEOVER, GameoverPop> registration;
// Built by name as the stepped popups are: (application object, play scene).
const SteppedPopUp::RegistPopUpClass<GameoverPop> classRegistration(GameoverPop::CLASS_NAME);

void show(rt::MovieClip* clip, bool visible) {
    if (clip) clip->setVisible(visible);
}
double yOf(const rt::MovieClip* clip) { return clip ? clip->y() : 0; }
void placeY(rt::MovieClip* clip, double y) {
    if (clip) clip->setY(y);
}

}  // namespace

GameoverPop::GameoverPop(Main* main, GameScene* scene)
    : PopUp(CLASS_NAME, main, scene, 0.5, 0.5, FADE_TYPE_ALL), stm(main ? main->stm : nullptr) {
    if (scene) collectionGetNoVector = &scene->collectionGetNoVector;
    title_logo = part<GameoverLogo>("title_logo");
    title_logo2 = part<rt::MovieClip>("title_logo2");
    collection_btn = part<rt::MovieClip>("collection_btn");
    hint_btn = part<rt::MovieClip>("hint_btn");
    retry_btn = part<rt::MovieClip>("retry_btn");
    select_btn = part<rt::MovieClip>("select_btn");
    ad_dummy = part<rt::MovieClip>("ad_dummy");
    waku = part<rt::MovieClip>("waku");
    // collection_btn is not in this list; _open hides it at each opening.
    for (rt::MovieClip* b : {hint_btn, retry_btn, select_btn}) show(b, false);
    // Base heights as designed, read once before anything is moved, so that placeForLayout gives
    // the same result however often it runs.
    title_logoY = yOf(title_logo);
    collection_btnY = yOf(collection_btn);
    hint_btnY = yOf(hint_btn);
    retry_btnY = yOf(retry_btn);
    select_btnY = yOf(select_btn);
    if (title_logo) title_logo->onDispEnd = [this] { call_logoDispEnd(); };
}

void GameoverPop::_init() {
    MyClickManager* m = clickManager();
    auto regist = [m](rt::MovieClip* btn, auto handler) {
        if (m && btn) m->addEventListener(*btn, handler);
    };
    regist(select_btn, [this](rt::MouseEvent& e) { _select_btn(e); });
    regist(retry_btn, [this](rt::MouseEvent& e) { _retry_btn(e); });
    regist(collection_btn, [this](rt::MouseEvent& e) { _collection_btn(e); });
    regist(hint_btn, [this](rt::MouseEvent& e) { _hint_btn(e); });
}

void GameoverPop::_open(int x, int y) {
    PopUp::_open(x, y);
    show(collection_btn, false);
    AdManager* ads = main ? main->adManager.get() : nullptr;
    // Raised when the check fails or there is no ad manager, and not lowered again here. It has to
    // be settled before placeForLayout reads it, and startAd reads it later.
    if (!ads || !ads->sinsaCheck()) sinsaModeFlg = true;
    placeForLayout();
}

// The shift is 200 or 0. With 200, a logo based at 100 lands at 300 and a hint button based at 800
// at 600, which draws the two groups together.
void GameoverPop::placeForLayout() {
    const double down = sinsaModeFlg ? SINSA_SHIFT_Y : 0;
    placeY(title_logo, title_logoY + down);
    placeY(collection_btn, collection_btnY + down);
    placeY(hint_btn, hint_btnY - down);
    placeY(retry_btn, retry_btnY - down);
    placeY(select_btn, select_btnY - down);
}

void GameoverPop::call_opened() {
    PopUp::call_opened();
    if (title_logo) title_logo->gotoAndPlay(2);
    if (title_logo2) title_logo2->gotoAndPlay(2);
    startAd();
    if (GameScene* s = gameScene()) s->call_popupOpened(this);
}

// Covers both the null pointer and the empty list, so a true result lets call_logoDispEnd take
// front() without further tests.
bool GameoverPop::hasNewCards() const {
    return stm && stm->dataSceneInitFlg() && collectionGetNoVector && !collectionGetNoVector->empty();
}

void GameoverPop::call_logoDispEnd() {
    if (hasNewCards()) {
        showFirstCard();
        if (collection_btn) {
            collection_btn->setVisible(true);
            collection_btn->gotoAndPlay(2);
        }
        // Sends the logo on from the frame it has just reached, 60, to 61. Without new cards it is
        // not moved.
        if (title_logo) title_logo->gotoAndPlay(title_logo->currentFrame() + 1);
        const Pro* pro = main ? main->pro.get() : nullptr;
        // The label is the stage index that Pro gives for the first new card, not the card's own
        // number.
        if (pro)
            UMeng::eventWithLabel("achievement",
                                  std::to_string(pro->getCollectionStageIndex(collectionGetNoVector->front())));
    }
    // Asked once, as the logo ends: an ad that becomes available later does not bring the button
    // up.
    show(hint_btn, AdmobAdvert::hasAd());
    show(retry_btn, true);
    show(select_btn, true);
}

void GameoverPop::showFirstCard() {
    if (collection_btn && main && collectionGetNoVector)
        FirstCardButton::show(*main, *collection_btn, *collectionGetNoVector);
}

void GameoverPop::play_loop(rt::Event& event) {
    PopUp::play_loop(event);
    // Once closed, waku is left as stopAd set it, even if the shared ad is started again from
    // elsewhere.
    if (stat == STAT_CLOSED) return;
    show(waku, main && main->ad_rectan600 && main->ad_rectan600->is_start());
}

void GameoverPop::toHaimen() { stopAd(); }
void GameoverPop::toSaizenmen() { startAd(); }

// With sinsaModeFlg set the ad is not started, neither on opening nor when toSaizenmen is called.
void GameoverPop::startAd() {
    if (sinsaModeFlg || !main || !main->ad_rectan600) return;
    main->ad_rectan600->_start(ad_dummy);
}

void GameoverPop::stopAd() {
    if (main && main->ad_rectan600) main->ad_rectan600->_stop();
    show(waku, false);
}

// Stops the ad as the closing begins instead of waiting for the fade to finish; call_closed then
// stops it once more, in case it was started in between.
void GameoverPop::_close(int x, int y) {
    PopUp::_close(x, y);
    stopAd();
}

void GameoverPop::call_closed() {
    PopUp::call_closed();
    stopAd();
    if (GameScene* s = gameScene()) s->call_popupClosed(this);
    // Without the save state there is no stage to name, so no event goes out. The key counts from
    // 1: stage index 0 is sent as "1".
    if (!stm) return;
    rt::Json attributes;
    attributes["key"] = std::to_string(stm->selectStageNo() + 1);
    attributes["value"] = "failure";
    UMeng::eventWithAttributes("levelend", attributes.dump());
}

// The button handlers and the logo's callback hold a bare this, so the listeners are taken off and
// the logo is stopped while the popup still exists.
void GameoverPop::_remove() {
    if (MyClickManager* m = clickManager()) m->removeEventListenerAll(*this);
    stopAd();
    if (title_logo) MyFuncs::childStop(*title_logo);
}

void GameoverPop::click() {
    if (SoundMaster* s = soundMaster()) s->playSE(SoundMaster::SE_Click);
}

// Even a press that comes too early makes the sound; only the scene change needs the fully open
// state.
void GameoverPop::_select_btn(rt::MouseEvent&) {
    click();
    GameScene* host = gameScene();
    if (!isOpened() || !host) return;
    host->toTitleScene();
}

void GameoverPop::_retry_btn(rt::MouseEvent&) {
    click();
    if (!isOpened() || !gameScene()) return;
    showIntersitialOnRetry();
}

// To be called only after gameScene() was found non-null, as _retry_btn does, because host is used
// untested. With no ad manager or no save state the retry happens at once.
void GameoverPop::showIntersitialOnRetry() {
    GameScene* host = gameScene();
    AdManager* ads = main->adManager.get();
    if (!ads || !stm) {
        host->_retry();
        return;
    }
    // The scene may be gone by the time the interstitial closes.
    std::weak_ptr<rt::DisplayObject> weak = self();
    // True means the interstitial is being waited for and the callback will retry; false means the
    // retry is made here. Inside the callback weak is tested first, since this may dangle by then.
    bool waiting = ads->interCountStep(int(stm->selectStageNo()), [this, weak] {
        if (weak.expired()) return;
        if (GameScene* s = gameScene()) s->_retry();
    });
    if (!waiting) host->_retry();
}

void GameoverPop::_collection_btn(rt::MouseEvent&) {
    click();
    GameScene* host = gameScene();
    // The list is looked at again on the press, because it belongs to the scene and may have
    // changed since the button was shown.
    if (!isOpened() || !host || !collectionGetNoVector || collectionGetNoVector->empty()) return;
    host->openCollectionPop(*collectionGetNoVector, collectionGetNoVector->front());
}

void GameoverPop::_hint_btn(rt::MouseEvent&) {
    click();
    if (!isOpened()) return;
    openFirstHint();
}

// Hint 0 of the selected stage opens directly if it was released before. Otherwise a video is
// played first, and the hint is released and opened only when the callback reports a reward.
void GameoverPop::openFirstHint() {
    GameScene* host = gameScene();
    if (!host || !stm) return;
    const int n = int(stm->selectStageNo());
    if (stm->isStageHintReleased(n, 0)) {
        host->openHintPop();
        return;
    }
    std::weak_ptr<rt::DisplayObject> weak = self();
    // status and n are copied for the callback, so it can release the hint without touching this,
    // and for the stage selected at the press even if the selection changes meanwhile.
    StatusManager* status = stm;
    host->playVideoReward([this, weak, status, n](bool rewarded) {
        if (!rewarded) return;
        // The video was watched: the hint is the player's even if the scene went meanwhile.
        status->releaseStageHint(n, 0);
        if (weak.expired()) return;
        if (GameScene* s = gameScene()) s->openHintPop();
    });
}

// Null if the scene is absent or not a GameScene.
GameScene* GameoverPop::gameScene() const { return dynamic_cast<GameScene*>(scene); }
MyClickManager* GameoverPop::clickManager() const { return main ? main->myClickManager.get() : nullptr; }
SoundMaster* GameoverPop::soundMaster() const { return main ? main->soundMaster.get() : nullptr; }
