/*
 * Registers one class under thirteen symbol names, so that plain picture clips need no class of
 * their own; a new one only needs its name added to the list.
 */
#include "clips/stage7/Stage7StillClip.h"

#include <memory>

#include "display/ClassRegistry.h"


namespace {
// One class for several symbols: each is built with the class name its symbol names.
const bool registered = [] {
    for (const char* name : {"stage7.Door", "stage7.Drawer", "stage7.Cloths", "stage7.Window", "stage7.WindowView", "stage7.KentaLights", "stage7.HeroStanding", "stage7.HeroNoticing", "stage7.HeroRummaging", "stage7.HeroCaughtCostumes", "stage7.HeroWithSock", "stage7.HeroWalkCostumes", "stage7.Brother"})
        rt::ClassRegistry::instance().add<Stage7StillClip>(name, [name](const rt::ClassRegistry::Args&) {
            return std::static_pointer_cast<rt::DisplayObject>(std::make_shared<Stage7StillClip>(name));
        });
    return true;
}();
}  // namespace

Stage7StillClip::Stage7StillClip(const std::string& className) : StageClip(className) {
    stopsAtFirst();
    // A one-frame clip already rests on frame 1, so only longer ones need this stop: a clip of 5
    // frames halts on frame 5.
    if (totalFrames() > 1) stopAt(totalFrames());
}
