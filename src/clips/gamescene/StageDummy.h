#pragma once
// The editor's placeholder of the stage (`stage_dummy`): its background `haikei` only helps
// laying out the scene and is hidden on the first frame. The play scene puts the stage in
// its place and removes it.
#include "display/MovieClip.h"

class StageDummy : public rt::MovieClip {
public:
    static constexpr const char* CLASS_NAME = "clips.gamescene.StageDummy";

    StageDummy();
};
