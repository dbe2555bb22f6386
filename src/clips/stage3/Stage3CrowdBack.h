#pragma once
// The ladies stampeding back to floor 0: the hero is frightened, then knocked away.
#include "clips/stage3/Stage3Clip.h"

class Stage3CrowdBack : public Stage3Clip {
public:
    Stage3CrowdBack();
};
