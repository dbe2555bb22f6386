/*
 * Drives a result popup from its base class's opening, stepping and closing calls: these start and
 * stop the rectangle ad, set the logo playing and report to the play scene. Taps go the other way,
 * from the click manager to a handler that calls the scene. takeReviewLayout also decides through
 * sinsaModeFlg whether startAd may run, so it has to come before the opening ends.
 */
#include "popups/ResultPopUp.h"

#include <memory>

#include "play/GameScene.h"
#include "app/Main.h"
#include "app/MyFuncs.h"
#include "play/PlayPopUpFlows.h"
#include "app/StatusManager.h"
#include "com/umeng/UMeng.h"
#include "core/Json.h"
#include "lib/SoundMaster.h"
#include "system/Ad.h"
#include "system/AdManager.h"
#include "system/MyClickManager.h"

namespace {

void show(rt::MovieClip* clip, bool visible) {
    if (clip) clip->setVisible(visible);
}

}  // namespace

ResultPopUp::ResultPopUp(const std::string& className, Main* main, GameScene* scene)
    : PopUp(className, main, scene, 0.5, 0.5, FADE_TYPE_ALL), stm(main ? main->stm : nullptr) {
    // Points at the scene's own vector, so the scene must outlive the popup's use of it; without a
    // scene it stays null and hasNewCards is false.
    if (scene) collectionGetNoVector = &scene->collectionGetNoVector;
    collection_btn = part<rt::MovieClip>("collection_btn");
    select_btn = part<rt::MovieClip>("select_btn");
    retry_btn = part<rt::MovieClip>("retry_btn");
    ad_dummy = part<rt::MovieClip>("ad_dummy");
    waku = part<rt::MovieClip>("waku");
    show(select_btn, false);
    show(retry_btn, false);
}

void ResultPopUp::_init() {
    regist(select_btn, [this](rt::MouseEvent& e) { _select_btn(e); });
    regist(retry_btn, [this](rt::MouseEvent& e) { _retry_btn(e); });
    regist(collection_btn, [this](rt::MouseEvent& e) { _collection_btn(e); });
}

void ResultPopUp::regist(rt::MovieClip* btn, std::function<void(rt::MouseEvent&)> handler) {
    MyClickManager* m = clickManager();
    if (m && btn) m->addEventListener(*btn, std::move(handler));
}

// Stores the y at the time of the call, so a part must be registered before takeReviewLayout moves
// it.
void ResultPopUp::keepPlace(rt::MovieClip* part, bool down) {
    if (part) places.push_back({part, part->y(), down});
}

// Positions are worked out from the stored y, so a repeated call does not add up: at rest on 300,
// a `down` part goes to 500 and another to 100. The flag is raised here but not lowered, so a
// value set beforehand holds even when sinsaCheck passes.
void ResultPopUp::takeReviewLayout() {
    AdManager* ads = main ? main->adManager.get() : nullptr;
    if (!ads || !ads->sinsaCheck()) sinsaModeFlg = true;
    const double shift = sinsaModeFlg ? SINSA_SHIFT_Y : 0;
    for (const Place& p : places) p.part->setY(p.down ? p.y + shift : p.y - shift);
}

void ResultPopUp::call_opened() {
    PopUp::call_opened();
    playLogo();
    // Started before the scene hears of the opening, so if the scene answers with toHaimen, the
    // stop comes after the start.
    startAd();
    if (GameScene* s = gameScene()) s->call_popupOpened(this);
}

void ResultPopUp::playLogo() {
    if (rt::MovieClip* l = logo()) l->gotoAndPlay(2);
}

bool ResultPopUp::hasNewCards() const {
    return stm && stm->dataSceneInitFlg() && collectionGetNoVector && !collectionGetNoVector->empty();
}

bool ResultPopUp::revealNewCards() {
    if (!hasNewCards()) return false;
    if (collection_btn && main) FirstCardButton::show(*main, *collection_btn, *collectionGetNoVector);
    if (collection_btn) {
        collection_btn->setVisible(true);
        collection_btn->gotoAndPlay(2);
    }
    // Resumes the logo one frame past where it stands: resting on frame 60, it plays on from 61.
    if (rt::MovieClip* l = logo()) l->gotoAndPlay(l->currentFrame() + 1);
    return true;
}

void ResultPopUp::sendLevelEnd(const std::string& value) {
    if (!stm) return;
    rt::Json attributes;
    // The stage number is sent counted from 1, so selectStageNo 0 gives the key "1".
    attributes["key"] = std::to_string(stm->selectStageNo() + 1);
    attributes["value"] = value;
    UMeng::eventWithAttributes("levelend", attributes.dump());
}

void ResultPopUp::play_loop(rt::Event& event) {
    PopUp::play_loop(event);
    if (stat == STAT_CLOSED) return;
    // Asked anew at each step, because the ad's running state can change after the _start call;
    // once closed, the frame stays as stopAd left it.
    show(waku, main && main->ad_rectan600 && main->ad_rectan600->is_start());
}

void ResultPopUp::toHaimen() { stopAd(); }
void ResultPopUp::toSaizenmen() { startAd(); }

void ResultPopUp::startAd() {
    if (sinsaModeFlg || !main || !main->ad_rectan600) return;
    main->ad_rectan600->_start(ad_dummy);
}

// Reached from going behind, closing, closed and removal, so it may run several times, also when
// startAd did nothing.
void ResultPopUp::stopAd() {
    if (main && main->ad_rectan600) main->ad_rectan600->_stop();
    show(waku, false);
}

void ResultPopUp::_close(int x, int y) {
    PopUp::_close(x, y);
    stopAd();
}

void ResultPopUp::call_closed() {
    PopUp::call_closed();
    stopAd();
    if (GameScene* s = gameScene()) s->call_popupClosed(this);
}

void ResultPopUp::_remove() {
    if (MyClickManager* m = clickManager()) m->removeEventListenerAll(*this);
    stopAd();
    if (rt::MovieClip* l = logo()) MyFuncs::childStop(*l);
}

void ResultPopUp::click() {
    if (SoundMaster* s = soundMaster()) s->playSE(SoundMaster::SE_Click);
}

void ResultPopUp::_select_btn(rt::MouseEvent&) {
    click();
    GameScene* host = gameScene();
    if (!isOpened() || !host) return;
    host->toTitleScene();
}

void ResultPopUp::_retry_btn(rt::MouseEvent&) {
    click();
    if (!isOpened() || !gameScene()) return;
    PlayPopUpFlows::retryAfterInterstitial(*this, stm);
}

void ResultPopUp::_collection_btn(rt::MouseEvent&) {
    click();
    GameScene* host = gameScene();
    // The empty test has to come before front(), which is undefined on an empty vector.
    if (!isOpened() || !host || !collectionGetNoVector || collectionGetNoVector->empty()) return;
    host->openCollectionPop(*collectionGetNoVector, collectionGetNoVector->front());
}

GameScene* ResultPopUp::gameScene() const { return dynamic_cast<GameScene*>(scene); }
MyClickManager* ResultPopUp::clickManager() const { return main ? main->myClickManager.get() : nullptr; }
SoundMaster* ResultPopUp::soundMaster() const { return main ? main->soundMaster.get() : nullptr; }
