/*
 * Shows the result of a cleared stage and leads on from it. _open places the parts, steps the
 * interstitial counter and reports the level end; call_opened then starts the logo and the ad, and
 * the end of the logo reveals the buttons. The click handlers act through the play scene, which
 * also owns the list of new cards read here by pointer. sinsaModeFlg governs both the layout and
 * whether the ad may start. The stage number has to be set before _open, which builds the share
 * text from it.
 */
#include "ClearPop.h"

#include "FirstCardButton.h"

#include <memory>

#include "GameScene.h"
#include "Main.h"
#include "SteppedPopUp.h"
#include "MyFuncs.h"
#include "StatusManager.h"
#include "clips/p3popups/ClearLogo.h"
#include "com/umeng/UMeng.h"
#include "common/MyTweet.h"
#include "common/MyUtil.h"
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

const GameScene::RegistPopup<GameScene::POP_CLEAR, ClearPop> registration;
// Built by name as the stepped popups are: (application object, play scene).
const SteppedPopUp::RegistPopUpClass<ClearPop> classRegistration(ClearPop::CLASS_NAME);

void show(rt::MovieClip* clip, bool visible) {
    if (clip) clip->setVisible(visible);
}
double yOf(const rt::MovieClip* clip) { return clip ? clip->y() : 0; }
void placeY(rt::MovieClip* clip, double y) {
    if (clip) clip->setY(y);
}

// Every "ポムラ" taken out of a stage name.
std::string withoutPomla(std::string name) {
    static const std::string word = "ポムラ";
    // The search resumes at the cut itself, so neighbours are caught too: in "ポムラポムラの森" the hit at
    // 0 is erased, the next hit is again at 0, and "の森" remains.
    for (auto at = name.find(word); at != std::string::npos; at = name.find(word, at)) name.erase(at, word.size());
    return name;
}

}  // namespace

ClearPop::ClearPop(Main* main, GameScene* scene)
    : PopUp(CLASS_NAME, main, scene, 0.5, 0.5, FADE_TYPE_ALL), stm(main ? main->stm : nullptr) {
    // Points into the scene instead of copying, so cards added after construction are seen; the
    // pointer is good only as long as the scene lives.
    if (scene) collectionGetNoVector = &scene->collectionGetNoVector;
    title_logo = part<ClearLogo>("title_logo");
    collection_btn = part<rt::MovieClip>("collection_btn");
    select_btn = part<rt::MovieClip>("select_btn");
    retry_btn = part<rt::MovieClip>("retry_btn");
    share_btn = part<rt::MovieClip>("share_btn");
    tw_btn = part<rt::MovieClip>("tw_btn");
    line_btn = part<rt::MovieClip>("line_btn");
    ad_dummy = part<rt::MovieClip>("ad_dummy");
    waku = part<rt::MovieClip>("waku");
    for (rt::MovieClip* b : {select_btn, collection_btn, tw_btn, line_btn, retry_btn, share_btn}) show(b, false);
    // The designed heights are kept as fixed bases. placeForLayout works from them and not from
    // the current positions, so opening again does not add a second shift.
    title_logoY = yOf(title_logo);
    collection_btnY = yOf(collection_btn);
    tw_btnY = yOf(tw_btn);
    line_btnY = yOf(line_btn);
    select_btnY = yOf(select_btn);
    retry_btnY = yOf(retry_btn);
    if (title_logo) title_logo->onDispEnd = [this] { call_logoDispEnd(); };
}

void ClearPop::_init() {
    MyClickManager* m = clickManager();
    // Skips a button the artwork lacks, and does nothing at all without a click manager.
    auto regist = [m](rt::MovieClip* btn, auto handler) {
        if (m && btn) m->addEventListener(*btn, handler);
    };
    regist(select_btn, [this](rt::MouseEvent& e) { _select_btn(e); });
    regist(retry_btn, [this](rt::MouseEvent& e) { _retry_btn(e); });
    regist(collection_btn, [this](rt::MouseEvent& e) { _collection_btn(e); });
    regist(tw_btn, [this](rt::MouseEvent& e) { _tw_btn(e); });
    regist(line_btn, [this](rt::MouseEvent& e) { _line_btn(e); });
    regist(share_btn, [this](rt::MouseEvent& e) { _share_btn(e); });
    show(tw_btn, false);
    show(line_btn, false);
}

