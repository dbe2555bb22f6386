/*
 * Registers a separate clip type for flying hens, with no frame scripts added here.
 */
#include "clips/stage1/CharaToriAttack.h"

#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<CharaToriAttack> registration("stage1.CharaToriAttack");
}

CharaToriAttack::CharaToriAttack() : rt::MovieClip(std::string("stage1.CharaToriAttack")) {}
