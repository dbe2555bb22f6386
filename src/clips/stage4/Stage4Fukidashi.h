#pragma once
// The boy's speech bubble: restarted hidden from frame 2, it shows itself at frame 11 and then loops from its label FRAME_LOOP, which lies after frame 11 so that looping never shows it again once the stage has hidden it.
#include "pomlastage/StageClip.h"

class Stage4Fukidashi : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage4.Fukidashi";
    Stage4Fukidashi();
};
