/*
 * Stops on frame 1 and scripts no other frame, so its picture is chosen from outside.
 */
#include "clips/stage2/Stage2ShIdouIn.h"


namespace {
const RegisterStageClip<Stage2ShIdouIn> registration(Stage2ShIdouIn::CLASS_NAME);
}

Stage2ShIdouIn::Stage2ShIdouIn() : StageClip(CLASS_NAME) {
    stopsAtFirst();
}
