/*
 * Rests on frame 1 until played from outside, then holds on frame 20.
 */
#include "clips/stage2/Stage2KingyoAkira.h"


namespace {
const RegisterStageClip<Stage2KingyoAkira> registration(Stage2KingyoAkira::CLASS_NAME);
}

Stage2KingyoAkira::Stage2KingyoAkira() : StageClip(CLASS_NAME) {
    stopsAtFirst();
    stopAt(20);
}
