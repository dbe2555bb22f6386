#pragma once
// The boy walking up to the beetle: at frame 22 the cicada of the stage attacks him, at
// frame 51 the walk stops and the stage's game over comes. Placed by the beetle stages (the
// torn-net and the mended-net picture are two symbols of the same scripts).
#include <string>

#include "pomlastage/StageClip.h"

class Stage4KabutoWalk : public StageClip {
public:
    static constexpr const char* CLASS_NAME = "stage4.KabutoWalk";
    static constexpr int FRAME_SEMI_ATTACK = 22;
    static constexpr int FRAME_END = 51;

    Stage4KabutoWalk() : Stage4KabutoWalk(CLASS_NAME) {}

protected:
    explicit Stage4KabutoWalk(const std::string& className);
};
