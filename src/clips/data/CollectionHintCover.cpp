/*
 * Switches off pointer input for the cover's children from a script on its first frame.
 */
#include "clips/data/CollectionHintCover.h"

#include <string>

#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<CollectionHintCover> registration(CollectionHintCover::CLASS_NAME);
}

CollectionHintCover::CollectionHintCover() : rt::MovieClip(std::string(CLASS_NAME)) {
    addFrameScript(1, [this] { setMouseChildren(false); });
}
