#pragma once
// An egg in a nest; taken, it is made invisible.
#include "pomlastage/StageClip.h"

class Tamago : public StageClip {
public:
    Tamago();};
