/*
 * Starts hidden; frames 27 and 60 make the stage call `startMikiwame` and then `startTsuresari`.
 */
#include "clips/stage0/Stage0Sensei.h"

#include "pomlastage/PomlaStage0.h"

namespace {
const RegisterStageClip<Stage0Sensei> registration(Stage0Sensei::CLASS_NAME);
}

Stage0Sensei::Stage0Sensei() : StageClip(CLASS_NAME) {
    startsHidden();
    callAt(27, &PomlaStage0::startMikiwame);
    callAt(60, &PomlaStage0::startTsuresari);
}
