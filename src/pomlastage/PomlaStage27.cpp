#include "pomlastage/PomlaStage27.h"

#include <stdexcept>

#include "clips/stage25/TobibakoUnit.h"
#include "play/GameScene.h"
#include "play/ItemCtrl.h"
#include "system/MyClickManager.h"

namespace {
const RegisterStage<PomlaStage27> registration(PomlaStage27::CLASS_NAME);

// The only stack's tag: the tiers are tagged as stack 1 was in the gym of stage 25.
constexpr int STACK_1 = 1;
constexpr int LAST_TIER = 4;
}  // namespace

PomlaStage27::PomlaStage27(Main* main, GameScene* scene) : PomlaStageBase(CLASS_NAME, main, scene, 2, 1) {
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
    sh_mc = need(*this, "sh_mc");
    start_btn = need(*this, "start_btn");
    tobibakoUnit_mc = dynamic_cast<TobibakoUnit*>(need(*this, "tobibakoUnit_mc"));
    if (!tobibakoUnit_mc) throw std::runtime_error(className() + ": \"tobibakoUnit_mc\" is no box stack");
    soukoDoor_right_mc = need(*this, "soukoDoor_right_mc");
    soukoDoor_left_mc = need(*this, "soukoDoor_left_mc");
    fumidai_souko_mc = need(*this, "fumidai_souko_mc");
    fumidai_mc = need(*this, "fumidai_mc");
    souko_area = need(*this, "souko_area");
    fumidai_area = need(*this, "fumidai_area");
    sh_clear_mc = need(*this, "sh_clear_mc");
    sh_bad1_mc = need(*this, "sh_bad1_mc");
    sh_bad2_mc = need(*this, "sh_bad2_mc");
    sh_bad3_mc = need(*this, "sh_bad3_mc");
    display_area = need(*this, "display_area");
    needItem("FUMIDAI");
    for (int n = TOBIBAKO_BOX_MIN; n <= TOBIBAKO_BOX_MAX; ++n) needItem(tobibakoItem(n));
    // Bad ending 0 (the trip) reports card 0, bad ending 1 (the springboard) card 2, the clear card 1.
    setDecisionCards({{0}, {2}}, {{1}});
}

// ---- Start and the stage loop

void PomlaStage27::_start() {
    scene->setItemCtrl();
    addTap(*soukoDoor_right_mc, [this](rt::MouseEvent&) { _soukoDoor_right_mc(); });
    addTap(*soukoDoor_left_mc, [this](rt::MouseEvent&) { _soukoDoor_left_mc(); });
    addTap(*fumidai_souko_mc, [this](rt::MouseEvent&) { _fumidai_souko_mc(); });
    addTap(*fumidai_mc, [this](rt::MouseEvent&) { _fumidai_mc(); });
    addButton(*start_btn, [this](rt::MouseEvent&) { _start_btn(); });
    for (int n = TOBIBAKO_BOX_MIN; n <= TOBIBAKO_BOX_MAX; ++n) {
        rt::MovieClip* tier = need(*tobibakoUnit_mc, "box" + std::to_string(n));
        addTap(*tier, [this](rt::MouseEvent& e) { _tobibakoBox(e); });
        if (myClickManager) {
            myClickManager->setKey(*tier, STACK_1);
            myClickManager->setKeySUB(*tier, n);
        }
    }
    setSoukoDoorRightStat(SOUKO_DOOR_RIGHT_CLOSED);
    setSoukoDoorLeftStat(SOUKO_DOOR_LEFT_CLOSED);
    setFumidaiStat(FUMIDAI_STAT_SOUKO);
    scene->lockStageMove();
    tobibakoUnit_mc->_init(1, LAST_TIER);
}

void PomlaStage27::play_loop(rt::Event&) {
    if (isEnded()) return;
    stageStartStep();
}

void PomlaStage27::moveStage(int page) { scene->moveStage(page); }

// ---- Drops

bool PomlaStage27::useItem(int itemNo, int x, int y) {
    auto p = dropPrologue(x, y);
    if (!p) return false;
    if (itemNo == this->itemNo("FUMIDAI")) return useFumidai(*p);
    for (int n = TOBIBAKO_BOX_MIN; n <= TOBIBAKO_BOX_MAX; ++n)
        if (itemNo == this->itemNo(tobibakoItem(n))) return useTobibako(n, *p);
    return false;
}

bool PomlaStage27::useFumidai(const rt::Point& p) {
    const bool doorOpen = soukoDoorRightStat == SOUKO_DOOR_RIGHT_OPENED || soukoDoorRightStat == SOUKO_DOOR_RIGHT_OPENING;
    if (hits(*souko_area, p) && doorOpen) {
        setFumidaiStat(FUMIDAI_STAT_SOUKO);
    } else if (hits(*fumidai_area, p)) {
        setFumidaiStat(FUMIDAI_STAT_SET);
    } else {
        return false;
    }
    fumidaiHaveFlg = false;
    return true;
}

bool PomlaStage27::useTobibako(int n, const rt::Point& p) {
    if (!hits(*tobibakoUnit_mc, p) || !tobibakoUnit_mc->addBox(n)) return false;
    checkStartBtn();
    return true;
}

// ---- Setters

