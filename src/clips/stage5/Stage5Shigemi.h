#pragma once
// The bush: it rests closed until the stage opens it, and then holds open.
#include "pomlastage/StageClip.h"

class Stage5Shigemi : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage5.Shigemi";
    Stage5Shigemi();
};
