#pragma once
// The students (`seito_mc`): a tap target, played once from frame 2 when tapped.
#include "pomlastage/StageClip.h"

class Stage0Seito : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage0.Seito";
    Stage0Seito();
};
