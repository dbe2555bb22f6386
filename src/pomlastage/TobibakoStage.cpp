/*
 * Runs the gym shared by the vaulting-box stages. The constructor resolves the clips and _start()
 * wires the taps and sets the opening state. Doors and springboard keep a state number beside
 * their clips, and the setters change both together. A tap moves a tier or the springboard into
 * the item panel, useItem() handles its drop back, and tier moves refresh the start button. The
 * start tap then hands the choice of ending to the derived stage through decideRun().
 */
#include "pomlastage/TobibakoStage.h"

#include "clips/stage25/TobibakoUnit.h"
#include "play/GameScene.h"
#include "play/ItemCtrl.h"
#include "system/MyClickManager.h"

namespace {
// Stack 1 starts as the box of four in every gym.
constexpr int STACK_1 = 1;
constexpr int STACK_1_LAST_TIER = 4;
}  // namespace

TobibakoStage::TobibakoStage(const std::string& className, Main* main, GameScene* scene, int gameoverNum,
                             int clearNum)
    : PomlaStageBase(className, main, scene, gameoverNum, clearNum) {
    sh_mc = need(*this, "sh_mc");
    start_btn = need(*this, "start_btn");
    tobibakoUnit_mc = needStack(*this, "tobibakoUnit_mc");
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
    // These names, FUMIDAI and TOBIBAKO1 to TOBIBAKO8, are the ones the drop and tap code later
    // turns into item numbers.
    needItem("FUMIDAI");
    for (int n = TOBIBAKO_BOX_MIN; n <= TOBIBAKO_BOX_MAX; ++n) needItem(tobibakoItem(n));
}

TobibakoUnit* TobibakoStage::needStack(const rt::DisplayObjectContainer& parent, const std::string& name) const {
    auto* unit = needAs<TobibakoUnit>(parent, name, std::string("a box stack (") + TobibakoUnit::CLASS_NAME + ")");
    // Its tiers, here rather than at the unit's first _init, so that a stack short of one
    // refuses the stage's build.
    needGroup(*unit, "box", TobibakoUnit::BOX_MIN, TobibakoUnit::BOX_MAX - TobibakoUnit::BOX_MIN + 1);
    return unit;
}

// An override that adds stacks must still answer 1 with this one: _start() counts up from 1 and
// stops at the first nullptr.
TobibakoUnit* TobibakoStage::stackOf(int stackNo) const { return stackNo == STACK_1 ? tobibakoUnit_mc : nullptr; }

// ---- Start and the stage loop

void TobibakoStage::_start() {
    scene->setItemCtrl();
    addTap(*soukoDoor_right_mc, [this](rt::MouseEvent&) { _soukoDoor_right_mc(); });
    addTap(*soukoDoor_left_mc, [this](rt::MouseEvent&) { _soukoDoor_left_mc(); });
    addTap(*fumidai_souko_mc, [this](rt::MouseEvent&) { _fumidai_souko_mc(); });
    addTap(*fumidai_mc, [this](rt::MouseEvent&) { _fumidai_mc(); });
    addButton(*start_btn, [this](rt::MouseEvent&) { _start_btn(); });
    // Every tier of every stack shares one handler, tagged with its stack and its tier number.
    for (int n = TOBIBAKO_BOX_MIN; n <= TOBIBAKO_BOX_MAX; ++n) {
        // stackOf() is virtual, so a derived stage's further stacks get their taps here too.
        for (int k = STACK_1; TobibakoUnit* stack = stackOf(k); ++k) {
            rt::MovieClip* tier = need(*stack, "box" + std::to_string(n));
            addTap(*tier, [this](rt::MouseEvent& e) { _tobibakoBox(e); });
            if (myClickManager) {
                // The handler reads both numbers back from the event: tier 3 of stack 1 carries
                // key 1 and sub key 3.
                myClickManager->setKey(*tier, k);
                myClickManager->setKeySUB(*tier, n);
            }
        }
    }
    // Going through the setters puts the clips on the frames that match the state fields.
    setSoukoDoorRightStat(SOUKO_DOOR_RIGHT_CLOSED);
    setSoukoDoorLeftStat(SOUKO_DOOR_LEFT_CLOSED);
    setFumidaiStat(FUMIDAI_STAT_SOUKO);
    scene->lockStageMove();
    tobibakoUnit_mc->_init(TOBIBAKO_BOX_MIN, STACK_1_LAST_TIER);
}

