/*
 * Keeps the picked-up items in order, draws them in their slots and runs the panel's slide as a
 * four-state machine. The first item added opens the panel and the last one removed closes it,
 * while play_loop does the actual moving, one step per call. A press on a slot hands its item to
 * the scene and drops the press listeners, and _unlock puts them back. _init must run before
 * presses can work, since it fetches the click manager.
 */
#include "play/ItemCtrl.h"

#include <algorithm>
#include <string>

#include "play/GameScene.h"
#include "app/Main.h"
#include "lib/BitmapDataMaster.h"
#include "lib/Pro.h"
#include "player/AutomationRoots.h"
#include "system/MyClickManager.h"

namespace {

const GameScene::RegistCtrl<GameScene::CTRL_ITEM, ItemCtrl> registration;
const rt::RegisterClass<ItemCtrl> classRegistration(ItemCtrl::CLASS_NAME);

// The panel whose resolver the automation root holds.
const ItemCtrl* automationOwner = nullptr;

}  // namespace

ItemCtrl::ItemCtrl() : rt::MovieClip(std::string(CLASS_NAME)) {
    _in = part<rt::MovieClip>("_in");
    for (int i = 0; i < ITEM_NUM_MAX; ++i) {
        rt::MovieClip* slot = _in ? _in->part<rt::MovieClip>("icon" + std::to_string(i)) : nullptr;
        // Made even when the slot clip is missing, so both vectors get ITEM_NUM_MAX entries and
        // one index serves both; only the slot pointer may be null.
        auto picture = std::make_shared<rt::Bitmap>();
        if (slot) {
            slot->addChild(picture);
            // The slot itself takes the press, so that its tag is read back from the event.
            slot->setMouseChildren(false);
        }
        iconWakuVector.push_back(slot);
        iconBitmapVector.push_back(picture);
    }
    // Needs the pictures made above, since it hides them along with the panel.
    call_closed();
}

ItemCtrl::~ItemCtrl() { removeAutomationRoot(); }

void ItemCtrl::_init(Main* m, GameScene* s) {
    main = m;
    scene = s;
    pro = main->pro.get();
    bitmapDataMaster = main->bitmapDataMaster.get();
    myClickManager = main->myClickManager.get();
    addIconEvents();
    registAutomationRoot();
}

void ItemCtrl::addIconEvents() {
    if (!myClickManager) return;
    for (int i = 0; i < ITEM_NUM_MAX; ++i) {
        rt::MovieClip* slot = iconWakuVector[i];
        if (!slot) continue;
        myClickManager->addEventListenerDown(*slot, [this](rt::MouseEvent& e) { _icon_down(e); });
        myClickManager->setDownMeido(*slot, 0);
        // The slot number stored here is what _icon_down reads back through getKey.
        myClickManager->setKey(*slot, i);
    }
}

void ItemCtrl::_remove() {
    if (myClickManager) myClickManager->removeEventListenerAll(*this);
    removeAutomationRoot();
}

// ---- Slide.

void ItemCtrl::_open() {
    if (itemVector.empty() || stat == STAT_OPENING || stat == STAT_OPENED) return;
    setVisible(true);
    stat = STAT_OPENING;
    moveCnt = 0;
    // Starts from the closed position even when a slide-out is cut short, so the fixed number of
    // steps still ends at the opened one.
    if (_in) _in->setY(STD_Y_CLOSED);
}

void ItemCtrl::_close() {
    if (stat == STAT_CLOSING || stat == STAT_CLOSED) return;
    stat = STAT_CLOSING;
    moveCnt = 0;
    if (_in) _in->setY(STD_Y_OPENED);
}

void ItemCtrl::play_loop(rt::Event&) {
    if (stat == STAT_OPENING) {
        if (moveCnt < OPEN_CNT_MAX) {
            ++moveCnt;
            // OPEN_CNT_MAX is int(7.2) = 7 and a step is -100/7, about -14.29, so seven calls go
            // from y 100 to 0. The eighth lands in call_opened, which sets the exact position and
            // clears the rounding.
            if (_in) _in->setY(_in->y() + MOVE_TANNI_OPEN);
        } else {
            call_opened();
        }
    } else if (stat == STAT_CLOSING) {
        if (moveCnt < CLOSE_CNT_MAX) {
            ++moveCnt;
            if (_in) _in->setY(_in->y() + MOVE_TANNI_CLOSE);
        } else {
            call_closed();
        }
    }
}

void ItemCtrl::call_opened() {
    stat = STAT_OPENED;
    moveCnt = 0;
    if (_in) _in->setY(STD_Y_OPENED);
    setIconsVisible(true);
}

void ItemCtrl::call_closed() {
    setVisible(false);
    stat = STAT_CLOSED;
    moveCnt = 0;
    if (_in) _in->setY(STD_Y_CLOSED);
    setIconsVisible(false);
}

