/*
 * Starts hidden, plays three sounds on the way, and hands over to the stage at 125, where no stop
 * is registered.
 */
#include "clips/stage5/Stage5CutAnime.h"

#include "lib/SoundMaster.h"
#include "pomlastage/PomlaStage5.h"

Stage5CutAnime::Stage5CutAnime() : StageClip(CLASS_NAME) {
    startsHidden();
    soundAt(52, SoundMaster::SE_Suburi);
    soundAt(78, SoundMaster::SE_Suburi3);
    soundAt(114, SoundMaster::SE_Ware);
    callAt(125, &PomlaStage5::call_endSuikaCutMC);
}

namespace {
const RegisterStageClip<Stage5CutAnime> registration(Stage5CutAnime::CLASS_NAME);
}
