#pragma once
// The hand of the reach into a nest, inside each row label of `sh_get_mc`: it calls the
// stage, its grandparent, when the nest's hen takes off and when the reach ends.
#include "pomlastage/StageClip.h"

class PomlaStage1;

class Stage1TamagotoriIn : public StageClip {
public:
    Stage1TamagotoriIn();
private:
    PomlaStage1* owner() const;
};
