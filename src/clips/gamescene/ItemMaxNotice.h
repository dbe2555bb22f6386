#pragma once
// The item-full notice (`itemMax_mc`): frame 1 rests (stopped, hidden, no pointer input);
// played from frame 2 it shows itself, runs its frames and comes back to frame 1.
#include "display/MovieClip.h"

class ItemMaxNotice : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "clips.gamescene.ItemMaxNotice";
    static constexpr int FRAME_SHOW = 2;

    ItemMaxNotice();
};
