/*
 * Finds the stage by walking up a fixed number of parents and wraps calls to it as frame scripts.
 */
#include "clips/stage3/Stage3Clip.h"

#include "pomlastage/PomlaStage3.h"

Stage3Clip::Stage3Clip(const std::string& className, int parentsUp)
    : StageClip(className), parentsUp_(parentsUp) {}

PomlaStage3* Stage3Clip::stage() const {
    const rt::DisplayObject* up = this;
    // A count of 2 ends on the grandparent; a chain that is too short ends in null.
    for (int i = 0; i < parentsUp_ && up; ++i) up = up->parent();
    return up ? dynamic_cast<PomlaStage3*>(const_cast<rt::DisplayObject*>(up)) : nullptr;
}

void Stage3Clip::callStageAt(int frame, void (PomlaStage3::*callback)()) {
    scriptAt(frame, [this, callback] {
        // Looked up when the frame plays, because the constructor runs before the clip has a
        // parent.
        if (PomlaStage3* s = stage()) (s->*callback)();
    });
}

void Stage3Clip::setShStatAt(int frame, int shStat) {
    scriptAt(frame, [this, shStat] {
        if (PomlaStage3* s = stage()) s->setShStat(shStat);
    });
}