void PomlaStage27::setSoukoDoorRightStat(int s) {
    switch (s) {
        case SOUKO_DOOR_RIGHT_CLOSED: soukoDoor_right_mc->gotoAndStop("FRAME_CLOSED"); break;
        case SOUKO_DOOR_RIGHT_OPENING: soukoDoor_right_mc->gotoAndPlay("FRAME_OPENING"); break;
        case SOUKO_DOOR_RIGHT_OPENED: soukoDoor_right_mc->gotoAndStop("FRAME_OPENED"); break;
        case SOUKO_DOOR_RIGHT_CLOSING: soukoDoor_right_mc->gotoAndPlay("FRAME_CLOSING"); break;
        default: break;
    }
    soukoDoorRightStat = s;
}

void PomlaStage27::setSoukoDoorLeftStat(int s) {
    switch (s) {
        case SOUKO_DOOR_LEFT_CLOSED: soukoDoor_left_mc->gotoAndStop("FRAME_CLOSED"); break;
        case SOUKO_DOOR_LEFT_OPENING: soukoDoor_left_mc->gotoAndPlay("FRAME_OPENING"); break;
        case SOUKO_DOOR_LEFT_OPENED: soukoDoor_left_mc->gotoAndStop("FRAME_OPENED"); break;
        case SOUKO_DOOR_LEFT_CLOSING: soukoDoor_left_mc->gotoAndPlay("FRAME_CLOSING"); break;
        default: break;
    }
    soukoDoorLeftStat = s;
}

void PomlaStage27::setFumidaiStat(int s) {
    hideClips({fumidai_souko_mc, fumidai_mc});
    if (s == FUMIDAI_STAT_SOUKO) fumidai_souko_mc->setVisible(true);
    else if (s == FUMIDAI_STAT_SET) fumidai_mc->setVisible(true);
    fumidaiStat = s;
}

void PomlaStage27::checkStartBtn() {
    start_btn->setVisible(false);
    if (!startBtnTapFlg && tobibakoUnit_mc->getTopBoxNo() == TOBIBAKO_BOX_MIN) start_btn->setVisible(true);
}

// ---- Call-backs of the clips

void PomlaStage27::call_openedSoukoDoorRight() { setSoukoDoorRightStat(SOUKO_DOOR_RIGHT_OPENED); }
void PomlaStage27::call_closedSoukoDoorRight() { setSoukoDoorRightStat(SOUKO_DOOR_RIGHT_CLOSED); }
void PomlaStage27::call_openedSoukoDoorLeft() { setSoukoDoorLeftStat(SOUKO_DOOR_LEFT_OPENED); }
void PomlaStage27::call_closedSoukoDoorLeft() { setSoukoDoorLeftStat(SOUKO_DOOR_LEFT_CLOSED); }

void PomlaStage27::call_endShClear() {
    clear();
    playSE("SE_Jan");
}

void PomlaStage27::call_endShBad1() { gameover(); }
void PomlaStage27::call_endShBad2() { gameover(); }

// ---- Taps

void PomlaStage27::_soukoDoor_right_mc() {
    if (soukoDoorRightStat == SOUKO_DOOR_RIGHT_CLOSED) setSoukoDoorRightStat(SOUKO_DOOR_RIGHT_OPENING);
    else if (soukoDoorRightStat == SOUKO_DOOR_RIGHT_OPENED) setSoukoDoorRightStat(SOUKO_DOOR_RIGHT_CLOSING);
    else return;
    playSE("SE_SlideDoor");
}

void PomlaStage27::_soukoDoor_left_mc() {
    if (soukoDoorLeftStat == SOUKO_DOOR_LEFT_CLOSED) setSoukoDoorLeftStat(SOUKO_DOOR_LEFT_OPENING);
    else if (soukoDoorLeftStat == SOUKO_DOOR_LEFT_OPENED) setSoukoDoorLeftStat(SOUKO_DOOR_LEFT_CLOSING);
    else return;
    playSE("SE_SlideDoor");
}

void PomlaStage27::_fumidai_souko_mc() { takeFumidai(FUMIDAI_STAT_SOUKO); }
void PomlaStage27::_fumidai_mc() { takeFumidai(FUMIDAI_STAT_SET); }

// As in stage 25, the closed right door lies over the springboard and takes the press itself.
void PomlaStage27::takeFumidai(int from) {
    if (fumidaiHaveFlg || fumidaiStat != from) return;
    if (!scene->registGetItem(itemNo("FUMIDAI"))) return;
    fumidaiHaveFlg = true;
    setFumidaiStat(FUMIDAI_STAT_NONE);
}

void PomlaStage27::_tobibakoBox(rt::MouseEvent& e) {
    const int k = myClickManager->getKey(e);
    const int n = myClickManager->getKeySUB(e);
    if (k == STACK_1 && n == tobibakoUnit_mc->getTopBoxNo() && scene->registGetItem(itemNo(tobibakoItem(n))))
        tobibakoUnit_mc->reduceBox(n);
    checkStartBtn();
}

void PomlaStage27::_start_btn() {
    if (startBtnTapFlg || tobibakoUnit_mc->getTopBoxNo() != TOBIBAKO_BOX_MIN) return;
    playSE("SE_Whistle");
    startBtnTapFlg = true;
    start_btn->setVisible(false);
    const int b = tobibakoUnit_mc->getBottomBoxNo();
    if (fumidaiStat == FUMIDAI_STAT_SET) {
        toGameOver(1);
        sh_bad2_mc->gotoAndPlay(2);
    } else if (b == TOBIBAKO_BOX_MIN) {
        toClear(0);
        sh_clear_mc->gotoAndPlay(2);
    } else {
        toGameOver(0);
        sh_bad1_mc->gotoAndPlay(2);
    }
    sh_mc->setVisible(false);
    scene->itemCtrl->_close();
}
