/*
 * Stops at frame 1; choosing another frame is left to outside code.
 */
#include "clips/stage5/Stage5FukidashiIn.h"

Stage5FukidashiIn::Stage5FukidashiIn() : StageClip(CLASS_NAME) { stopsAtFirst(); }

namespace {
const RegisterStageClip<Stage5FukidashiIn> registration(Stage5FukidashiIn::CLASS_NAME);
}
