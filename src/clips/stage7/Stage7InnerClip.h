#pragma once
// A clip nested one level inside a clip of stage 7 (the hero's and the brother's inner
// animations): it reaches the stage through its parent's parent.
#include <string>

#include "pomlastage/StageClip.h"

class PomlaStage7;

class Stage7InnerClip : public StageClip {
public:
    explicit Stage7InnerClip(const std::string& className);

protected:
    PomlaStage7* stage() const;  // nullptr when the clip is not placed inside the stage's clips
    void callStageAt(int frame, void (PomlaStage7::*callback)());
};
