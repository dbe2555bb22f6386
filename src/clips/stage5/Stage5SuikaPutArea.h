#pragma once
// A bait area: a drop target only, never seen and never tapped.
#include "pomlastage/StageClip.h"

class Stage5SuikaPutArea : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage5.SuikaPutArea";
    Stage5SuikaPutArea();
};