void TobibakoStage::play_loop(rt::Event&) {
    if (isEnded()) return;
    stageStartStep();
}

void TobibakoStage::moveStage(int page) { scene->moveStage(page); }

// ---- Drops

bool TobibakoStage::useItem(int itemNo, int x, int y) {
    auto p = dropPrologue(x, y);
    if (!p) return false;
    if (itemNo == this->itemNo("FUMIDAI")) return useFumidai(*p);
    for (int n = TOBIBAKO_BOX_MIN; n <= TOBIBAKO_BOX_MAX; ++n)
        if (itemNo == this->itemNo(tobibakoItem(n))) return useTobibako(n, *p);
    return false;
}

bool TobibakoStage::useFumidai(const rt::Point& p) {
    // Opening already counts as open, closing does not. The left door has no say in where the
    // springboard may go.
    const bool doorOpen = soukoDoorRightStat == SOUKO_DOOR_RIGHT_OPENED || soukoDoorRightStat == SOUKO_DOOR_RIGHT_OPENING;
    if (hits(*souko_area, p) && doorOpen) {
        setFumidaiStat(FUMIDAI_STAT_SOUKO);
    } else if (hits(*fumidai_area, p)) {
        setFumidaiStat(FUMIDAI_STAT_SET);
    } else {
        return false;
    }
    // Reached after an accepted drop only. A refused one leaves the flag set, so the springboard
    // still counts as held.
    fumidaiHaveFlg = false;
    return true;
}

bool TobibakoStage::useTobibako(int n, const rt::Point& p) {
    // A refused tier leaves the stacks as they were, so the button needs no new look; an accepted
    // one may have put tier 1 on top.
    if (!addTier(n, p)) return false;
    checkStartBtn();
    return true;
}

// The hit test comes first, so a drop beside the stack does not reach addBox(), whose answer then
// decides.
bool TobibakoStage::addTier(int n, const rt::Point& p) { return hits(*tobibakoUnit_mc, p) && tobibakoUnit_mc->addBox(n); }

// ---- Setters

void TobibakoStage::setSoukoDoorRightStat(int s) {
    switch (s) {
        case SOUKO_DOOR_RIGHT_CLOSED: soukoDoor_right_mc->gotoAndStop("FRAME_CLOSED"); break;
        case SOUKO_DOOR_RIGHT_OPENING: soukoDoor_right_mc->gotoAndPlay("FRAME_OPENING"); break;
        case SOUKO_DOOR_RIGHT_OPENED: soukoDoor_right_mc->gotoAndStop("FRAME_OPENED"); break;
        case SOUKO_DOOR_RIGHT_CLOSING: soukoDoor_right_mc->gotoAndPlay("FRAME_CLOSING"); break;
        default: break;
    }
    soukoDoorRightStat = s;
}

void TobibakoStage::setSoukoDoorLeftStat(int s) {
    switch (s) {
        case SOUKO_DOOR_LEFT_CLOSED: soukoDoor_left_mc->gotoAndStop("FRAME_CLOSED"); break;
        case SOUKO_DOOR_LEFT_OPENING: soukoDoor_left_mc->gotoAndPlay("FRAME_OPENING"); break;
        case SOUKO_DOOR_LEFT_OPENED: soukoDoor_left_mc->gotoAndStop("FRAME_OPENED"); break;
        case SOUKO_DOOR_LEFT_CLOSING: soukoDoor_left_mc->gotoAndPlay("FRAME_CLOSING"); break;
        default: break;
    }
    soukoDoorLeftStat = s;
}

void TobibakoStage::setFumidaiStat(int s) {
    // Both clips are hidden first so that at most one shows; FUMIDAI_STAT_NONE shows neither, as
    // the springboard is then in the item panel.
    hideClips({fumidai_souko_mc, fumidai_mc});
    if (s == FUMIDAI_STAT_SOUKO) fumidai_souko_mc->setVisible(true);
    else if (s == FUMIDAI_STAT_SET) fumidai_mc->setVisible(true);
    fumidaiStat = s;
}

