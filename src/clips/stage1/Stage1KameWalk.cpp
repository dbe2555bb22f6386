/*
 * Passes the turtle's position to the host's `attackKameMc` script at frame 114.
 */
#include "clips/stage1/Stage1KameWalk.h"

#include "display/ClassRegistry.h"
#include "display/ScriptHost.h"

namespace {
const rt::RegisterClass<Stage1KameWalk> registration("stage1.KameWalk");
}

Stage1KameWalk::Stage1KameWalk() : rt::MovieClip(std::string("stage1.KameWalk")) {
    addFrameScript(FRAME_ATTACK, [this] { attackWhereItStands(); });
}

void Stage1KameWalk::attackWhereItStands() {
    rt::DisplayObject* in = getChildByName("_in");
    rt::ScriptHost* stage = rt::ScriptHost::hostOf(*this, "attackKameMc");
    // Adds both positions: a walk at x = 100 with `_in` at 20 gives 120. Without `_in` or a host,
    // nothing is called.
    if (in && stage) stage->callScript("attackKameMc", {x() + in->x(), y() + in->y()});
}
