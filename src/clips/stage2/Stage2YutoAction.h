#pragma once
// Yuto's try with the scoop (`yuto_action_mc`): the goldfish slips away.
#include "pomlastage/StageClip.h"

class Stage2YutoAction : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage2.YutoAction";
    Stage2YutoAction();
};
