#pragma once
// Tells the player which item was just picked up: its icon and a close button. A stepped
// popup that holds the stage also while it closes; the play scene writes `itemNo` and opens
// it when an item goes into the item panel without the silent flag.
#include <memory>

#include "popups/SteppedPopUp.h"
#include "display/Bitmap.h"
#include "events/MouseEvent.h"

class ItemGetPop : public SteppedPopUp {
public:
    static constexpr const char* CLASS_NAME = "ItemGetPop";

    ItemGetPop(Main* main, GameScene* scene);

    void _init() override;
    void _open(int x = 0, int y = 0) override;
    void _close(int x = 0, int y = 0) override;

    // The item shown at the next opening.
    unsigned itemNo = 0;

    // Inside `_in`.
    rt::MovieClip* close_btn = nullptr;
    rt::MovieClip* item_icon = nullptr;
    // The picture now inside `item_icon`, none before the first opening.
    std::shared_ptr<rt::Bitmap> icon;

private:
    void _close_btn(rt::MouseEvent& e);
    void showIcon();
};
