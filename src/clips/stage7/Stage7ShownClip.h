#pragma once
// A picture the stage plays from frame 2: hidden until then, it holds its last frame.
#include <string>

#include "pomlastage/StageClip.h"

class Stage7ShownClip : public StageClip {
public:
    explicit Stage7ShownClip(const std::string& className);
};
