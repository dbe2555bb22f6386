#pragma once
// The hero inside `sh_idou_mc`: rests on his first picture until held at "FRAME_ODOROKI".
#include "pomlastage/StageClip.h"

class Stage2ShIdouIn : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage2.ShIdouIn";
    Stage2ShIdouIn();
};
