#pragma once
// Hens pecking at the feed: it stands at frame 1 until the stage starts it, then loops.
#include "pomlastage/StageClip.h"

class Stage1Tsuibami : public StageClip {
public:
    Stage1Tsuibami();};
