#include "pomlastage/PomlaStage25.h"

#include <stdexcept>

#include "clips/stage25/TobibakoUnit.h"
#include "play/GameScene.h"
#include "play/ItemCtrl.h"
#include "system/MyClickManager.h"

namespace {
const RegisterStage<PomlaStage25> registration(PomlaStage25::CLASS_NAME);

constexpr int STACK_NUM = 3;
}  // namespace

PomlaStage25::PomlaStage25(Main* main, GameScene* scene) : PomlaStageBase(CLASS_NAME, main, scene, 3, 1) {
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
    sh_mc = need(*this, "sh_mc");
    start_btn = need(*this, "start_btn");
    tobibakoUnit_mc = needStack(*this, "tobibakoUnit_mc");
    daisha_mc = need(*this, "daisha_mc");
    tobibakoUnit2_mc = needStack(*daisha_mc, "tobibakoUnit2_mc");
    tobibakoUnit3_mc = needStack(*this, "tobibakoUnit3_mc");
    tana_mc = need(*this, "tana_mc");
    soukoDoor_right_mc = need(*this, "soukoDoor_right_mc");
    soukoDoor_left_mc = need(*this, "soukoDoor_left_mc");
    fumidai_souko_mc = need(*this, "fumidai_souko_mc");
    fumidai_mc = need(*this, "fumidai_mc");
    souko_area = need(*this, "souko_area");
    fumidai_area = need(*this, "fumidai_area");
    door_mc = need(*this, "door_mc");
    sensei_clear_mc = need(*this, "sensei_clear_mc");
    sensei_bad_mc = need(*this, "sensei_bad_mc");
    sh_clear_mc = need(*this, "sh_clear_mc");
    sh_bad3_mc = need(*this, "sh_bad3_mc");
    sh_bad1_mc = need(*this, "sh_bad1_mc");
    sh_bad2_mc = need(*this, "sh_bad2_mc");
    sh_obie_mc = need(*this, "sh_obie_mc");
    display_area = need(*this, "display_area");
    needItem("FUMIDAI");
    for (int n = TOBIBAKO_BOX_MIN; n <= TOBIBAKO_BOX_MAX; ++n) needItem(tobibakoItem(n));
    // Bad ending 0 (the lone tier) reports card 0, bad ending 2 (the springboard under a low box)
    // card 1, the clear card 2; bad ending 1 (the trip) none.
    setDecisionCards({{0}, {}, {1}}, {{2}});
}

TobibakoUnit* PomlaStage25::needStack(const rt::DisplayObjectContainer& parent, const std::string& name) const {
    auto* unit = dynamic_cast<TobibakoUnit*>(need(parent, name));
    if (!unit) throw std::runtime_error(className() + ": \"" + name + "\" is no box stack");
    return unit;
}

TobibakoUnit* PomlaStage25::stackOf(int stackNo) const {
    switch (stackNo) {
        case 1: return tobibakoUnit_mc;
        case 2: return tobibakoUnit2_mc;
        case 3: return tobibakoUnit3_mc;
        default: return nullptr;
    }
}

// ---- Start and the stage loop

void PomlaStage25::_start() {
    scene->setItemCtrl();
    addTap(*soukoDoor_right_mc, [this](rt::MouseEvent&) { _soukoDoor_right_mc(); });
    addTap(*soukoDoor_left_mc, [this](rt::MouseEvent&) { _soukoDoor_left_mc(); });
    addTap(*fumidai_souko_mc, [this](rt::MouseEvent&) { _fumidai_souko_mc(); });
    addTap(*fumidai_mc, [this](rt::MouseEvent&) { _fumidai_mc(); });
    addButton(*start_btn, [this](rt::MouseEvent&) { _start_btn(); });
    // Every tier of every stack shares one handler, tagged with its stack and its tier number.
    for (int n = TOBIBAKO_BOX_MIN; n <= TOBIBAKO_BOX_MAX; ++n) {
        for (int k = 1; k <= STACK_NUM; ++k) {
            rt::MovieClip* tier = need(*stackOf(k), "box" + std::to_string(n));
            addTap(*tier, [this](rt::MouseEvent& e) { _tobibakoBox(e); });
            if (myClickManager) {
                myClickManager->setKey(*tier, k);
                myClickManager->setKeySUB(*tier, n);
            }
        }
    }
    setSoukoDoorRightStat(SOUKO_DOOR_RIGHT_CLOSED);
    setSoukoDoorLeftStat(SOUKO_DOOR_LEFT_CLOSED);
    setFumidaiStat(FUMIDAI_STAT_SOUKO);
    scene->lockStageMove();
    tobibakoUnit_mc->_init(1, 4);
    tobibakoUnit2_mc->_init(5, 8);
    tobibakoUnit3_mc->_init(5, 8);
}

