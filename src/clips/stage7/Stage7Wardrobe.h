#pragma once
// The wardrobe: its body takes no taps, its doors and drawers do.
#include "pomlastage/StageClip.h"

class Stage7Wardrobe : public StageClip {
public:
    Stage7Wardrobe();
};
