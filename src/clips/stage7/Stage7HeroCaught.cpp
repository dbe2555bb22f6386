#include "clips/stage7/Stage7HeroCaught.h"

#include <memory>

#include "display/ClassRegistry.h"
#include "lib/SoundMaster.h"

namespace {
// One class for several symbols: each is built with the class name its symbol names.
const bool registered = [] {
    for (const char* name : {"stage7.HeroCaughtPlain", "stage7.HeroCaughtReindeer", "stage7.HeroCaughtSanta", "stage7.HeroCaughtSantaReindeer"})
        rt::ClassRegistry::instance().add<Stage7HeroCaught>(name, [name](const rt::ClassRegistry::Args&) {
            return std::static_pointer_cast<rt::DisplayObject>(std::make_shared<Stage7HeroCaught>(name));
        });
    return true;
}();
}  // namespace

Stage7HeroCaught::Stage7HeroCaught(const std::string& className) : StageClip(className) {
    stopsAtFirst();
    soundAt(30, SoundMaster::SE_Aseri);
    scriptAt(36, [this] { gotoAndPlay("FRAME_LOOP"); });
}