void PomlaStage25::play_loop(rt::Event&) {
    if (isEnded()) return;
    stageStartStep();
}

void PomlaStage25::moveStage(int page) { scene->moveStage(page); }

// ---- Drops

bool PomlaStage25::useItem(int itemNo, int x, int y) {
    auto p = dropPrologue(x, y);
    if (!p) return false;
    if (itemNo == this->itemNo("FUMIDAI")) return useFumidai(*p);
    for (int n = TOBIBAKO_BOX_MIN; n <= TOBIBAKO_BOX_MAX; ++n)
        if (itemNo == this->itemNo(tobibakoItem(n))) return useTobibako(n, *p);
    return false;
}

bool PomlaStage25::useFumidai(const rt::Point& p) {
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

// The first stack the point is on decides, whether it takes the tier or not. Stack 2 is tested
// in the cart's space, hidden or not.
bool PomlaStage25::useTobibako(int n, const rt::Point& p) {
    const rt::Point onCart{p.x - daisha_mc->x(), p.y - daisha_mc->y()};
    bool added = false;
    if (hits(*tobibakoUnit_mc, p)) added = tobibakoUnit_mc->addBox(n);
    else if (hits(*tobibakoUnit2_mc, onCart)) added = tobibakoUnit2_mc->addBox(n);
    else if (hits(*tobibakoUnit3_mc, p)) added = addToStack3(n);
    if (!added) return false;
    checkStartBtn();
    return true;
}

bool PomlaStage25::addToStack3(int n) {
    if (tobibakoUnit3_mc->getBoxNum() >= TOBIBAKO_BOX_MAX - 1) {
        playSE("SE_Buyo");
        tana_mc->gotoAndPlay(2);
        return false;
    }
    return tobibakoUnit3_mc->addBox(n);
}

// ---- Setters

void PomlaStage25::setSoukoDoorRightStat(int s) {
    switch (s) {
        case SOUKO_DOOR_RIGHT_CLOSED: soukoDoor_right_mc->gotoAndStop("FRAME_CLOSED"); break;
        case SOUKO_DOOR_RIGHT_OPENING: soukoDoor_right_mc->gotoAndPlay("FRAME_OPENING"); break;
        case SOUKO_DOOR_RIGHT_OPENED: soukoDoor_right_mc->gotoAndStop("FRAME_OPENED"); break;
        case SOUKO_DOOR_RIGHT_CLOSING: soukoDoor_right_mc->gotoAndPlay("FRAME_CLOSING"); break;
        default: break;
    }
    soukoDoorRightStat = s;
}

void PomlaStage25::setSoukoDoorLeftStat(int s) {
    switch (s) {
        case SOUKO_DOOR_LEFT_CLOSED: soukoDoor_left_mc->gotoAndStop("FRAME_CLOSED"); break;
        case SOUKO_DOOR_LEFT_OPENING: soukoDoor_left_mc->gotoAndPlay("FRAME_OPENING"); break;
        case SOUKO_DOOR_LEFT_OPENED: soukoDoor_left_mc->gotoAndStop("FRAME_OPENED"); break;
        case SOUKO_DOOR_LEFT_CLOSING: soukoDoor_left_mc->gotoAndPlay("FRAME_CLOSING"); break;
        default: break;
    }
    soukoDoorLeftStat = s;
}

void PomlaStage25::setFumidaiStat(int s) {
    hideClips({fumidai_souko_mc, fumidai_mc});
    if (s == FUMIDAI_STAT_SOUKO) fumidai_souko_mc->setVisible(true);
    else if (s == FUMIDAI_STAT_SET) fumidai_mc->setVisible(true);
    fumidaiStat = s;
}

void PomlaStage25::checkStartBtn() {
    start_btn->setVisible(false);
    if (!startBtnTapFlg && tobibakoUnit_mc->getTopBoxNo() == TOBIBAKO_BOX_MIN) start_btn->setVisible(true);
}

bool PomlaStage25::isDaishaRelease() const {
    for (std::size_t i = 0; i < daishaReleasePassNoArray.size(); ++i)
        if (scene->itemCtrl->getItemNoFromIconNo(int(i)) != itemNo(tobibakoItem(daishaReleasePassNoArray[i]))) return false;
    return true;
}

// ---- Call-backs of the clips

void PomlaStage25::call_openedSoukoDoorRight() { setSoukoDoorRightStat(SOUKO_DOOR_RIGHT_OPENED); }
void PomlaStage25::call_closedSoukoDoorRight() { setSoukoDoorRightStat(SOUKO_DOOR_RIGHT_CLOSED); }
void PomlaStage25::call_openedSoukoDoorLeft() { setSoukoDoorLeftStat(SOUKO_DOOR_LEFT_OPENED); }
void PomlaStage25::call_closedSoukoDoorLeft() { setSoukoDoorLeftStat(SOUKO_DOOR_LEFT_CLOSED); }

void PomlaStage25::call_endShClear() { door_mc->gotoAndPlay(2); }

void PomlaStage25::call_endShClear2() {
    clear();
    playSE("SE_Jan");
}

void PomlaStage25::call_endShBad1() { gameover(); }
void PomlaStage25::call_endShBad2() { gameover(); }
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

// ---- Taps

void PomlaStage25::_soukoDoor_right_mc() {
    if (soukoDoorRightStat == SOUKO_DOOR_RIGHT_CLOSED) setSoukoDoorRightStat(SOUKO_DOOR_RIGHT_OPENING);
    else if (soukoDoorRightStat == SOUKO_DOOR_RIGHT_OPENED) setSoukoDoorRightStat(SOUKO_DOOR_RIGHT_CLOSING);
    else return;
    playSE("SE_SlideDoor");
}

void PomlaStage25::_soukoDoor_left_mc() {
    if (soukoDoorLeftStat == SOUKO_DOOR_LEFT_CLOSED) setSoukoDoorLeftStat(SOUKO_DOOR_LEFT_OPENING);
    else if (soukoDoorLeftStat == SOUKO_DOOR_LEFT_OPENED) setSoukoDoorLeftStat(SOUKO_DOOR_LEFT_CLOSING);
    else return;
    playSE("SE_SlideDoor");
}

void PomlaStage25::_fumidai_souko_mc() { takeFumidai(FUMIDAI_STAT_SOUKO); }
void PomlaStage25::_fumidai_mc() { takeFumidai(FUMIDAI_STAT_SET); }

// Whether the storeroom's door is open is not asked here: the closed door lies over the
// springboard and takes the press itself.
void PomlaStage25::takeFumidai(int from) {
    if (fumidaiHaveFlg || fumidaiStat != from) return;
    if (!scene->registGetItem(itemNo("FUMIDAI"))) return;
    fumidaiHaveFlg = true;
    setFumidaiStat(FUMIDAI_STAT_NONE);
}

void PomlaStage25::_tobibakoBox(rt::MouseEvent& e) {
    const int k = myClickManager->getKey(e);
    const int n = myClickManager->getKeySUB(e);
    TobibakoUnit* stack = stackOf(k);
    if (stack && n == stack->getTopBoxNo() && scene->registGetItem(itemNo(tobibakoItem(n)))) {
        stack->reduceBox(n);
        if ((k == 1 || k == 3) && !daishaReleaseFlg && isDaishaRelease()) {
            playSE("SE_Clear");
            daisha_mc->gotoAndPlay(2);
            daishaReleaseFlg = true;
        }
    }
    checkStartBtn();
}

void PomlaStage25::_start_btn() {
    if (startBtnTapFlg || tobibakoUnit_mc->getTopBoxNo() != TOBIBAKO_BOX_MIN) return;
    playSE("SE_Whistle");
    startBtnTapFlg = true;
    start_btn->setVisible(false);
    const int b = tobibakoUnit_mc->getBottomBoxNo();
    const bool set = fumidaiStat == FUMIDAI_STAT_SET;
    if (set && b == TOBIBAKO_BOX_MAX) {
        toClear(0);
        sh_clear_mc->gotoAndPlay(2);
    } else if (set) {
        toGameOver(2);
        sh_bad2_mc->gotoAndPlay(2);
    } else if (b == TOBIBAKO_BOX_MIN) {
        toGameOver(0);
        sh_bad3_mc->gotoAndPlay(2);
    } else {
        toGameOver(1);
        sh_bad1_mc->gotoAndPlay(2);
    }
    sh_mc->setVisible(false);
    scene->itemCtrl->_close();
}
