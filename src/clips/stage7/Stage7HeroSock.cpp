/*
 * Serves four costume symbols with one timeline: frame 10 reports the sock picked up, frame 25
 * sounds, and frame 75 halts and asks for the game over.
 */
#include "clips/stage7/Stage7HeroSock.h"

#include <memory>

#include "display/ClassRegistry.h"
#include "pomlastage/PomlaStage7.h"
#include "lib/SoundMaster.h"

namespace {
// One class for several symbols: each is built with the class name its symbol names.
const bool registered = [] {
    // The factory copies the `name` pointer, which stays valid after the loop because it points to
    // a string literal.
    for (const char* name : {"stage7.HeroSockPlain", "stage7.HeroSockReindeer", "stage7.HeroSockSanta", "stage7.HeroSockSantaReindeer"})
        rt::ClassRegistry::instance().add<Stage7HeroSock>(name, [name](const rt::ClassRegistry::Args&) {
            return std::static_pointer_cast<rt::DisplayObject>(std::make_shared<Stage7HeroSock>(name));
        });
    return true;
}();
}  // namespace

Stage7HeroSock::Stage7HeroSock(const std::string& className) : Stage7InnerClip(className) {
    stopsAtFirst();
    callStageAt(10, &PomlaStage7::call_pickupSock);
    soundAt(25, SoundMaster::SE_Kusai);
    stopAt(75);
    callStageAt(75, &PomlaStage7::gameover);
}
