/*
 * Rests at frame 1 until played, then drives the stage from two frames: 81 hides its beetle, if
 * there is one, and 101 stops and reports the catch.
 */
#include "clips/stage4/Stage4KabutoGet.h"

#include "lib/SoundMaster.h"
#include "pomlastage/PomlaStage4.h"

Stage4KabutoGet::Stage4KabutoGet() : StageClip(CLASS_NAME) {
    stopsAtFirst();
    scriptAt(81, [this] {
        if (auto* stage = stageOf<PomlaStage4>(); stage && stage->kabuto_mc) stage->kabuto_mc->setVisible(false);
    });
    soundAt(81, SoundMaster::SE_Shine);
    stopAt(101);
    callAt(101, &PomlaStage4::call_getKabuto);
}

namespace {
const RegisterStageClip<Stage4KabutoGet> registration(Stage4KabutoGet::CLASS_NAME);
}
