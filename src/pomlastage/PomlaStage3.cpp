/*
 * Runs a puzzle set in a lift that serves floors 0 to 3. Button presses mark floors in
 * elevatorFloorYoyakuFlg, and play_loop advances the car's state machine by one step a frame:
 * closed, moving, opening, opened, closing. The search button, shown while the doors stand open,
 * leads to an ending or a harmless look, depending on the floor, on where the ladies are and on
 * where the single flag lies. Laying the flag on floor 2 draws the ladies from floor 0 up through
 * the car. Clip scripts call back to finish searches and ride stages, and elevatorStopFlg freezes
 * the car during a search.
 */
#include "pomlastage/PomlaStage3.h"

#include <cmath>
#include <stdexcept>

#include "play/GameScene.h"
#include "lib/SoundMaster.h"
#include "system/MyClickManager.h"

namespace {
const RegisterStage<PomlaStage3> registration(PomlaStage3::CLASS_NAME);

constexpr const char* ITEM_BARGEN_FLAG = "BARGEN_FLAG";
}  // namespace

PomlaStage3::PomlaStage3(Main* main, GameScene* scene) : PomlaStageBase(CLASS_NAME, main, scene, 3, 1) {
    // What its clips' frame scripts call (assets/library/stage3.json); bound first, so that a
    // clip set going below already finds its host.
    hostScripts(this, {
        {"setShStat", &PomlaStage3::setShStat},
        {"call_endShHit", &PomlaStage3::call_endShHit},
        {"sagasuEnd", &PomlaStage3::sagasuEnd},
        {"saikai", &PomlaStage3::saikai},
        {"startGameover0", &PomlaStage3::startGameover0},
        {"call_ObasanEndEnter", &PomlaStage3::call_ObasanEndEnter},
        {"call_ObasanEndExit", &PomlaStage3::call_ObasanEndExit},
    });
    setDecisionCards({{0}, {1}, {2}}, {{3}});
    // Must precede the lines below, which read room_mc and repaint the buttons and floors through
    // the bound pointers. The room's position, cut to whole pixels, becomes the rest position
    // around which stepMove rattles the car and to which endLeg returns it.
    bindChildren();
    elevatorRoomStdX = int(std::trunc(room_mc->x()));
    elevatorRoomStdY = int(std::trunc(room_mc->y()));
    elevatorFloorYoyakuFlg.fill(0);
    _reload_elevator();
    _reload_floor();
}

rt::MovieClip* PomlaStage3::bind(rt::MovieClip* parent, const std::string& name) const { return need(*parent, name); }

// Parents are bound before the clips inside them: elevator_mc before room_mc, and room_mc and the
// floor clips before their contents.
void PomlaStage3::bindChildren() {
    sagasu_btn = bind(this, "sagasu_btn");
    elevator_mc = bind(this, "elevator_mc");
    gameover0_mc = bind(this, "gameover0_mc");
    floor0_mc = bind(this, "floor0_mc");
    floor1_mc = bind(this, "floor1_mc");
    floor2_mc = bind(this, "floor2_mc");
    floor3_mc = bind(this, "floor3_mc");

    room_mc = bind(elevator_mc, "room_mc");
    btn_mc0 = bind(room_mc, "btn_mc0");
    btn_mc1 = bind(room_mc, "btn_mc1");
    btn_mc2 = bind(room_mc, "btn_mc2");
    btn_mc3 = bind(room_mc, "btn_mc3");
    floorNo_mc = bind(room_mc, "floorNo_mc");
    door_right_mc = bind(room_mc, "door_right_mc");
    door_left_mc = bind(room_mc, "door_left_mc");
    sh_mc = bind(room_mc, "sh_mc");
    sh_kurusii_mc = bind(room_mc, "sh_kurusii_mc");
    obasans_room_mc = bind(room_mc, "obasans_room_mc");

    sh_floor0_mc = bind(floor0_mc, "sh_floor0_mc");
    bargenFlag0_mc = bind(floor0_mc, "bargenFlag0_mc");
    obasans_floor0_mc = bind(floor0_mc, "obasans_floor0_mc");
    hitodakari_back_mc = bind(floor0_mc, "hitodakari_back_mc");
    mamaAndOtouto_mc = bind(floor0_mc, "mamaAndOtouto_mc");
    mamaAndOtouto_urouro_mc = bind(floor0_mc, "mamaAndOtouto_urouro_mc");
    sh_higai_mc = bind(floor0_mc, "sh_higai_mc");
    sh_floor1_mc = bind(floor1_mc, "sh_floor1_mc");
    // The numbers cross over here: bargenFlag2_mc lies on floor 1 and bargenFlag1_mc on floor 2.
    // useItem pairs them with the same floors.
    bargenFlag2_mc = bind(floor1_mc, "bargenFlag2_mc");
    sh_floor2_mc = bind(floor2_mc, "sh_floor2_mc");
    hitodakari_floor2_mc = bind(floor2_mc, "hitodakari_floor2_mc");
    obasans_floor2_mc = bind(floor2_mc, "obasans_floor2_mc");
    bargenFlag1_mc = bind(floor2_mc, "bargenFlag1_mc");
    sh_floor2_higai_mc = bind(floor2_mc, "sh_floor2_higai_mc");
    sh_floor3_mc = bind(floor3_mc, "sh_floor3_mc");
}

