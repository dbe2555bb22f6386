#pragma once
// The item panel: up to ITEM_NUM_MAX picked-up items as icons in five slots at the bottom of
// the screen, in the order they arrived. It slides in with its first item and out when the
// last is taken away (or when a stage closes it); the slide pauses while the play scene
// steps nothing. A press on a held item's slot hands that item to the play scene's drag;
// every slot is locked until the scene ends the drag with _unlock.
//
// Held items fill the slots from slot 0 without gaps; the slot pictures are shown when an
// opening completes and hidden when a closing completes, so a slide-out keeps them visible.
//
// While built, the panel is the runner's "@item:NAME" root: the first slot holding the item
// of that name.
#include <cstdint>
#include <memory>
#include <vector>

#include "play/IFCtrl.h"
#include "display/Bitmap.h"
#include "display/BitmapData.h"
#include "display/MovieClip.h"
#include "events/MouseEvent.h"

class BitmapDataMaster;
class MyClickManager;
class Pro;

class ItemCtrl : public rt::MovieClip, public IFCtrl {
public:
    static constexpr const char* CLASS_NAME = "ItemCtrl";
    static constexpr const char* AUTOMATION_ROOT = "item";

    static constexpr int STAT_CLOSED = 0;
    static constexpr int STAT_OPENING = 1;
    static constexpr int STAT_OPENED = 2;
    static constexpr int STAT_CLOSING = 3;

    static constexpr int ITEM_NUM_MAX = 5;
    static constexpr int ICON_WIDTH = 100;
    static constexpr int ICON_HEIGHT = 100;
    static constexpr int STD_Y_OPENED = 0;
    static constexpr int STD_Y_CLOSED = 100;
    static constexpr int OPEN_CNT_MAX = int(24 * 0.3);
    static constexpr int CLOSE_CNT_MAX = int(24 * 0.3);
    static constexpr double MOVE_TANNI_OPEN = double(STD_Y_OPENED - STD_Y_CLOSED) / OPEN_CNT_MAX;
    static constexpr double MOVE_TANNI_CLOSE = double(STD_Y_CLOSED - STD_Y_OPENED) / CLOSE_CNT_MAX;

    ItemCtrl();
    ~ItemCtrl() override;

    // Control interface.
    void _init(Main* main, GameScene* scene) override;
    void _remove() override;
    void play_loop(rt::Event& event) override;
    void _open() override;
    void _close() override;
    bool _isActive() override { return stat == STAT_OPENED; }

    // Items. False when the panel is full, nothing changed.
    bool _add(std::uint32_t itemNo);
    // Removes the lowest slot holding the item; false when none does.
    bool _del(std::uint32_t itemNo);
    // Ends a drag: all slots drawn and pressable again.
    void _unlock();
    bool isExistItem(std::uint32_t itemNo) const;
    // The number of held items for a negative argument, else how many slots hold that item.
    int getItemNum(int itemNo = -1) const;
    // The item in a slot; -1 for an empty slot or one outside 0 to 4.
    int getItemNoFromIconNo(int iconNo) const;

    int stat = STAT_CLOSED;
    int moveCnt = 0;
    std::vector<std::uint32_t> itemVector;
    std::vector<std::shared_ptr<rt::BitmapData>> iconBitmapDataVector;  // parallel to itemVector
    std::vector<rt::MovieClip*> iconWakuVector;                         // the five slot clips
    std::vector<std::shared_ptr<rt::Bitmap>> iconBitmapVector;          // one picture per slot
    bool itemSelectedFlg = false;
    int itemSelectedIndex = -1;

    rt::MovieClip* _in = nullptr;

private:
    void call_opened();
    void call_closed();
    void _reload();
    void addIconEvents();
    void _icon_down(rt::MouseEvent& e);
    void selectItemAndLock(int iconNo);
    void setIconsVisible(bool v);
    void registAutomationRoot();
    void removeAutomationRoot();
    rt::MovieClip* slotOfItemName(const std::string& name) const;

    Main* main = nullptr;
    GameScene* scene = nullptr;
    Pro* pro = nullptr;
    BitmapDataMaster* bitmapDataMaster = nullptr;
    MyClickManager* myClickManager = nullptr;
};
