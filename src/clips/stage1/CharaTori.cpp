/*
 * Registers a clip type that adds no frame scripts itself.
 */
#include "clips/stage1/CharaTori.h"

#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<CharaTori> registration("stage1.CharaTori");
}

CharaTori::CharaTori() : rt::MovieClip(std::string("stage1.CharaTori")) {}
