/*
 * Registers an egg type that adds no frame scripts itself.
 */
#include "clips/stage1/Tamago.h"

#include "display/ClassRegistry.h"

namespace {
const rt::RegisterClass<Tamago> registration("stage1.Tamago");
}

Tamago::Tamago() : rt::MovieClip(std::string("stage1.Tamago")) {}
