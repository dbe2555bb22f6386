/*
 * Waits at frame 1; once played, its timeline starts two further steps on the stage.
 */
#include "clips/stage0/Stage0KouchoOjigi.h"

#include "pomlastage/PomlaStage0.h"

namespace {
const RegisterStageClip<Stage0KouchoOjigi> registration(Stage0KouchoOjigi::CLASS_NAME);
}

Stage0KouchoOjigi::Stage0KouchoOjigi() : StageClip(CLASS_NAME) {
    stopsAtFirst();
    callAt(9, &PomlaStage0::startRay);
    callAt(138, &PomlaStage0::startKouchoTaijou);
}
