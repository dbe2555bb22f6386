#pragma once
// Base of stage 3's scripted clips: reaches the stage a fixed number of parents up (the clips
// sit at different depths: in a floor, in the car, in the hero inside the car).
#include <string>

#include "pomlastage/StageClip.h"

class PomlaStage3;

class Stage3Clip : public StageClip {
protected:
    Stage3Clip(const std::string& className, int parentsUp);

    // The stage `parentsUp` parents up; nullptr while the clip is not placed in one.
    PomlaStage3* stage() const;
    void callStageAt(int frame, void (PomlaStage3::*callback)());
    void setShStatAt(int frame, int shStat);

private:
    int parentsUp_;
};
