/*
 * Stops at frame 1; moving to another frame is left to outside code.
 */
#include "clips/stage6/Stage6Ana.h"


namespace {
const RegisterStageClip<Stage6Ana> registration(Stage6Ana::CLASS_NAME);
}

Stage6Ana::Stage6Ana() : StageClip(CLASS_NAME) {
    stopsAtFirst();
}
