/*
 * Rests hidden on frame 1; played on, it becomes visible at frame 2 and holds its last picture at
 * frame 90.
 */
#include "clips/p3popups/GameoverBack.h"

#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<GameoverBack> registration(GameoverBack::CLASS_NAME);
}  // namespace

GameoverBack::GameoverBack() : rt::MovieClip(std::string(CLASS_NAME)) {
    addFrameScript(1, [this] {
        stop();
        setVisible(false);
    });
    addFrameScript(2, [this] { setVisible(true); });
    addFrameScript(LAST_FRAME, [this] { stop(); });
}
