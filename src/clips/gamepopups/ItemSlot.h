#pragma once
// One slot of the item panel: the editor's sample picture `haikei` is hidden on the first
// frame, so only the slot's frame and the picture the panel adds show.
#include "display/MovieClip.h"

class ItemSlot : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "clips.gamepopups.ItemSlot";
    ItemSlot();
};
