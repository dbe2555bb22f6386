#pragma once
// The hen's turn to look, played once from frame 2 by the stage.
#include "pomlastage/StageClip.h"

class Stage1ToriFurimuki : public StageClip {
public:
    Stage1ToriFurimuki();};
