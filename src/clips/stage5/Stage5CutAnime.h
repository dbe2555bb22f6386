#pragma once
// Grandma cutting the watermelon: two swings and the crack, then the stage shows the cut
// melon (frame 125).
#include "pomlastage/StageClip.h"

class Stage5CutAnime : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage5.CutAnime";
    Stage5CutAnime();
};
