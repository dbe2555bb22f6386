#pragma once
// The goldfish thrown out by Akira's splash (`kingyo_akira_mc`), played from frame 2.
#include "pomlastage/StageClip.h"

class Stage2KingyoAkira : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage2.KingyoAkira";
    Stage2KingyoAkira();
};