void ClearPop::_open(int x, int y) {
    show(collection_btn, false);
    PopUp::_open(x, y);
    AdManager* ads = main ? main->adManager.get() : nullptr;
    // A missing ad manager counts like a failed check. The flag is only raised here, not lowered,
    // so a true set beforehand survives a passing check.
    if (!ads || !ads->sinsaCheck()) sinsaModeFlg = true;
    placeForLayout();
    showIntersitialOnClear();
    sendLevelEnd();
    // Stage index 0 named "ポムラの森" gives "ステージ1 の森をゾルピ。"; without Pro the name part is empty.
    const Pro* pro = main ? main->pro.get() : nullptr;
    shareText = "ステージ" + std::to_string(_stageNo + 1) + " " +
                withoutPomla(pro ? pro->getStageName(_stageNo) : std::string()) + "をゾルピ。";
}

// Moves the upper parts down and the lower ones up by the same amount. With the flag set, a logo
// based at 150 goes to 350 and a retry button based at 900 goes to 700; otherwise both return to
// their bases.
void ClearPop::placeForLayout() {
    const double down = sinsaModeFlg ? SINSA_SHIFT_Y : 0;
    placeY(title_logo, title_logoY + down);
    placeY(collection_btn, collection_btnY + down);
    placeY(tw_btn, tw_btnY - down);
    placeY(line_btn, line_btnY - down);
    placeY(select_btn, select_btnY - down);
    placeY(retry_btn, retry_btnY - down);
}

void ClearPop::showIntersitialOnClear() {
    AdManager* ads = main ? main->adManager.get() : nullptr;
    if (!ads || !stm) return;
    // No callback and no look at the result: nothing on this popup waits for the interstitial at
    // this point.
    ads->interCountStep(int(stm->selectStageNo()), nullptr);
}

void ClearPop::sendLevelEnd() {
    if (!stm) return;
    rt::Json attributes;
    // selectStageNo() counts from 0 and the event from 1, so stage index 4 is sent as "5".
    attributes["key"] = std::to_string(stm->selectStageNo() + 1);
    attributes["value"] = "success";
    UMeng::eventWithAttributes("levelend", attributes.dump());
}

void ClearPop::call_opened() {
    PopUp::call_opened();
    if (title_logo) title_logo->gotoAndPlay(2);
    startAd();
    if (GameScene* s = gameScene()) s->call_popupOpened(this);
}

// Cards are offered only if the data scene flag is set and the scene's list has entries. In that
// case the logo is also sent on past the frame it stopped at, from 60 to 61; otherwise it is left
// there. The two plain buttons appear either way.
void ClearPop::call_logoDispEnd() {
    if (stm && stm->dataSceneInitFlg() && collectionGetNoVector && !collectionGetNoVector->empty()) {
        showFirstCard();
        if (collection_btn) {
            collection_btn->setVisible(true);
            collection_btn->gotoAndPlay(2);
        }
        if (title_logo) title_logo->gotoAndPlay(title_logo->currentFrame() + 1);
    }
    show(select_btn, true);
    show(retry_btn, true);
}

void ClearPop::showFirstCard() {
    if (collection_btn && main && collectionGetNoVector)
        FirstCardButton::show(*main, *collection_btn, *collectionGetNoVector);
}

void ClearPop::play_loop(rt::Event& event) {
    PopUp::play_loop(event);
    if (stat == STAT_CLOSED) return;
    // Asks the ad for its state on each pass, so waku follows the ad itself and not the moment
    // _start was called.
    show(waku, main && main->ad_rectan600 && main->ad_rectan600->is_start());
}

void ClearPop::toHaimen() { stopAd(); }
void ClearPop::toSaizenmen() { startAd(); }