void PomlaStage3::_start() {
    scene->setItemCtrl();
    addTap(*sagasu_btn, [this](rt::Event& e) { _sagasu_btn(e); });
    for (int f = FLOOR_NO_MIN; f <= FLOOR_NO_MAX; ++f) {
        addTap(*floorButton(f), [this](rt::Event& e) { _elevator_btn(e); });
        // The key stored with each button is its floor number, which _elevator_btn reads back as
        // the requested floor.
        myClickManager->setKey(*floorButton(f), f);
    }
    addTap(*bargenFlag0_mc, [this](rt::Event& e) { _bargenFlag0_mc(e); });
    addTap(*bargenFlag2_mc, [this](rt::Event& e) { _bargenFlag2_mc(e); });
    addTap(*bargenFlag1_mc, [this](rt::Event& e) { _bargenFlag1_mc(e); });

    // bargenFlag2_mc is left out of this list because the flag starts on floor 1, where the player
    // picks it up. The clips on floors 0 and 2 appear when layFlag shows them.
    hideClips({bargenFlag1_mc, bargenFlag0_mc, hitodakari_floor2_mc, obasans_floor2_mc, gameover0_mc, sagasu_btn});
    setShStat(SH_STAT_ELEVATOR);
    setObasansStat(OBASANS_STAT_0F);
    mamaAndOtouto_urouro_mc->gotoAndPlay(2);
}

// ---- frame loop ----

void PomlaStage3::play_loop(rt::Event&) {
    // The order matters: a staged ending takes over the whole frame, so neither the shake nor the
    // car runs beside it. The shake comes before the elevatorStopFlg test because it accompanies a
    // search, when the car is frozen.
    if (isEnded()) return;
    if (stepRoofStaging()) return;
    if (stepFloor2Staging()) return;
    stepFloorShake();
    // Hidden afresh here and shown again by stepOpened later in the same frame, so the button is
    // seen only while the doors are open and the car isn't stopped.
    sagasu_btn->setVisible(false);
    if (elevatorStopFlg) return;
    elevatorStep();
}

bool PomlaStage3::stepRoofStaging() {
    // gameover0Stat goes from 1 (asked for by startGameover0) to 2 (picture shown, counting) to 3
    // (done). The value 3 keeps gameover() from being called again on later frames.
    if (gameover0Stat == 1) {
        gameover0_mc->setVisible(true);
        gameover0Stat = 2;
        return true;
    }
    if (gameover0Stat != 2) return false;
    if (endEnshutsuCnt < END_ENSHUTSU_CNT_MAX) {
        ++endEnshutsuCnt;
        if (endEnshutsuCnt == END_ENSHUTSU_CNT_MAX / 2) playSE(SoundMaster::SE_Crow);
    } else {
        endEnshutsuCnt = 0;
        gameover();
        gameover0Stat = 3;
    }
    return true;
}

