/*
 * Starts hidden; frame 35 sounds, stops the clip and resets the turtle's state on the stage.
 */
#include "clips/stage1/Stage1KameToujou.h"

#include "pomlastage/PomlaStage1.h"
#include "lib/SoundMaster.h"

namespace {
const RegisterStageClip<Stage1KameToujou> registration("stage1.KameToujou");
}

Stage1KameToujou::Stage1KameToujou() : Stage1Clip("stage1.KameToujou") {
    hiddenUntilShown();
    soundAt(35, SoundMaster::SE_Water2);
    stopAt(35);
    // The state setter needs an argument, which this lambda supplies.
    scriptAt(35, [this] {
        if (auto* stage = stageOf<PomlaStage1>()) stage->setKameStat(PomlaStage1::KAME_STAT_DEFAULT);
    });
}
