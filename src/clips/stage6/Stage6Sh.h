#pragma once
// The hero walking in and stopping (`sh_mc`); then the go button shows.
#include "pomlastage/StageClip.h"

class Stage6Sh : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage6.Sh";
    Stage6Sh();
};