// The same kind of timed wait as on the roof, using the same counter, which is why both put
// endEnshutsuCnt back to 0 when they finish. searchFloor2 starts it by setting gameover1Stat to 1.
bool PomlaStage3::stepFloor2Staging() {
    if (gameover1Stat != 1) return false;
    if (endEnshutsuCnt < END_ENSHUTSU_CNT_MAX) {
        ++endEnshutsuCnt;
    } else {
        endEnshutsuCnt = 0;
        gameover();
        gameover1Stat = 2;
    }
    return true;
}

// Only floor 0 is ever shaken; the shake moves the floor that was named, so that it stays
// right if another floor is shaken some day.
void PomlaStage3::stepFloorShake() {
    if (!floorYureFlg || floorYureNo != elevatorFloorNo) return;
    // For counts 0, 1, 2, 3 the floor's y is 0, 2, 0, 2. endFloorYure puts it back to FLOOR_STD_Y,
    // since the shake can stop on either value.
    floorClip(floorYureNo)->setY((floorYureCnt % 2) * 2);
    ++floorYureCnt;
}

void PomlaStage3::startFloorYure(int floorNo) {
    if (isFloor(floorNo)) {
        floorYureNo = floorNo;
        floorYureFlg = true;
        floorYureCnt = 0;
    }
    playSE(SoundMaster::SELOOP_Jinari);
}

void PomlaStage3::endFloorYure() {
    // With no shake running floorYureNo is -1, and floorClip would throw on it, hence the test.
    if (isFloor(floorYureNo)) floorClip(floorYureNo)->setY(FLOOR_STD_Y);
    floorYureNo = -1;
    floorYureFlg = false;
    floorYureCnt = 0;
    soundMaster->stopSE(SoundMaster::SELOOP_Jinari);
}

// ---- search ----

bool PomlaStage3::ladiesInCar() const {
    return obasansStat == OBASANS_STAT_ELEVATOR_ENTER || obasansStat == OBASANS_STAT_ELEVATOR ||
           obasansStat == OBASANS_STAT_ELEVATOR_EXIT;
}

// Both fields count: once the flag is picked up it lies on no floor, and pickUpFlag also resets
// the floor to -1.
bool PomlaStage3::flagLiesOn(int floorNo) const { return bargenFlagUseFlg && bargenFlagUseFloor == floorNo; }

// A refused search, with the ladies in the car or still on floor 0, returns early with the
// SH_STAT_SAGASU_MURI pose and leaves the car running. An accepted one reaches the end and freezes
// the car until sagasuEnd releases it.
void PomlaStage3::_sagasu_btn(rt::Event&) {
    if (elevatorStopFlg || elevatorStat != ELEVATOR_STAT_DOOR_OPENED) return;
    if (ladiesInCar()) {
        setShStat(SH_STAT_SAGASU_MURI);
        return;
    }
    switch (elevatorFloorNo) {
    case 0:
        if (obasansStat == OBASANS_STAT_0F) {
            setShStat(SH_STAT_SAGASU_MURI);
            return;
        }
        searchFloor0();
        break;
    case 1:
        setShStat(SH_STAT_SAGASU_FLOOR1);
        break;
    case 2:
        searchFloor2();
        break;
    default:
        setShStat(SH_STAT_SAGASU_FLOOR3);
        // The ending is decided here, but its staging waits until a clip script calls
        // startGameover0.
        toGameOver(0);
        break;
    }
    elevatorStopFlg = true;
    sagasu_btn->setVisible(false);
}

// Reached when the ladies are neither on this floor nor in the car. If the flag has been laid here
// the hero loses; if it is in the item panel or on another floor, he meets the pair and wins.
void PomlaStage3::searchFloor0() {
    if (flagLiesOn(0)) {
        toGameOver(2);
        setShStat(SH_STAT_SAGASU_FLOOR0);
        startFloorYure(0);
        setObasansStat(OBASANS_STAT_BACK);
    } else {
        toClear(0);
        setShStat(SH_STAT_SAGASU_FLOOR0);
        // The pair runs to the hero in the reunion clip; the wandering one would show them twice.
        mamaAndOtouto_urouro_mc->setVisible(false);
        showPlay(mamaAndOtouto_mc);
    }
}

