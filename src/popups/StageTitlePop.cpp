/*
 * Shows the stage card by playing its clip from FRAME_SHOW while play_loop counts the steps it
 * stays open. _open fills in icon and texts from _stageNo, so the number must be set before it.
 * The card is not a SteppedPopUp, but borrows that class's static calls to register itself and to
 * reach its host scene.
 */
#include "popups/StageTitlePop.h"

#include "play/GameScene.h"
#include "popups/SteppedPopUp.h"
#include "com/umeng/UMeng.h"
#include "display/TextField.h"
#include "lib/BitmapDataMaster.h"
#include "lib/Pro.h"

namespace {

const GameScene::RegistPopup<GameScene::POP_STAGETITLE, StageTitlePop> registration;
const SteppedPopUp::RegistPopUpClass<StageTitlePop> classRegistration(StageTitlePop::CLASS_NAME);

// The text sits two levels down, as `_text` inside the named holder; a missing parent, holder or
// field gives null, and the caller skips that text.
rt::TextField* textOf(const rt::MovieClip* parent, const char* name) {
    auto* holder = parent ? parent->part<rt::DisplayObjectContainer>(name) : nullptr;
    return holder ? holder->child<rt::TextField>("_text") : nullptr;
}

}  // namespace

StageTitlePop::StageTitlePop(Main* main, GameScene* scene)
    : PopUp(CLASS_NAME, main, scene, 0.5, 0.5, FADE_TYPE_CLOSE) {
    title_mc = part<rt::MovieClip>("title_mc");
    if (title_mc) icon = title_mc->part<rt::DisplayObjectContainer>("icon");
    if (icon) icon->removeChildren();
    // Frame 1 is the parked state: the clip stops there hidden until _open jumps to FRAME_SHOW,
    // whose script makes it visible.
    addFrameScript(1, [this] {
        stop();
        setVisible(false);
    });
    addFrameScript(FRAME_SHOW, [this] { setVisible(true); });
    addFrameScript(FRAME_TITLE_START, [this] {
        if (title_mc) title_mc->gotoAndPlay(2);
    });
    addFrameScript(FRAME_END, [this] { stop(); });
}

std::string StageTitlePop::stageNoText(int selectNo) { return "第" + std::to_string(selectNo + 1) + "关"; }

void StageTitlePop::_open(int, int) {
    PopUp::_open();
    dispCnt = 0;
    gotoAndPlay(FRAME_SHOW);
    setIcon();
    setTitle();
    UMeng::eventWithLabel("levelbegin", std::to_string(_stageNo + 1));
}

void StageTitlePop::setIcon() {
    if (!icon) return;
    // Opened once per play scene; a second opening would replace the picture, not stack it.
    if (iconBitmap) icon->removeChild(iconBitmap.get());
    // Dropped before the new picture is looked up, so a stage without one leaves the icon empty
    // instead of showing the previous stage's.
    iconBitmap.reset();
    BitmapDataMaster* pictures = main->bitmapDataMaster.get();
    auto picture = pictures ? pictures->getStageIcon(_stageNo) : nullptr;
    if (!picture) return;
    iconBitmap = std::make_shared<rt::Bitmap>(picture, true);
    // Puts the picture's centre on the icon's origin: a width of 75 gives x -37.5, the 2.0 keeping
    // the half pixel.
    iconBitmap->setX(-picture->width() / 2.0);
    iconBitmap->setY(-picture->height() / 2.0);
    icon->addChild(iconBitmap);
}

void StageTitlePop::setTitle() {
    Pro* pro = main->pro.get();
    if (rt::TextField* name = textOf(title_mc, "title_logo")) name->setText(pro ? pro->getStageName(_stageNo) : "");
    if (rt::TextField* number = textOf(title_mc, "stageNo_logo")) number->setText(stageNoText(_stageNo));
}

void StageTitlePop::_close(int, int) { PopUp::_close(); }

void StageTitlePop::play_loop(rt::Event& event) {
    PopUp::play_loop(event);
    if (stat != STAT_OPENED) return;
    // The first 60 opened steps raise dispCnt from 0 to 60; the 61st asks for the close. The
    // counter then stays at 60, so the request is repeated at each step for as long as the popup
    // is still opened.
    if (dispCnt < DISP_CNT_MAX) {
        ++dispCnt;
        return;
    }
    SteppedPopUp::hostClosePopUp(scene, this);
}

void StageTitlePop::call_opened() {
    PopUp::call_opened();
    SteppedPopUp::hostPopupOpened(scene, this);
}

void StageTitlePop::call_closed() {
    PopUp::call_closed();
    SteppedPopUp::hostPopupClosed(scene, this);
    // Follows the closing report, so the host has already been told when the how-to-play check
    // runs; a host that is not a play scene skips it.
    if (auto* host = dynamic_cast<GameScene*>(scene)) host->checkHowToPlay();
}
