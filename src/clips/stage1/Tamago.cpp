#include "clips/stage1/Tamago.h"

namespace {
const RegisterStageClip<Tamago> registration("stage1.Tamago");
}

Tamago::Tamago() : StageClip("stage1.Tamago") {}