void PomlaStage3::searchFloor2() {
    // Ladies who have got out on this floor turn the search into a loss. Otherwise it is a
    // harmless look, and the car stays stopped until sagasuEnd.
    if (obasansStat == OBASANS_STAT_2F) {
        setShStat(SH_STAT_FLOOR2_HIGAI);
        toGameOver(1);
        gameover1Stat = 1;
    } else {
        setShStat(SH_STAT_SAGASU_FLOOR2);
    }
}

// ---- the flag ----

void PomlaStage3::_bargenFlag0_mc(rt::Event&) { pickUpFlag(bargenFlag0_mc); }
void PomlaStage3::_bargenFlag2_mc(rt::Event&) { pickUpFlag(bargenFlag2_mc); }
void PomlaStage3::_bargenFlag1_mc(rt::Event&) { pickUpFlag(bargenFlag1_mc); }

// A full item panel refuses the flag; it then stays where it lies, to be picked up later.
void PomlaStage3::pickUpFlag(rt::MovieClip* flag) {
    // The refusals come before registGetItem, so a second tap can't register the flag twice. The
    // bookkeeping changes only after the panel has accepted it.
    if (bargenFlagGetFlg || elevatorStat != ELEVATOR_STAT_DOOR_OPENED) return;
    if (!scene->registGetItem(itemNo(ITEM_BARGEN_FLAG))) return;
    flag->setVisible(false);
    bargenFlagGetFlg = true;
    bargenFlagUseFlg = false;
    bargenFlagUseFloor = -1;
}

// The reverse of pickUpFlag. The three flag clips stand for one flag, so clearing bargenFlagGetFlg
// is what lets it be picked up again from its new floor.
void PomlaStage3::layFlag(rt::MovieClip* flag, int floorNo) {
    flag->setVisible(true);
    bargenFlagGetFlg = false;
    bargenFlagUseFlg = true;
    bargenFlagUseFloor = floorNo;
}

// The drop is judged against the floor the car stands at. The other floor clips stay, hidden,
// wherever the last trips left them (some overlap the screen), so a box test on them would put
// the flag on a floor nobody sees or refuse a drop on the one in view.
bool PomlaStage3::useItem(int itemNo_, int x, int y) {
    std::optional<rt::Point> p = dropPrologue(x, y);
    if (!p) return false;
    if (itemNo_ != itemNo(ITEM_BARGEN_FLAG) || elevatorStat != ELEVATOR_STAT_DOOR_OPENED) return false;
    if (!hits(*floorClip(elevatorFloorNo), *p)) return false;
    // The flag is accepted only where it can matter: on floor 2 while the ladies are still on
    // floor 0, and on floor 0 once they are on floor 2. Floor 1 takes it at any time, and floor 3
    // refuses it.
    switch (elevatorFloorNo) {
    case 0:
        if (obasansStat != OBASANS_STAT_2F) return false;
        layFlag(bargenFlag0_mc, 0);
        return true;
    case 1:
        layFlag(bargenFlag2_mc, 1);
        return true;
    case 2:
        if (obasansStat != OBASANS_STAT_0F) return false;
        layFlag(bargenFlag1_mc, 2);
        return true;
    default:
        return false;
    }
}

// ---- setters ----

