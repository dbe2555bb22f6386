/*
 * Runs the result of a cleared stage in two steps. _open resets the card button, starts the fade,
 * counts towards the interstitial, reports the level end and builds the share text. When the logo
 * finishes, its onDispEnd callback reaches call_logoDispEnd, which reveals the cards and the two
 * navigation buttons. The stage number has to be set before _open, as the text is made from it
 * there.
 */
#include "popups/ClearPop.h"

#include <memory>

#include "play/GameScene.h"
#include "app/Main.h"
#include "popups/SteppedPopUp.h"
#include "app/StatusManager.h"
#include "clips/p3popups/ClearLogo.h"
#include "com/umeng/UMeng.h"
#include "common/MyTweet.h"
#include "common/MyUtil.h"
#include "display/Bitmap.h"
#include "lib/BitmapDataMaster.h"
#include "lib/Pro.h"
#include "system/AdManager.h"

namespace {

const GameScene::RegistPopup<GameScene::POP_CLEAR, ClearPop> registration;
// Built by name as the stepped popups are: (application object, play scene).
const SteppedPopUp::RegistPopUpClass<ClearPop> classRegistration(ClearPop::CLASS_NAME);

void show(rt::MovieClip* clip, bool visible) {
    if (clip) clip->setVisible(visible);
}

// Every "ポムラ" taken out of a stage name.
std::string withoutPomla(std::string name) {
    static const std::string word = "ポムラ";
    // The search resumes where the word was cut, so two in a row both go: "ポムラAポムラB" becomes "AB".
    for (auto at = name.find(word); at != std::string::npos; at = name.find(word, at)) name.erase(at, word.size());
    return name;
}

}  // namespace

ClearPop::ClearPop(Main* main, GameScene* scene) : ResultPopUp(CLASS_NAME, main, scene) {
    title_logo = part<ClearLogo>("title_logo");
    share_btn = part<rt::MovieClip>("share_btn");
    tw_btn = part<rt::MovieClip>("tw_btn");
    line_btn = part<rt::MovieClip>("line_btn");
    for (rt::MovieClip* b : {collection_btn, tw_btn, line_btn, share_btn}) show(b, false);
    keepPlace(title_logo, true);
    keepPlace(collection_btn, true);
    for (rt::MovieClip* b : {tw_btn, line_btn, select_btn, retry_btn}) keepPlace(b, false);
    // The callback holds a bare this, so the logo must not fire it once the popup is gone.
    if (title_logo) title_logo->onDispEnd = [this] { call_logoDispEnd(); };
}

rt::MovieClip* ClearPop::logo() const { return title_logo; }

void ClearPop::_init() {
    ResultPopUp::_init();
    regist(tw_btn, [this](rt::MouseEvent& e) { _tw_btn(e); });
    regist(line_btn, [this](rt::MouseEvent& e) { _line_btn(e); });
    regist(share_btn, [this](rt::MouseEvent& e) { _share_btn(e); });
    show(tw_btn, false);
    show(line_btn, false);
}

void ClearPop::_open(int x, int y) {
    // Hidden again at each opening, before the fade starts; call_logoDispEnd is the step that
    // deals with new cards.
    show(collection_btn, false);
    PopUp::_open(x, y);
    takeReviewLayout();
    showIntersitialOnClear();
    sendLevelEnd("success");
    const Pro* pro = main ? main->pro.get() : nullptr;
    // _stageNo counts from zero and the text from one: 4 gives "ステージ5". Without a Pro the stage
    // name is simply empty.
    shareText = "ステージ" + std::to_string(_stageNo + 1) + " " +
                withoutPomla(pro ? pro->getStageName(_stageNo) : std::string()) + "をゾルピ。";
}

void ClearPop::showIntersitialOnClear() {
    AdManager* ads = main ? main->adManager.get() : nullptr;
    if (!ads || !stm) return;
    // The stage comes from the save state here, not from _stageNo.
    ads->interCountStep(int(stm->selectStageNo()), nullptr);
}

void ClearPop::call_logoDispEnd() {
    revealNewCards();
    // The way back and the retry wait for the end of the logo.
    show(select_btn, true);
    show(retry_btn, true);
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
        // The picture name uses the zero-based number, so the fifth stage looks for "IMG_Koma4".
        // If there is none the general icon is sent, and without a picture store the image stays
        // null.
        image = pictures->getBitmapData("IMG_Koma" + std::to_string(_stageNo));
        if (!image) image = pictures->getTweetIcon();
    }
    main->myTW->_send_for_image(shareText, image);
}

void ClearPop::_line_btn(rt::MouseEvent&) {
    if (isOpened()) MyUtil::_line(shareText);
}
