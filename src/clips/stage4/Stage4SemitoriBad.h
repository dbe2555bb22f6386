#pragma once
// The boy swinging the torn net at the cicada: it slips out through the hole (46) and wets him (84 to 107) before the game over (112).
#include "pomlastage/StageClip.h"

class Stage4SemitoriBad : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage4.SemitoriBad";
    Stage4SemitoriBad();
};