void PomlaStage3::setShStat(int s) {
    // The hero has one clip per place, so they are all hidden before the one for the new state is
    // shown. A new hero clip has to join this list, or it would stay on screen after the next
    // change.
    hideClips({sh_mc, sh_floor0_mc, sh_floor1_mc, sh_floor2_mc, sh_floor3_mc, sh_kurusii_mc, sh_higai_mc,
               sh_floor2_higai_mc});
    switch (s) {
    case SH_STAT_ELEVATOR:
        showHold(sh_mc, "FRAME_DEFAULT");
        showPlay(sh_mc->part<rt::MovieClip>("fkds_mc"));
        break;
    case SH_STAT_SAGASU_FLOOR0:
        showHold(sh_floor0_mc, "FRAME_DEFAULT");
        break;
    case SH_STAT_SAGASU_FLOOR1:
        showPlay(sh_floor1_mc);
        break;
    case SH_STAT_SAGASU_FLOOR2:
        showPlay(sh_floor2_mc);
        break;
    case SH_STAT_SAGASU_FLOOR3:
        showPlay(sh_floor3_mc);
        break;
    case SH_STAT_SAGASU_MURI:
        showHold(sh_mc, "FRAME_MURI");
        showPlay(sh_mc->part<rt::MovieClip>("_in"));
        break;
    case SH_STAT_ELEVATOR_KURUSII:
        sh_kurusii_mc->setVisible(true);
        break;
    case SH_STAT_FLOOR0_HAPPY:
        showHold(sh_floor0_mc, "FRAME_HAPPY");
        break;
    case SH_STAT_FLOOR0_OBIE:
        showHold(sh_floor0_mc, "FRAME_OBIE");
        break;
    case SH_STAT_FLOOR0_HIGAI:
        showPlay(sh_higai_mc);
        playSE(SoundMaster::SE_Kick);
        break;
    case SH_STAT_FLOOR2_HIGAI:
        showPlay(sh_floor2_higai_mc);
        break;
    default:
        break;
    }
    shStat = s;
}

// The three car states share obasans_room_mc. OBASANS_STAT_ELEVATOR sets no frame, so the clip
// stays where the entering animation left it. hitodakari_back_mc isn't in the hide list and so
// stays visible once shown.
void PomlaStage3::setObasansStat(int s) {
    hideClips({obasans_floor0_mc, obasans_floor2_mc, obasans_room_mc});
    switch (s) {
    case OBASANS_STAT_0F:
        obasans_floor0_mc->setVisible(true);
        break;
    case OBASANS_STAT_2F:
        obasans_floor2_mc->setVisible(true);
        break;
    case OBASANS_STAT_ELEVATOR_ENTER:
        obasans_room_mc->setVisible(true);
        obasans_room_mc->gotoAndPlay("FRAME_ENTER");
        break;
    case OBASANS_STAT_ELEVATOR:
        obasans_room_mc->setVisible(true);
        break;
    case OBASANS_STAT_ELEVATOR_EXIT:
        obasans_room_mc->setVisible(true);
        obasans_room_mc->gotoAndPlay("FRAME_EXIT");
        break;
    case OBASANS_STAT_BACK:
        showPlay(hitodakari_back_mc);
        break;
    default:
        break;
    }
    obasansStat = s;
}

// ---- call-backs ----

void PomlaStage3::sagasuEnd() {
    // Puts the hero back in the car and lets the car run again; without clearing elevatorStopFlg,
    // both the floor buttons and the search button would stay dead.
    setShStat(SH_STAT_ELEVATOR);
    elevatorStopFlg = false;
}

void PomlaStage3::startGameover0() {
    scene->startFade();
    gameover0Stat = 1;
}

void PomlaStage3::call_ObasanEndEnter() { setObasansStat(OBASANS_STAT_ELEVATOR); }

// The ladies now count as being on floor 2, which makes a search there a loss and opens floor 0 to
// a search. The hero also drops the squeezed pose he took when they boarded.
void PomlaStage3::call_ObasanEndExit() {
    setObasansStat(OBASANS_STAT_2F);
    setShStat(SH_STAT_ELEVATOR);
}

void PomlaStage3::saikai() { clear(); }

void PomlaStage3::call_endShHit() {
    // Stops the shake and its looping rumble before the game-over call, as nothing else here would
    // end them.
    endFloorYure();
    gameover();
}

// ---- the car ----

rt::MovieClip* PomlaStage3::floorClip(int floorNo) const {
    const std::array<rt::MovieClip*, 4> floors{floor0_mc, floor1_mc, floor2_mc, floor3_mc};
    // at() throws for a number outside 0 to 3, so callers with a doubtful number test it with
    // isFloor first.
    return floors.at(std::size_t(floorNo));
}

