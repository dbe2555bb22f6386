#include "pomlastage/PomlaStage25.h"

#include "clips/stage25/TobibakoUnit.h"
#include "play/GameScene.h"
#include "play/ItemCtrl.h"

namespace {
const RegisterStage<PomlaStage25> registration(PomlaStage25::CLASS_NAME);
}  // namespace

PomlaStage25::PomlaStage25(Main* main, GameScene* scene) : TobibakoStage(CLASS_NAME, main, scene, 3, 1) {
    hostScripts(this, {
        {"moveStage", &PomlaStage25::moveStage},
        {"call_openedSoukoDoorRight", &PomlaStage25::call_openedSoukoDoorRight},
        {"call_closedSoukoDoorRight", &PomlaStage25::call_closedSoukoDoorRight},
        {"call_openedSoukoDoorLeft", &PomlaStage25::call_openedSoukoDoorLeft},
        {"call_closedSoukoDoorLeft", &PomlaStage25::call_closedSoukoDoorLeft},
        {"call_endShClear", &PomlaStage25::call_endShClear},
        {"call_endShClear2", &PomlaStage25::call_endShClear2},
        {"call_endShBad1", &PomlaStage25::call_endShBad1},
        {"call_endShBad2", &PomlaStage25::call_endShBad2},
        {"call_endShBad3", &PomlaStage25::call_endShBad3},
        {"call_endOpenDoor", &PomlaStage25::call_endOpenDoor},
        {"call_endSenseiClear", &PomlaStage25::call_endSenseiClear},
        {"call_endSenseiBad", &PomlaStage25::call_endSenseiBad},
    });
    daisha_mc = need(*this, "daisha_mc");
    tobibakoUnit2_mc = needStack(*daisha_mc, "tobibakoUnit2_mc");
    tobibakoUnit3_mc = needStack(*this, "tobibakoUnit3_mc");
    tana_mc = need(*this, "tana_mc");
    door_mc = need(*this, "door_mc");
    sensei_clear_mc = need(*this, "sensei_clear_mc");
    sensei_bad_mc = need(*this, "sensei_bad_mc");
    sh_obie_mc = need(*this, "sh_obie_mc");
    // Bad ending 0 (the lone tier) reports card 0, bad ending 2 (the springboard under a low box)
    // card 1, the clear card 2; bad ending 1 (the trip) none.
    setDecisionCards({{0}, {}, {1}}, {{2}});
}

TobibakoUnit* PomlaStage25::stackOf(int stackNo) const {
    switch (stackNo) {
        case 1: return tobibakoUnit_mc;
        case 2: return tobibakoUnit2_mc;
        case 3: return tobibakoUnit3_mc;
        default: return nullptr;
    }
}

void PomlaStage25::_start() {
    TobibakoStage::_start();
    tobibakoUnit2_mc->_init(5, 8);
    tobibakoUnit3_mc->_init(5, 8);
}

// ---- Drops

// The first stack the point is on decides, whether it takes the tier or not. Stack 2 is tested
// in the cart's space, hidden or not.
bool PomlaStage25::addTier(int n, const rt::Point& p) {
    const rt::Point onCart{p.x - daisha_mc->x(), p.y - daisha_mc->y()};
    if (hits(*tobibakoUnit_mc, p)) return tobibakoUnit_mc->addBox(n);
    if (hits(*tobibakoUnit2_mc, onCart)) return tobibakoUnit2_mc->addBox(n);
    if (hits(*tobibakoUnit3_mc, p)) return addToStack3(n);
    return false;
}

bool PomlaStage25::addToStack3(int n) {
    if (tobibakoUnit3_mc->getBoxNum() >= TOBIBAKO_BOX_MAX - 1) {
        playSE("SE_Buyo");
        tana_mc->gotoAndPlay(2);
        return false;
    }
    return tobibakoUnit3_mc->addBox(n);
}

// ---- The cart and the start decision

bool PomlaStage25::isDaishaRelease() const {
    for (std::size_t i = 0; i < daishaReleasePassNoArray.size(); ++i)
        if (scene->itemCtrl->getItemNoFromIconNo(int(i)) != itemNo(tobibakoItem(daishaReleasePassNoArray[i]))) return false;
    return true;
}

// Only a tier taken from a stack outside the cart can complete the release order.
void PomlaStage25::onTierTaken(int stackNo) {
    if ((stackNo == 1 || stackNo == 3) && !daishaReleaseFlg && isDaishaRelease()) {
        playSE("SE_Clear");
        daisha_mc->gotoAndPlay(2);
        daishaReleaseFlg = true;
    }
}

void PomlaStage25::decideRun(int bottomTier) {
    const bool set = fumidaiStat == FUMIDAI_STAT_SET;
    if (set && bottomTier == TOBIBAKO_BOX_MAX) {
        toClear(0);
        sh_clear_mc->gotoAndPlay(2);
    } else if (set) {
        toGameOver(2);
        sh_bad2_mc->gotoAndPlay(2);
    } else if (bottomTier == TOBIBAKO_BOX_MIN) {
        toGameOver(0);
        sh_bad3_mc->gotoAndPlay(2);
    } else {
        toGameOver(1);
        sh_bad1_mc->gotoAndPlay(2);
    }
}

// ---- Call-backs of the clips

void PomlaStage25::call_endShClear() { door_mc->gotoAndPlay(2); }

void PomlaStage25::call_endShClear2() {
    clear();
    playSE("SE_Jan");
}

void PomlaStage25::call_endShBad3() { door_mc->gotoAndPlay(2); }

// The teacher who comes in is the one of the ending decided.
void PomlaStage25::call_endOpenDoor() {
    if (isToClear()) sensei_clear_mc->gotoAndPlay(2);
    else sensei_bad_mc->gotoAndPlay(2);
}

void PomlaStage25::call_endSenseiClear() { sh_clear_mc->play(); }

void PomlaStage25::call_endSenseiBad() {
    gameover();
    sh_bad3_mc->setVisible(false);
    showPlay(sh_obie_mc);
}
