#pragma once
// The feed case: frame 1 empty, frame 2 filled; the stage moves it between the two.
#include "pomlastage/StageClip.h"

class Stage1EsaCase : public StageClip {
public:
    Stage1EsaCase();};
