#pragma once
// Mother and brother running to the hero on floor 0; the reunion clears the stage.
#include "clips/stage3/Stage3Clip.h"

class Stage3Reunion : public Stage3Clip {
public:
    Stage3Reunion();
};
