/*
 * Gives nested clips a way to call the stage from a frame script.
 */
#include "clips/stage7/Stage7InnerClip.h"

#include "pomlastage/PomlaStage7.h"

Stage7InnerClip::Stage7InnerClip(const std::string& className) : StageClip(className) {}

PomlaStage7* Stage7InnerClip::stage() const {
    auto* holder = parent();
    return holder ? dynamic_cast<PomlaStage7*>(holder->parent()) : nullptr;
}

void Stage7InnerClip::callStageAt(int frame, void (PomlaStage7::*callback)()) {
    scriptAt(frame, [this, callback] {
        // The stage is looked up when the frame runs, not at construction; without one, the call
        // is skipped.
        if (auto* s = stage()) (s->*callback)();
    });
}
