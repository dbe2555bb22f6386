/*
 * Rests on frame 1 with a separate hit area; once played, it sounds on frame 16 and reports to the
 * stage on frame 36.
 */
#include "clips/stage7/Stage7KentaSit.h"

#include "pomlastage/PomlaStage7.h"
#include "lib/SoundMaster.h"

namespace {
const RegisterStageClip<Stage7KentaSit> reg("stage7.KentaSit");
}  // namespace

Stage7KentaSit::Stage7KentaSit() : StageClip("stage7.KentaSit") {
    scriptAt(1, [this] {
        stop();
        setMouseEnabled(false);
        if (auto* area = part<rt::DisplayObject>("hitArea_mc")) setHitArea(area);
    });
    soundAt(16, SoundMaster::SE_Puyon);
    callAt(36, &PomlaStage7::call_endKentaHige);
}
