#pragma once
// The brother going away (`otouto_taijou_mc`); as long as the coming clip, which mirrors it.
#include "pomlastage/StageClip.h"

class Stage2OtoutoTaijou : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage2.OtoutoTaijou";
    Stage2OtoutoTaijou();
};
