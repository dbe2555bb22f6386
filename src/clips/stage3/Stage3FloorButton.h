#pragma once
// A floor button. Its children take no pointer input, so that a press reports the button
// itself and the registry finds its floor key.
#include "pomlastage/StageClip.h"

class Stage3FloorButton : public StageClip {
public:
    Stage3FloorButton();
};
