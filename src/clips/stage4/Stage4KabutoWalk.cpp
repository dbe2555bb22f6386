/*
 * Binds the walk's two events to whichever parent implements the owner interface; without such a
 * parent, the attack frame passes with no effect on any cicada.
 */
#include "clips/stage4/Stage4KabutoWalk.h"

#include "clips/stage4/IFKabutoWalkOwner.h"

Stage4KabutoWalk::Stage4KabutoWalk(const std::string& className) : StageClip(className) {
    stopsAtFirst();
    scriptAt(FRAME_SEMI_ATTACK, [this] {
        if (auto* owner = stageOf<IFKabutoWalkOwner>()) owner->setSemiStat(IFKabutoWalkOwner::SEMI_STAT_ATTACK);
    });
    stopAt(FRAME_END);
    callAt(FRAME_END, &IFKabutoWalkOwner::gameover);
}

namespace {
const RegisterStageClip<Stage4KabutoWalk> registration(Stage4KabutoWalk::CLASS_NAME);
}
