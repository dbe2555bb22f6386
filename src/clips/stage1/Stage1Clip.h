#pragma once
// The stage-1 clips that start hidden but keep their pointer input as authored (the turtle's
// hiding place must take its tap once the stage shows it).
#include <string>

#include "pomlastage/StageClip.h"

class Stage1Clip : public StageClip {
public:
    explicit Stage1Clip(const std::string& className);

protected:
    // Frame 1 stops and hides the clip; frame 2 shows it.
    void hiddenUntilShown();
};
