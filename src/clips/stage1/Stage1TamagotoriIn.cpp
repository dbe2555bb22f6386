/*
 * Calls the stage at frame 13 to check for an attack and at 24 to end the reach.
 */
#include "clips/stage1/Stage1TamagotoriIn.h"

#include "pomlastage/PomlaStage1.h"

namespace {
const RegisterStageClip<Stage1TamagotoriIn> registration("stage1.TamagotoriIn");
}

Stage1TamagotoriIn::Stage1TamagotoriIn() : StageClip("stage1.TamagotoriIn") {
    stopsAtFirst();
    scriptAt(13, [this] {
        if (PomlaStage1* stage = owner()) stage->call_tamagotoriCheckAttack();
    });
    scriptAt(24, [this] {
        if (PomlaStage1* stage = owner()) stage->call_tamagotoriEnd();
    });
}

// Looks exactly two levels up; null when either level is missing or the grandparent is no
// `PomlaStage1`.
PomlaStage1* Stage1TamagotoriIn::owner() const {
    auto* holder = parent();
    return holder ? dynamic_cast<PomlaStage1*>(holder->parent()) : nullptr;
}
