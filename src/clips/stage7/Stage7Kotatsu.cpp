/*
 * Halts on frame 1 and takes `hitArea_mc` as its hit area if that part exists.
 */
#include "clips/stage7/Stage7Kotatsu.h"



namespace {
const RegisterStageClip<Stage7Kotatsu> reg("stage7.Kotatsu");
}  // namespace

Stage7Kotatsu::Stage7Kotatsu() : StageClip("stage7.Kotatsu") {
    scriptAt(1, [this] {
        stop();
        if (auto* area = part<rt::DisplayObject>("hitArea_mc")) setHitArea(area);
    });
}
