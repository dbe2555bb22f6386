/*
 * Rests on frame 1; once played, it holds on frame 90 and reports there through sagasuEnd.
 */
#include "clips/stage3/Stage3HeroSearch.h"

#include "pomlastage/PomlaStage3.h"

Stage3HeroSearch::Stage3HeroSearch() : Stage3Clip("stage3.HeroSearch", 2) {
    stopsAtFirst();
    stopAt(90);
    callStageAt(90, &PomlaStage3::sagasuEnd);
}

namespace {
const RegisterStageClip<Stage3HeroSearch> reg("stage3.HeroSearch");
}
