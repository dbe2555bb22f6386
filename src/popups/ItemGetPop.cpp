/*
 * Shows the picture of one item with a close button. The caller sets itemNo before opening; each
 * _open then builds a fresh bitmap for that number and jumps to the opening frames, and _close
 * hides the button and jumps to the closing frames.
 */
#include "popups/ItemGetPop.h"

#include "play/GameScene.h"
#include "lib/BitmapDataMaster.h"
#include "system/MyClickManager.h"

namespace {
const GameScene::RegistPopup<GameScene::POP_ITEMGET, ItemGetPop> registration;
const SteppedPopUp::RegistPopUpClass<ItemGetPop> classRegistration(ItemGetPop::CLASS_NAME);
}  // namespace

ItemGetPop::ItemGetPop(Main* main, GameScene* scene) : SteppedPopUp(CLASS_NAME, main, scene, true) {
    if (auto* in = part<rt::MovieClip>("_in")) {
        close_btn = in->part<rt::MovieClip>("close_btn");
        item_icon = in->part<rt::MovieClip>("item_icon");
    }
}

void ItemGetPop::_init() {
    if (MyClickManager* m = clickManager(); m && close_btn)
        m->addEventListener(*close_btn, [this](rt::MouseEvent& e) { _close_btn(e); });
}

void ItemGetPop::_open(int x, int y) {
    SteppedPopUp::_open(x, y);
    showIcon();
    if (close_btn) close_btn->setVisible(true);
    gotoAndStop(OPEN_FRAME_START);
}

void ItemGetPop::showIcon() {
    if (!item_icon) return;
    // Takes out the picture of the previous opening, so that pictures do not pile up.
    if (icon) item_icon->removeChild(icon.get());
    icon.reset();
    // The editor's sample picture goes at the first opening.
    if (auto* haikei = item_icon->getChildByName("haikei")) item_icon->removeChild(haikei);
    BitmapDataMaster* pictures = main->bitmapDataMaster.get();
    auto picture = pictures ? pictures->getItemIcon(int(itemNo)) : nullptr;
    // An item without a picture leaves the frame empty and `icon` null.
    if (!picture) return;
    icon = std::make_shared<rt::Bitmap>(picture);
    // Centres the picture on item_icon's origin: one of 100 by 60 goes to (-50, -30).
    icon->setX(-picture->width() / 2.0);
    icon->setY(-picture->height() / 2.0);
    item_icon->addChild(icon);
}

void ItemGetPop::_close(int x, int y) {
    SteppedPopUp::_close(x, y);
    // Gone from the first moment of closing, which is why _open has to show it again.
    if (close_btn) close_btn->setVisible(false);
    gotoAndStop(CLOSE_FRAME_START);
}

void ItemGetPop::_close_btn(rt::MouseEvent&) {
    if (!gameScene()) return;
    closeFromButton();
}
