#include "clips/stage1/CharaToriAttack.h"

namespace {
const RegisterStageClip<CharaToriAttack> registration("stage1.CharaToriAttack");
}

CharaToriAttack::CharaToriAttack() : StageClip("stage1.CharaToriAttack") {}