rt::MovieClip* PomlaStage3::floorButton(int floorNo) const {
    const std::array<rt::MovieClip*, 4> buttons{btn_mc0, btn_mc1, btn_mc2, btn_mc3};
    return buttons.at(std::size_t(floorNo));
}

// The registry answers 0 for a press whose target has no record, and 0 is also floor 0's key;
// only a press on one of the four buttons is taken as a request.
void PomlaStage3::_elevator_btn(rt::Event& event) {
    if (elevatorStopFlg) return;
    const rt::DisplayObject* target = event.targetObject();
    for (int f = FLOOR_NO_MIN; f <= FLOOR_NO_MAX; ++f) {
        if (target != floorButton(f)) continue;
        int key = myClickManager->getKey(event);
        if (isFloor(key)) elevator_setMoveFloor(key);
        return;
    }
}

void PomlaStage3::elevator_setMoveFloor(int floorNo) {
    if (isFloor(floorNo)) elevatorFloorYoyakuFlg[std::size_t(floorNo)] = 1;
    _reload_elevator();
}

// The car's own floor comes first, then the nearest marked floor in the current direction, then
// the nearest the other way. With the car at 1, heading up, and floors 0 and 3 marked, it picks 3,
// and 0 after that. With nothing marked it returns NO_FLOOR.
int PomlaStage3::getNextFloorNo() const {
    auto marked = [this](int f) { return elevatorFloorYoyakuFlg[std::size_t(f)] == 1; };
    if (marked(elevatorFloorNo)) return elevatorFloorNo;
    auto scanUp = [&]() {
        for (int f = elevatorFloorNo; f <= FLOOR_NO_MAX; ++f)
            if (marked(f)) return f;
        return NO_FLOOR;
    };
    auto scanDown = [&]() {
        for (int f = elevatorFloorNo; f >= FLOOR_NO_MIN; --f)
            if (marked(f)) return f;
        return NO_FLOOR;
    };
    int first = elevatorMoveMuki == ELEVATOR_MOVE_MUKI_UP ? scanUp() : scanDown();
    if (first != NO_FLOOR) return first;
    return elevatorMoveMuki == ELEVATOR_MOVE_MUKI_UP ? scanDown() : scanUp();
}

void PomlaStage3::elevator_open() {
    door_right_mc->gotoAndPlay("FRAME_OPENING");
    door_left_mc->gotoAndPlay("FRAME_OPENING");
    elevatorStat = ELEVATOR_STAT_DOOR_OPENING;
    elevatorCnt = 0;
    // The request is met once the doors start to open. Callers run _reload_elevator afterwards so
    // that the button's light goes out.
    elevatorFloorYoyakuFlg[std::size_t(elevatorFloorNo)] = 0;
    playSE(SoundMaster::SE_Bell);
}

void PomlaStage3::elevator_close() {
    if (elevatorStat != ELEVATOR_STAT_DOOR_OPENED) return;
    door_right_mc->gotoAndPlay("FRAME_CLOSING");
    door_left_mc->gotoAndPlay("FRAME_CLOSING");
    elevatorStat = ELEVATOR_STAT_DOOR_CLOSING;
    elevatorCnt = 0;
}

// The target is fixed here for the whole trip. If 2 is pressed while the car travels from 0 to 3,
// it passes floor 2 and serves it on the way back. The neighbouring floor is placed at its
// starting offset, ready for scrollFloors to bring it into view.
void PomlaStage3::elevator_moveToFloor(int floorNo) {
    if (elevatorStat != ELEVATOR_STAT_DOOR_CLOSED || !isFloor(floorNo)) return;
    elevatorFloorNo_next = floorNo;
    if (floorNo > elevatorFloorNo) {
        elevatorMoveMuki = ELEVATOR_MOVE_MUKI_UP;
        showFloorAt(elevatorFloorNo + 1, FLOOR_UP_DEL_Y);
    } else if (floorNo < elevatorFloorNo) {
        elevatorMoveMuki = ELEVATOR_MOVE_MUKI_DOWN;
        showFloorAt(elevatorFloorNo - 1, FLOOR_DOWN_DEL_Y);
    }
    elevatorStat = ELEVATOR_STAT_MOVE;
    elevatorCnt = 0;
    showFloorAt(elevatorFloorNo, FLOOR_STD_Y);
}

