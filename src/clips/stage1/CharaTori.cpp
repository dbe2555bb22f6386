#include "clips/stage1/CharaTori.h"

namespace {
const RegisterStageClip<CharaTori> registration("stage1.CharaTori");
}

CharaTori::CharaTori() : StageClip("stage1.CharaTori") {}
