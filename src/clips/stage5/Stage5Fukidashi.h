#pragma once
// A thought balloon: restarted hidden from frame 2, it shows itself at frame 11 and then
// loops from its label FRAME_LOOP, which lies after frame 11 so that looping never shows it again.
#include "pomlastage/StageClip.h"

class Stage5Fukidashi : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage5.Fukidashi";
    Stage5Fukidashi();
};
