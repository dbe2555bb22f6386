/*
 * Halts on frame 1 without changing its visibility, so a stamp hidden from outside appears once it
 * is played from frame 2.
 */
#include "clips/title/StageClearStamp.h"

#include <string>

#include "app/Main.h"
#include "display/ClassRegistry.h"
#include "lib/SoundMaster.h"

namespace {
const rt::RegisterClass<StageClearStamp> registration(StageClearStamp::CLASS_NAME);
}

StageClearStamp::StageClearStamp() : rt::MovieClip(std::string(CLASS_NAME)) {
    addFrameScript(1, [this] {
        setMouseEnabled(false);
        setMouseChildren(false);
        stop();
    });
    addFrameScript(FRAME_RUN, [this] { setVisible(true); });
    addFrameScript(FRAME_SOUND, [this] {
        main = Main::getInstance();
        // With no application object the pointer becomes null and the stamp is pressed on
        // silently.
        soundMaster = main ? main->soundMaster.get() : nullptr;
        if (soundMaster) soundMaster->playSE(SoundMaster::SE_Stamp);
    });
    addFrameScript(FRAME_END, [this] { stop(); });
}