// Works the button out afresh from stack 1. With tiers 1 to 4 stacked the top is 1 and it shows;
// with tier 1 taken it stays hidden. After the start tap the flag keeps it hidden for good.
void TobibakoStage::checkStartBtn() {
    start_btn->setVisible(false);
    if (!startBtnTapFlg && tobibakoUnit_mc->getTopBoxNo() == TOBIBAKO_BOX_MIN) start_btn->setVisible(true);
}

// ---- Call-backs of the clips

void TobibakoStage::call_openedSoukoDoorRight() { setSoukoDoorRightStat(SOUKO_DOOR_RIGHT_OPENED); }
void TobibakoStage::call_closedSoukoDoorRight() { setSoukoDoorRightStat(SOUKO_DOOR_RIGHT_CLOSED); }
void TobibakoStage::call_openedSoukoDoorLeft() { setSoukoDoorLeftStat(SOUKO_DOOR_LEFT_OPENED); }
void TobibakoStage::call_closedSoukoDoorLeft() { setSoukoDoorLeftStat(SOUKO_DOOR_LEFT_CLOSED); }

void TobibakoStage::call_endShBad1() { gameover(); }
void TobibakoStage::call_endShBad2() { gameover(); }

// ---- Taps

void TobibakoStage::_soukoDoor_right_mc() {
    if (soukoDoorRightStat == SOUKO_DOOR_RIGHT_CLOSED) setSoukoDoorRightStat(SOUKO_DOOR_RIGHT_OPENING);
    else if (soukoDoorRightStat == SOUKO_DOOR_RIGHT_OPENED) setSoukoDoorRightStat(SOUKO_DOOR_RIGHT_CLOSING);
    else return;
    playSE("SE_SlideDoor");
}

void TobibakoStage::_soukoDoor_left_mc() {
    if (soukoDoorLeftStat == SOUKO_DOOR_LEFT_CLOSED) setSoukoDoorLeftStat(SOUKO_DOOR_LEFT_OPENING);
    else if (soukoDoorLeftStat == SOUKO_DOOR_LEFT_OPENED) setSoukoDoorLeftStat(SOUKO_DOOR_LEFT_CLOSING);
    else return;
    playSE("SE_SlideDoor");
}

void TobibakoStage::_fumidai_souko_mc() { takeFumidai(FUMIDAI_STAT_SOUKO); }
void TobibakoStage::_fumidai_mc() { takeFumidai(FUMIDAI_STAT_SET); }

// Whether the storeroom's door is open is not asked here: the closed right door lies over the
// springboard and takes the press itself.
void TobibakoStage::takeFumidai(int from) {
    // Each springboard clip passes the state it stands for, so a tap counts only if the
    // springboard is really there and not already held.
    if (fumidaiHaveFlg || fumidaiStat != from) return;
    // Registering comes before any state change: if the panel does not take the item, the
    // springboard stays where it is.
    if (!scene->registGetItem(itemNo("FUMIDAI"))) return;
    fumidaiHaveFlg = true;
    setFumidaiStat(FUMIDAI_STAT_NONE);
}

void TobibakoStage::_tobibakoBox(rt::MouseEvent& e) {
    const int k = myClickManager->getKey(e);
    const int n = myClickManager->getKeySUB(e);
    TobibakoUnit* stack = stackOf(k);
    // Only the top tier can be taken. Registering is the last condition, so a tap on a lower tier
    // adds nothing to the panel, and the stack shrinks only after the item is accepted.
    if (stack && n == stack->getTopBoxNo() && scene->registGetItem(itemNo(tobibakoItem(n)))) {
        stack->reduceBox(n);
        onTierTaken(k);
    }
    checkStartBtn();
}

void TobibakoStage::_start_btn() {
    // The tap is tested against the stack itself, not just the button's visibility. The flag set
    // below lets the run be decided once.
    if (startBtnTapFlg || tobibakoUnit_mc->getTopBoxNo() != TOBIBAKO_BOX_MIN) return;
    playSE("SE_Whistle");
    startBtnTapFlg = true;
    start_btn->setVisible(false);
    // Tier 1 is on top here, so the bottom number alone describes the stack: the untouched box of
    // four passes 4.
    decideRun(tobibakoUnit_mc->getBottomBoxNo());
    sh_mc->setVisible(false);
    scene->itemCtrl->_close();
}
