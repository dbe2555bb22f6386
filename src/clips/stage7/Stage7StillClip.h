#pragma once
// A clip of pictures the stage holds at a frame or label (doors, drawers, costumes, the
// lights): it rests on frame 1 until then, and holds the last frame when played.
#include <string>

#include "pomlastage/StageClip.h"

class Stage7StillClip : public StageClip {
public:
    explicit Stage7StillClip(const std::string& className);
};
