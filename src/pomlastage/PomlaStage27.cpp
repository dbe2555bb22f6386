#include "pomlastage/PomlaStage27.h"

namespace {
const RegisterStage<PomlaStage27> registration(PomlaStage27::CLASS_NAME);
}  // namespace

PomlaStage27::PomlaStage27(Main* main, GameScene* scene) : TobibakoStage(CLASS_NAME, main, scene, 2, 1) {
    hostScripts(this, {
        {"moveStage", &PomlaStage27::moveStage},
        {"call_openedSoukoDoorRight", &PomlaStage27::call_openedSoukoDoorRight},
        {"call_closedSoukoDoorRight", &PomlaStage27::call_closedSoukoDoorRight},
        {"call_openedSoukoDoorLeft", &PomlaStage27::call_openedSoukoDoorLeft},
        {"call_closedSoukoDoorLeft", &PomlaStage27::call_closedSoukoDoorLeft},
        {"call_endShClear", &PomlaStage27::call_endShClear},
        {"call_endShBad1", &PomlaStage27::call_endShBad1},
        {"call_endShBad2", &PomlaStage27::call_endShBad2},
    });
    // Bad ending 0 (the trip) reports card 0, bad ending 1 (the springboard) card 2, the clear card 1.
    setDecisionCards({{0}, {2}}, {{1}});
}

// The springboard sends the hero flying over any box; without it only the lone tier is stepped over.
void PomlaStage27::decideRun(int bottomTier) {
    if (fumidaiStat == FUMIDAI_STAT_SET) {
        toGameOver(1);
        sh_bad2_mc->gotoAndPlay(2);
    } else if (bottomTier == TOBIBAKO_BOX_MIN) {
        toClear(0);
        sh_clear_mc->gotoAndPlay(2);
    } else {
        toGameOver(0);
        sh_bad1_mc->gotoAndPlay(2);
    }
}

void PomlaStage27::call_endShClear() {
    clear();
    playSE("SE_Jan");
}