void PomlaStage3::showFloorAt(int floorNo, int y) {
    if (!isFloor(floorNo)) return;
    floorClip(floorNo)->setVisible(true);
    floorClip(floorNo)->setY(y);
}

void PomlaStage3::_reload_elevator() {
    for (int f = FLOOR_NO_MIN; f <= FLOOR_NO_MAX; ++f)
        floorButton(f)->gotoAndStop(elevatorFloorYoyakuFlg[std::size_t(f)] == 1 ? "FRAME_ON" : "FRAME_OFF");
    // Clip frames count from 1, so floor 0 shows frame 1 and floor 3 shows frame 4.
    floorNo_mc->gotoAndStop(elevatorFloorNo + 1);
}

void PomlaStage3::_reload_floor() {
    for (int f = FLOOR_NO_MIN; f <= FLOOR_NO_MAX; ++f) floorClip(f)->setVisible(false);
    showFloorAt(elevatorFloorNo, FLOOR_STD_Y);
}

void PomlaStage3::elevatorStep() {
    switch (elevatorStat) {
    case ELEVATOR_STAT_DOOR_CLOSED: stepClosed(); break;
    case ELEVATOR_STAT_DOOR_OPENING: stepOpening(); break;
    case ELEVATOR_STAT_DOOR_OPENED: stepOpened(); break;
    case ELEVATOR_STAT_DOOR_CLOSING: stepClosing(); break;
    case ELEVATOR_STAT_MOVE: stepMove(); break;
    default: break;
    }
}

void PomlaStage3::stepClosed() {
    // With no request, elevator_moveToFloor rejects the number and the car waits with its doors
    // closed. A request for the floor it already stands at just opens the doors again.
    int next = getNextFloorNo();
    if (next == elevatorFloorNo) {
        elevator_open();
        _reload_elevator();
    } else {
        elevator_moveToFloor(next);
    }
    elevatorCnt = 0;
}

void PomlaStage3::stepOpening() {
    if (elevatorCnt < ELEVATOR_OPEN_CNT) {
        ++elevatorCnt;
        return;
    }
    // Runs once for each opening, at the moment the doors are fully open, so the ladies get on or
    // off once per stop.
    boardingHook();
    elevatorStat = ELEVATOR_STAT_DOOR_OPENED;
    elevatorCnt = 0;
}

void PomlaStage3::stepOpened() {
    sagasu_btn->setVisible(true);
    // Holds the doors open for a minimum time even if requests are waiting. The counter then stays
    // at that limit, so the tests below run on each further frame until the doors close.
    if (elevatorCnt < ELEVATOR_OPENED_MIN_CNT) {
        ++elevatorCnt;
        return;
    }
    if (rideHook()) return;
    // A press for the present floor counts too: the doors close, and stepClosed then opens them
    // again.
    if (isFloor(getNextFloorNo())) elevator_close();
}

void PomlaStage3::stepClosing() {
    if (elevatorCnt < ELEVATOR_CLOSE_CNT) {
        ++elevatorCnt;
        return;
    }
    elevatorStat = ELEVATOR_STAT_DOOR_CLOSED;
    elevatorCnt = 0;
}

// A trip takes one scrolling leg per floor and a last one standing still. From 0 to 2, two legs
// scroll the floors and raise elevatorFloorNo to 2; the third only rattles the car, and falls
// quiet after 70 percent of its count.
void PomlaStage3::stepMove() {
    if (elevatorCnt >= ELEVATOR_MOVE_CNT_MAX) {
        endLeg();
        return;
    }
    ++elevatorCnt;
    bool finalLeg = elevatorFloorNo == elevatorFloorNo_next;
    if (!finalLeg || elevatorCnt < ELEVATOR_MOVE_CNT_MAX * 0.7) {
        room_mc->setY(elevatorRoomStdY + elevatorCnt % 2);
        if (elevatorCnt == 1) playSE(SoundMaster::SELOOP_Mecha1);
    } else {
        soundMaster->stopSE(SoundMaster::SELOOP_Mecha1);
    }
    scrollFloors();
}

