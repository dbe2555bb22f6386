#pragma once
// The item panel's editor guide for the icon row: it hides itself on its first frame and
// nothing shows it again.
#include "display/MovieClip.h"

class ItemIconBack : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "clips.gamepopups.ItemIconBack";
    ItemIconBack();
};
