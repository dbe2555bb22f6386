/*
 * Makes the child `haikei` invisible when frame 1's script runs; a clip without that child is left
 * as it is.
 */
#include "clips/gamescene/StageDummy.h"

#include <string>

#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<StageDummy> registration(StageDummy::CLASS_NAME);
}

StageDummy::StageDummy() : rt::MovieClip(std::string(CLASS_NAME)) {
    addFrameScript(1, [this] {
        if (rt::DisplayObject* haikei = getChildByName("haikei")) haikei->setVisible(false);
    });
}