// Going up, the floor above and the car's floor move down; going down, the floor below and
// the car's floor move up. Nothing scrolls on the final leg.
void PomlaStage3::scrollFloors() {
    int dir = 0;
    if (elevatorFloorNo_next > elevatorFloorNo) dir = 1;
    if (elevatorFloorNo_next < elevatorFloorNo) dir = -1;
    if (dir == 0) return;
    int coming = elevatorFloorNo + dir;
    if (isFloor(coming)) floorClip(coming)->setY(floorClip(coming)->y() + dir * MOVE_TANNI_Y_FLOOR);
    rt::MovieClip* current = floorClip(elevatorFloorNo);
    current->setY(current->y() + dir * MOVE_TANNI_Y_FLOOR);
}

void PomlaStage3::endLeg() {
    elevatorCnt = 0;
    // The end of the standing leg. elevator_open comes first because it clears the request that
    // _reload_elevator then redraws. Resetting the room undoes a leftover one-pixel rattle, and
    // _reload_floor hides the floors passed on the way.
    if (elevatorFloorNo == elevatorFloorNo_next) {
        elevator_open();
        room_mc->setX(elevatorRoomStdX);
        room_mc->setY(elevatorRoomStdY);
        _reload_elevator();
        _reload_floor();
    } else if (elevatorFloorNo_next > elevatorFloorNo) {
        ++elevatorFloorNo;
        _reload_elevator();
        // Prepares the floor beyond the one just reached. Above floor 3 or below floor 0
        // showFloorAt does nothing.
        showFloorAt(elevatorFloorNo + 1, FLOOR_UP_DEL_Y);
    } else {
        --elevatorFloorNo;
        _reload_elevator();
        showFloorAt(elevatorFloorNo - 1, FLOOR_DOWN_DEL_Y);
    }
}

// ---- the ladies' ride and the wandering pair ----

void PomlaStage3::boardingHook() {
    // The ladies move only while the flag lies on floor 2. They board when the doors open on floor
    // 0 and leave when they open on floor 2; a stop at floor 1 leaves them in the car.
    if (!flagLiesOn(2)) return;
    if (obasansStat == OBASANS_STAT_0F && elevatorFloorNo == 0) {
        setObasansStat(OBASANS_STAT_ELEVATOR_ENTER);
        setShStat(SH_STAT_ELEVATOR_KURUSII);
    } else if (obasansStat == OBASANS_STAT_ELEVATOR && elevatorFloorNo == 2) {
        setObasansStat(OBASANS_STAT_ELEVATOR_EXIT);
    }
}

// A true result holds the doors open while the ladies are still walking in; call_ObasanEndEnter
// ends that wait.
bool PomlaStage3::rideHook() {
    if (flagLiesOn(2)) {
        if (obasansStat == OBASANS_STAT_ELEVATOR_ENTER) return true;
        if (obasansStat == OBASANS_STAT_ELEVATOR) {
            // Once aboard, they request floor 2 themselves, so the car leaves without a press.
            // Repeating this each frame is harmless, as it sets the same mark again.
            elevator_setMoveFloor(2);
            hitodakari_floor2_mc->setVisible(true);
        }
    }
    mamaAndOtoutoHook();
    return false;
}

void PomlaStage3::mamaAndOtoutoHook() {
    // The wandering pair is restarted on floor 0 while the ladies are still there and the flag is
    // either not laid or lies on floor 1. The frame 1 test matters because this runs on each frame
    // with the doors open: without it the loop would keep jumping back to its start.
    bool flagAway = !bargenFlagUseFlg || bargenFlagUseFloor == 1;
    if (obasansStat == OBASANS_STAT_0F && flagAway && elevatorFloorNo == 0 &&
        mamaAndOtouto_urouro_mc->currentFrame() == 1)
        mamaAndOtouto_urouro_mc->gotoAndPlay("FRAME_LOOP");
}
