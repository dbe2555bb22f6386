/*
 * Shows a captured picture for one opening and frees its pixels afterwards. The caller fills
 * bitmapdata before _open, which places the picture where bitmap_dummy sits and raises two of the
 * buttons above it. Closing runs from _close_btn through the play scene to call_closed, where the
 * picture is released. The bitmap object itself stays a child of the popup and is refilled at the
 * next opening.
 */
#include "popups/CameraPop.h"

#include "play/GameScene.h"
#include "app/Main.h"
#include "popups/SteppedPopUp.h"
#include "com/umeng/UMeng.h"
#include "common/MyTweet.h"
#include "common/MyUtil.h"
#include "lib/SoundMaster.h"
#include "system/MyClickManager.h"

namespace {
const GameScene::RegistPopup<GameScene::POP_CAMERA, CameraPop> registration;
const SteppedPopUp::RegistPopUpClass<CameraPop> classRegistration(CameraPop::CLASS_NAME);
}  // namespace

CameraPop::CameraPop(Main* main, GameScene* scene)
    : PopUp(CLASS_NAME, main, scene, OPEN_SEC, CLOSE_SEC, FADE_TYPE_ALL, 0, 0) {
    bitmap_dummy = getChildByName("bitmap_dummy");
    close_btn = part<rt::MovieClip>("close_btn");
    share_btn = part<rt::MovieClip>("share_btn");
    tw_btn = part<rt::MovieClip>("tw_btn");
    line_btn = part<rt::MovieClip>("line_btn");
    // The dummy only marks a position: showPicture copies its x and y, so it need not be seen.
    if (bitmap_dummy) bitmap_dummy->setVisible(false);
}

void CameraPop::_init() {
    MyClickManager* m = main ? main->myClickManager.get() : nullptr;
    auto regist = [m](rt::MovieClip* btn, auto handler) {
        // An absent button or click manager is skipped, so a clip lacking some of the buttons
        // still works.
        if (m && btn) m->addEventListener(*btn, handler);
    };
    regist(close_btn, [this](rt::MouseEvent& e) { _close_btn(e); });
    regist(tw_btn, [this](rt::MouseEvent& e) { _tw_btn(e); });
    regist(line_btn, [this](rt::MouseEvent& e) { _line_btn(e); });
    regist(share_btn, [this](rt::MouseEvent& e) { _share_btn(e); });
    for (rt::MovieClip* btn : {line_btn, tw_btn, share_btn})
        if (btn) btn->setVisible(false);
}

void CameraPop::_remove() {
    if (main && main->myClickManager) main->myClickManager->removeEventListenerAll(*this);
    releasePicture();
}

void CameraPop::_open(int x, int y) {
    PopUp::_open(x, y);
    if (bitmapdata) showPicture();
    // The buttons stay above the picture.
    if (close_btn) setChildIndex(close_btn, numChildren() - 1);
    // Moved last, so tw_btn ends up above close_btn. Without these moves a newly added bitmap,
    // being the last child, would cover both.
    if (tw_btn) setChildIndex(tw_btn, numChildren() - 1);
}

void CameraPop::showPicture() {
    if (!bitmap) {
        bitmap = std::make_shared<rt::Bitmap>(bitmapdata, true);
        addChild(bitmap);
    } else {
        bitmap->setBitmapData(bitmapdata);
    }
    bitmap->setSmoothing(true);
    if (bitmap_dummy) {
        bitmap->setX(bitmap_dummy->x());
        bitmap->setY(bitmap_dummy->y());
    }
    // A picture 1000 pixels wide is drawn 600 wide; the pixel data keeps its full size.
    bitmap->setScaleX(PICTURE_SCALE);
    bitmap->setScaleY(PICTURE_SCALE);
}

void CameraPop::releasePicture() {
    // The bitmap lets go first, so it never points at disposed pixels. Both tests make a repeated
    // call harmless, as when _remove follows a closing.
    if (bitmap) bitmap->setBitmapData(nullptr);
    if (bitmapdata && !bitmapdata->disposed()) bitmapdata->dispose();
    bitmapdata.reset();
}

void CameraPop::call_opened() {
    PopUp::call_opened();
    SteppedPopUp::hostPopupOpened(scene, this);
}

void CameraPop::call_closed() {
    PopUp::call_closed();
    // Released before the host is told, so a new picture set in answer to that call would not be
    // thrown away with the old one.
    releasePicture();
    SteppedPopUp::hostPopupClosed(scene, this);
}

void CameraPop::_close_btn(rt::MouseEvent&) {
    auto* host = dynamic_cast<GameScene*>(scene);
    if (stat != STAT_OPENED || !host) return;
    if (main && main->soundMaster) main->soundMaster->playSE(SoundMaster::SE_Click);
    host->closePopUp(this);
}

void CameraPop::_share_btn(rt::MouseEvent&) {
    if (main && main->soundMaster) main->soundMaster->playSE(SoundMaster::SE_Click);
    UMeng::eventWithLabel("share_count", "camera");
    UMeng::shareImangeText(SHARE_IMAGE, "");
}

void CameraPop::_tw_btn(rt::MouseEvent&) {
    if (main && main->myTW) main->myTW->_send_for_image("", bitmapdata);
}

void CameraPop::_line_btn(rt::MouseEvent&) { MyUtil::_line(""); }
