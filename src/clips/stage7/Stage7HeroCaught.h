#pragma once
// The hero caught at the boot, one symbol per costume: he breaks into a sweat and keeps
// fidgeting from FRAME_LOOP on.
#include <string>

#include "pomlastage/StageClip.h"

class Stage7HeroCaught : public StageClip {
public:
    explicit Stage7HeroCaught(const std::string& className);
};
