#pragma once
// The walk toward the beetle with the mended net: the same scripts, another picture.
#include "clips/stage4/Stage4KabutoWalk.h"

class Stage4KabutoWalk2 : public Stage4KabutoWalk {
public:
    static constexpr const char* CLASS_NAME = "stage4.KabutoWalk2";
    Stage4KabutoWalk2() : Stage4KabutoWalk(CLASS_NAME) {}
};