void ItemCtrl::setIconsVisible(bool v) {
    for (auto& picture : iconBitmapVector) picture->setVisible(v);
}

// ---- Items.

bool ItemCtrl::_add(std::uint32_t itemNo) {
    if (int(itemVector.size()) >= ITEM_NUM_MAX) return false;
    itemVector.push_back(itemNo);
    // A null picture is stored too, keeping this vector parallel to itemVector.
    iconBitmapDataVector.push_back(bitmapDataMaster ? bitmapDataMaster->getItemIcon(int(itemNo)) : nullptr);
    _reload();
    if (itemVector.size() == 1) _open();
    return true;
}

bool ItemCtrl::_del(std::uint32_t itemNo) {
    auto it = std::find(itemVector.begin(), itemVector.end(), itemNo);
    if (it == itemVector.end()) return false;
    // Taken before the erase, which invalidates the iterator.
    auto index = it - itemVector.begin();
    itemVector.erase(it);
    iconBitmapDataVector.erase(iconBitmapDataVector.begin() + index);
    _reload();
    if (itemVector.empty()) _close();
    return true;
}

void ItemCtrl::_unlock() {
    // Cleared first, because _reload redraws all the slots only when nothing is selected.
    itemSelectedFlg = false;
    _reload();
    addIconEvents();
}

bool ItemCtrl::isExistItem(std::uint32_t itemNo) const {
    return std::find(itemVector.begin(), itemVector.end(), itemNo) != itemVector.end();
}

// For held items 3, 3 and 7, the argument 3 gives 2 and -1 gives 3.
int ItemCtrl::getItemNum(int itemNo) const {
    if (itemNo < 0) return int(itemVector.size());
    return int(std::count(itemVector.begin(), itemVector.end(), std::uint32_t(itemNo)));
}

int ItemCtrl::getItemNoFromIconNo(int iconNo) const {
    if (iconNo < 0 || iconNo >= ITEM_NUM_MAX || iconNo >= int(itemVector.size())) return -1;
    return int(itemVector[iconNo]);
}

void ItemCtrl::_reload() {
    for (int i = 0; i < ITEM_NUM_MAX; ++i) {
        rt::Bitmap& picture = *iconBitmapVector[i];
        // During a drag only the picked slot is blanked. The others keep their pictures, so an
        // item added or removed meanwhile shows only after _unlock.
        if (itemSelectedFlg) {
            if (i == itemSelectedIndex) picture.setBitmapData(nullptr);
        } else {
            picture.setBitmapData(i < int(iconBitmapDataVector.size()) ? iconBitmapDataVector[i] : nullptr);
        }
        picture.setX(-ICON_WIDTH / 2.0);
        picture.setY(-ICON_HEIGHT / 2.0);
        if (const auto& data = picture.bitmapData(); data && data->width() > 0 && data->height() > 0) {
            // Stretches each axis on its own to the icon size: a 200 by 50 picture gets the scales
            // 0.5 and 2.
            picture.setScaleX(double(ICON_WIDTH) / data->width());
            picture.setScaleY(double(ICON_HEIGHT) / data->height());
        }
    }
}

// ---- Drag source.

void ItemCtrl::_icon_down(rt::MouseEvent& e) {
    // Presses during a slide or a running drag are dropped.
    if (stat != STAT_OPENED || itemSelectedFlg || !myClickManager) return;
    int iconNo = myClickManager->getKey(e);
    if (iconNo < 0 || iconNo >= int(itemVector.size())) return;
    selectItemAndLock(iconNo);
}

void ItemCtrl::selectItemAndLock(int iconNo) {
    itemSelectedFlg = true;
    itemSelectedIndex = iconNo;
    if (scene) scene->drugItem(int(itemVector[iconNo]));
    if (myClickManager) myClickManager->removeEventListenerAll(*this);
    _reload();
}

// ---- Automation root.

rt::MovieClip* ItemCtrl::slotOfItemName(const std::string& name) const {
    if (!pro) return nullptr;
    for (std::size_t i = 0; i < itemVector.size() && i < iconWakuVector.size(); ++i)
        if (pro->getItemName(int(itemVector[i])) == name) return iconWakuVector[i];
    return nullptr;
}

void ItemCtrl::registAutomationRoot() {
    rt::AutomationRoots::instance().add(AUTOMATION_ROOT, [this](const std::string& name) -> rt::DisplayObject* {
        return slotOfItemName(name);
    });
    automationOwner = this;
}

void ItemCtrl::removeAutomationRoot() {
    // A panel that goes after another has registered must leave the newer one's root in place.
    if (automationOwner != this) return;
    rt::AutomationRoots::instance().remove(AUTOMATION_ROOT);
    automationOwner = nullptr;
}