void ClearPop::startAd() {
    if (sinsaModeFlg || !main || !main->ad_rectan600) return;
    main->ad_rectan600->_start(ad_dummy);
}

// Reached from _close, call_closed and _remove alike, so the ad is stopped by whichever comes
// first. Unlike startAd it does not look at sinsaModeFlg.
void ClearPop::stopAd() {
    if (main && main->ad_rectan600) main->ad_rectan600->_stop();
    show(waku, false);
}

void ClearPop::_close(int x, int y) {
    PopUp::_close(x, y);
    stopAd();
}

void ClearPop::call_closed() {
    PopUp::call_closed();
    stopAd();
    if (GameScene* s = gameScene()) s->call_popupClosed(this);
}

void ClearPop::_remove() {
    if (MyClickManager* m = clickManager()) m->removeEventListenerAll(*this);
    stopAd();
    if (title_logo) MyFuncs::childStop(*title_logo);
}

void ClearPop::click() {
    if (SoundMaster* s = soundMaster()) s->playSE(SoundMaster::SE_Click);
}

// The sound comes before the state check, so a press during the fade clicks but goes nowhere.
void ClearPop::_select_btn(rt::MouseEvent&) {
    click();
    GameScene* host = gameScene();
    if (!isOpened() || !host) return;
    host->toTitleScene();
}

void ClearPop::_retry_btn(rt::MouseEvent&) {
    click();
    if (!isOpened() || !gameScene()) return;
    showIntersitialOnRetry();
}

// Uses host without a null test, relying on _retry_btn having checked gameScene() just before.
void ClearPop::showIntersitialOnRetry() {
    GameScene* host = gameScene();
    AdManager* ads = main->adManager.get();
    if (!ads || !stm) {
        host->_retry();
        return;
    }
    // The scene may be gone by the time the interstitial closes.
    std::weak_ptr<rt::DisplayObject> weak = self();
    // The callback holds a bare this, which it may touch only after weak has shown that the popup
    // still exists. A true result leaves the retry to the callback; on false it is done right
    // below, so the two paths do not both run it.
    bool waiting = ads->interCountStep(int(stm->selectStageNo()), [this, weak] {
        if (weak.expired()) return;
        if (GameScene* s = gameScene()) s->_retry();
    });
    if (!waiting) host->_retry();
}

void ClearPop::_collection_btn(rt::MouseEvent&) {
    click();
    GameScene* host = gameScene();
    if (!isOpened() || !host || !collectionGetNoVector || collectionGetNoVector->empty()) return;
    // Passes the whole list along with its first entry, the card to start from; front() depends on
    // the empty test above.
    host->openCollectionPop(*collectionGetNoVector, collectionGetNoVector->front());
}

void ClearPop::_share_btn(rt::MouseEvent&) {
    click();
    UMeng::eventWithLabel("share_count", "clear");
    UMeng::shareImangeText(SHARE_IMAGE, "");
}

void ClearPop::_tw_btn(rt::MouseEvent&) {
    if (!isOpened() || !main || !main->myTW) return;
    BitmapDataMaster* pictures = main->bitmapDataMaster.get();
    std::shared_ptr<rt::BitmapData> image;
    if (pictures) {
        // Stage index 4 looks up "IMG_Koma4" and falls back to the tweet icon. Without a picture
        // store the text is sent with a null image.
        image = pictures->getBitmapData("IMG_Koma" + std::to_string(_stageNo));
        if (!image) image = pictures->getTweetIcon();
    }
    main->myTW->_send_for_image(shareText, image);
}

void ClearPop::_line_btn(rt::MouseEvent&) {
    if (isOpened()) MyUtil::_line(shareText);
}

// Gives null when the scene is missing or of another type, which is why callers test the result.
GameScene* ClearPop::gameScene() const { return dynamic_cast<GameScene*>(scene); }
MyClickManager* ClearPop::clickManager() const { return main ? main->myClickManager.get() : nullptr; }
SoundMaster* ClearPop::soundMaster() const { return main ? main->soundMaster.get() : nullptr; }
