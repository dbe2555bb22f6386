/*
 * Switches off its own mouse input on frame 1 and leaves its children's alone.
 */
#include "clips/stage7/Stage7Wardrobe.h"



namespace {
const RegisterStageClip<Stage7Wardrobe> reg("stage7.Wardrobe");
}  // namespace

Stage7Wardrobe::Stage7Wardrobe() : StageClip("stage7.Wardrobe") {
    scriptAt(1, [this] { setMouseEnabled(false); });
}
