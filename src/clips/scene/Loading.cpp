/*
 * Scripts only the ends of the curtain: hidden rest at frame 1, showing at 2, removal at 18.
 */
#include "clips/scene/Loading.h"

#include <string>

#include "display/ClassRegistry.h"
#include "display/DisplayObjectContainer.h"

namespace {
const rt::RegisterClass<Loading> registration(Loading::CLASS_NAME);
}

Loading::Loading() : rt::MovieClip(std::string(CLASS_NAME)) {
    addFrameScript(1, [this] { rest(); });
    addFrameScript(FRAME_SHOW, [this] { setVisible(true); });
    addFrameScript(FRAME_END, [this] { finish(); });
}

void Loading::rest() {
    stop();
    setVisible(false);
}

// Without a parent the clip is just stopped, and it stays visible either way.
void Loading::finish() {
    stop();
    if (auto* p = parent()) p->removeChild(this);
}
