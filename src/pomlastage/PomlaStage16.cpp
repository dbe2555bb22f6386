#include "pomlastage/PomlaStage16.h"

#include "app/Main.h"
#include "lib/SoundMaster.h"
#include "play/GameScene.h"
#include "system/MyClickManager.h"

namespace {
const RegisterStage<PomlaStage16> registration(PomlaStage16::CLASS_NAME);
}  // namespace

PomlaStage16::PomlaStage16(Main* main, GameScene* scene) : PomlaStageBase(CLASS_NAME, main, scene, 1, 1) {
    hostScripts(this, {
        {"call_endShJump", &PomlaStage16::call_endShJump},
        {"call_himoOpened", &PomlaStage16::call_himoOpened},
        {"call_himoClosed", &PomlaStage16::call_himoClosed},
        {"call_endHimoYurashi", &PomlaStage16::call_endHimoYurashi},
        {"call_openedDoor", &PomlaStage16::call_openedDoor},
        {"call_closedDoor", &PomlaStage16::call_closedDoor},
    });
    const rt::DisplayObjectContainer& self = *this;
    sh_mc = need(self, "sh_mc");
    sh_himo_mc = need(self, "sh_himo_mc");
    coin1_fall_mc = need(self, "coin1_fall_mc");
    door_left_mc = need(self, "door_left_mc");
    door_right_mc = need(self, "door_right_mc");
    saisenbako_mc = need(self, "saisenbako_mc");
    himo_mc = need(self, "himo_mc");
    suzu_mc = need(self, "suzu_mc");
    key_fall_mc = need(self, "key_fall_mc");
    mikujibako_mc = need(self, "mikujibako_mc");
    door_mc = need(*mikujibako_mc, "door_mc");
    ctrl_mc = need(*mikujibako_mc, "ctrl_mc");
    omikuji_mc = need(*mikujibako_mc, "omikuji_mc");
    mikujibako_itemArea = need(self, "mikujibako_itemArea");
    mikuji_tap = need(self, "mikuji_tap");
    musubisaku_mc = need(self, "musubisaku_mc");
    display_area = need(self, "display_area");
    need(*sh_mc, "_in");
    need(*himo_mc, "_in");
    // A tied fortune is pressed as a whole, so that the press carries its number.
    musubiArray = needGroup(self, "musubi", 0, MUSUBI_NUM);
    for (rt::MovieClip* musubi : musubiArray) musubi->setMouseChildren(false);
    musubiHaveFlg.assign(MUSUBI_NUM, false);

    coinSoutaiShPosX = int(coin1_fall_mc->x() - sh_mc->x());
    coinSoutaiShPosY = int(coin1_fall_mc->y() - sh_mc->y());
    shStdX1 = int(sh_mc->x());
    shStdX2 = int(takeMarker("sh_mc_dummy").x);

    for (const char* name : {ITEM_100YEN, ITEM_MIKUJI_DAIKYO, ITEM_MIKUJI_DAIKICHI, ITEM_KEY}) needItem(name);
    // The bad-luck and the good-luck fortune from the box, one card each.
    setDecisionCards({{0}}, {{1}});
}

// ---- Start and the stage loop

void PomlaStage16::_start() {
    scene->setItemCtrl();
    addGroupTap(musubiArray, 0, [this](int key, rt::MouseEvent& e) { _musubi(key, e); }, false);
    addTap(*sh_mc, [this](rt::MouseEvent& e) { _sh_mc(e); }, false);
    addTap(*coin1_fall_mc, [this](rt::MouseEvent& e) { _coin1_fall_mc(e); }, false);
    addTap(*mikuji_tap, [this](rt::MouseEvent& e) { _mikuji_tap(e); }, false);
    addTap(*ctrl_mc, [this](rt::MouseEvent& e) { _ctrl_mc(e); }, false);
    addTap(*himo_mc, [this](rt::MouseEvent& e) { _himo_mc(e); }, false);
    addTap(*key_fall_mc, [this](rt::MouseEvent& e) { _key_fall_mc(e); }, false);
    addTap(*door_left_mc, [this](rt::MouseEvent& e) { _door_mc(e); }, false);
    addTap(*door_right_mc, [this](rt::MouseEvent& e) { _door_mc(e); }, false);

    setHimoStat(HIMO_STAT_CLOSED);
    setMikujibakoStat(MIKUJIBAKO_STAT_STANDBY);
    setMikujibakoMode(MIKUJIBAKO_MODE_DAIKYO);
    setMikujibakoDoorStat(MIKUJIBAKO_DOOR_STAT_CLOSE);
    setShStat(SH_STAT_STANDBY1);
    setDoorStat(DOOR_STAT_CLOSED);
    // The hero's own coin is in his pocket from the start: no popup, no sound.
    scene->registGetItem(itemNo(ITEM_100YEN), true);
    prevStageMoveNo = scene->stageMoveNo();
}

void PomlaStage16::play_loop(rt::Event&) {
    if (isEnded()) return;
    if (stagingStep(clearEnshutsuFlg, clearEnshutsuCnt, CLEAR1_ENSHUTSU_CNT_MAX)) return clear();
    if (stagingStep(bad1EnshutsuFlg, bad1EnshutsuCnt, BAD1_ENSHUTSU_CNT_MAX)) return gameover();
    walk();
    watchPage();
}

// Only a step that passes the standing place ends the walk; one that lands on it does not.
void PomlaStage16::walk() {
    if (shStat == SH_STAT_MOVE_LEFT) {
        sh_mc->setX(sh_mc->x() - SH_MOVE_SPEED);
        if (sh_mc->x() < shStdX2) {
            sh_mc->setX(shStdX2);
            setShStat(SH_STAT_STANDBY2);
        }
    } else if (shStat == SH_STAT_MOVE_RIGHT) {
        sh_mc->setX(sh_mc->x() + SH_MOVE_SPEED);
        if (sh_mc->x() > shStdX1) {
            sh_mc->setX(shStdX1);
            setShStat(SH_STAT_STANDBY1);
        }
    }
}

// The page number changes at the arrow tap, before the scrolling: the hero sets off on the
// next frame and walks while the page scrolls.
void PomlaStage16::watchPage() {
    const int page = scene->stageMoveNo();
    if (page == prevStageMoveNo) return;
    if (page == -1) setShStat(SH_STAT_MOVE_LEFT);
    else if (page == 0) setShStat(SH_STAT_MOVE_RIGHT);
    prevStageMoveNo = page;
}

// ---- Drops

bool PomlaStage16::useItem(int no, int x, int y) {
    auto p = dropPrologue(x, y);
    if (!p) return false;
    if (no == itemNo(ITEM_MIKUJI_DAIKYO) && hits(*musubisaku_mc, *p)) {
        // Whichever fortune was taken last, the lowest-numbered one is tied back.
        for (int i = 0; i < MUSUBI_NUM; ++i) {
            if (!musubiHaveFlg[std::size_t(i)]) continue;
            musubiHaveFlg[std::size_t(i)] = false;
            musubiArray[std::size_t(i)]->setVisible(true);
            return true;
        }
    }
    if (no == itemNo(ITEM_100YEN) && hits(*mikujibako_itemArea, *p)) {
        // A waiting fortune keeps the slot shut; the coin is not tried elsewhere.
        if (mikujibakoStat == MIKUJIBAKO_STAT_MIKUJI) return false;
        if (mikujibakoStat == MIKUJIBAKO_STAT_STANDBY) {
            // The switch decides the fortune as the coin goes in.
            mikujiType = mikujibakoMode == MIKUJIBAKO_MODE_DAIKYO ? MIKUJI_TYPE_DAIKYO : MIKUJI_TYPE_DAIKICHI;
            setMikujibakoStat(MIKUJIBAKO_STAT_MIKUJI);
            setShMoodStat(SH_MOOD_STAT_DEFAULT);
            playSE(SoundMaster::SE_Coin3);
            return true;
        }
    }
    if (no == itemNo(ITEM_100YEN) && hits(*saisenbako_mc, *p)) {
        if (saisenEnterFlg || doorStat != DOOR_STAT_OPENED) return false;
        setHimoStat(HIMO_STAT_OPENING);
        playSE(SoundMaster::SE_Coin2);
        saisenEnterFlg = true;
        return true;
    }
    if (no == itemNo(ITEM_KEY) && hits(*mikujibako_itemArea, *p)) {
        setMikujibakoDoorStat(MIKUJIBAKO_DOOR_STAT_OPEN);
        playSE(SoundMaster::SE_Open2);
        return true;
    }
    return false;
}

// ---- Call-backs of the clips

void PomlaStage16::call_endShJump() {
    scene->unlockStageMove();
    shJumpFlg = false;
}

void PomlaStage16::call_himoOpened() {
    if (himoStat != HIMO_STAT_OPENED) setHimoStat(HIMO_STAT_OPENED);
}

void PomlaStage16::call_himoClosed() {
    if (himoStat != HIMO_STAT_CLOSED) setHimoStat(HIMO_STAT_CLOSED);
}

// The bell has rung: the rope goes up, the key falls and the doors close for good.
void PomlaStage16::call_endHimoYurashi() {
    setShStat(SH_STAT_STANDBY2);
    setHimoStat(HIMO_STAT_CLOSING);
    scene->unlockStageMove();
    key_fall_mc->gotoAndPlay(2);
    setSuzuStat(SUZU_STAT_STOP);
    setDoorStat(DOOR_STAT_CLOSING);
}

void PomlaStage16::call_openedDoor() { setDoorStat(DOOR_STAT_OPENED); }

void PomlaStage16::call_closedDoor() { setDoorStat(DOOR_STAT_CLOSED); }

// ---- Taps

// The press must be on the tied fortune itself: anything else it could carry (a child's
// press reads tag 0, a stray tag lies outside the rack) must not take a fortune.
void PomlaStage16::_musubi(int key, rt::MouseEvent& e) {
    rt::MovieClip* musubi = musubiArray[std::size_t(key)];
    if (e.targetObject() != musubi) return;
    if (musubiHaveFlg[std::size_t(key)]) return;
    if (!scene->registGetItem(itemNo(ITEM_MIKUJI_DAIKYO))) return;
    musubiHaveFlg[std::size_t(key)] = true;
    musubi->setVisible(false);
}

void PomlaStage16::_sh_mc(rt::MouseEvent&) {
    if (shJumpFlg || shMoodStat != SH_MOOD_STAT_DEFAULT) return;
    if (shStat != SH_STAT_STANDBY1 && shStat != SH_STAT_STANDBY2) return;
    shJump();
}

// The pages stay put until the jump's frame 7; only the first jump shakes the coin loose.
void PomlaStage16::shJump() {
    scene->lockStageMove();
    shJumpFlg = true;
    sh_mc->gotoAndPlay(2);
    ++shJumpCnt;
    if (shJumpCnt == 1) {
        coin1_fall_mc->gotoAndPlay(2);
        coinFallFlg = true;
        playSE(SoundMaster::SE_Coin);
    }
}

void PomlaStage16::_coin1_fall_mc(rt::MouseEvent&) { pickUp(ITEM_100YEN, coin1HaveFlg, coin1_fall_mc); }

void PomlaStage16::_mikuji_tap(rt::MouseEvent&) {
    if (mikujibakoStat != MIKUJIBAKO_STAT_MIKUJI) return;
    if (mikujiType == MIKUJI_TYPE_DAIKYO) {
        if (!scene->registGetItem(itemNo(ITEM_MIKUJI_DAIKYO))) return;
        toGameOver(0);
        setShMoodStat(SH_MOOD_STAT_BAD1);
        startStaging(bad1EnshutsuFlg, bad1EnshutsuCnt);
    } else {
        if (!scene->registGetItem(itemNo(ITEM_MIKUJI_DAIKICHI))) return;
        toClear(0);
        setShMoodStat(SH_MOOD_STAT_CLEAR);
        startStaging(clearEnshutsuFlg, clearEnshutsuCnt);
    }
    setMikujibakoStat(MIKUJIBAKO_STAT_STANDBY);
}

void PomlaStage16::_ctrl_mc(rt::MouseEvent&) {
    setMikujibakoMode(mikujibakoMode == MIKUJIBAKO_MODE_DAIKYO ? MIKUJIBAKO_MODE_DAIKICHI : MIKUJIBAKO_MODE_DAIKYO);
    playSE(SoundMaster::SE_Kachi);
}

void PomlaStage16::_himo_mc(rt::MouseEvent&) {
    if (himoStat != HIMO_STAT_OPENED || shStat != SH_STAT_STANDBY2) return;
    if (auto* swing = himo_mc->part<rt::MovieClip>("_in")) swing->gotoAndPlay(2);
    setShStat(SH_STAT_HIMO);
    scene->lockStageMove();
    setSuzuStat(SUZU_STAT_SHAKE);
}

void PomlaStage16::_key_fall_mc(rt::MouseEvent&) {
    if (scene->registGetItem(itemNo(ITEM_KEY))) key_fall_mc->setVisible(false);
}

// Once the offering is made the doors no longer answer; while they slide, neither.
void PomlaStage16::_door_mc(rt::MouseEvent&) {
    if (saisenEnterFlg) return;
    if (doorStat == DOOR_STAT_CLOSED) setDoorStat(DOOR_STAT_OPENING);
    else if (doorStat == DOOR_STAT_OPENED) setDoorStat(DOOR_STAT_CLOSING);
}

// ---- Setters

rt::MovieClip* PomlaStage16::shIn() const { return sh_mc->part<rt::MovieClip>("_in"); }

rt::MovieClip* PomlaStage16::shFigure() const {
    rt::MovieClip* in = shIn();
    return in ? in->part<rt::MovieClip>("_in") : nullptr;
}

void PomlaStage16::setShStat(int s) {
    hideClips({sh_mc, sh_himo_mc});
    switch (s) {
        case SH_STAT_STANDBY1:
        case SH_STAT_STANDBY2:
            sh_mc->setX(s == SH_STAT_STANDBY1 ? shStdX1 : shStdX2);
            sh_mc->setVisible(true);
            if (rt::MovieClip* in = shIn()) in->gotoAndStop("FRAME_DEFAULT");
            // Until it has fallen, the coin waits in the pocket of the hero where he stands.
            if (!coinFallFlg) {
                coin1_fall_mc->setX(sh_mc->x() + coinSoutaiShPosX);
                coin1_fall_mc->setY(sh_mc->y() + coinSoutaiShPosY);
            }
            break;
        case SH_STAT_MOVE_LEFT:
            sh_mc->setVisible(true);
            if (shStat != SH_STAT_MOVE_LEFT) startWalk(shStdX1, 1);
            break;
        case SH_STAT_MOVE_RIGHT:
            sh_mc->setVisible(true);
            if (shStat != SH_STAT_MOVE_RIGHT) startWalk(shStdX2, -1);
            break;
        case SH_STAT_HIMO:
            himo_mc->setVisible(false);
            showPlay(sh_himo_mc);
            break;
        default: break;
    }
    shStat = s;
}

// A walk starts from the far standing place of its direction, also when it turns a walk back.
void PomlaStage16::startWalk(int fromX, double figureScaleX) {
    sh_mc->setX(fromX);
    if (rt::MovieClip* in = shIn()) in->gotoAndStop("FRAME_WALK");
    if (rt::MovieClip* figure = shFigure()) figure->setScaleX(figureScaleX);
}

void PomlaStage16::setShMoodStat(int s) {
    rt::MovieClip* in = shIn();
    switch (s) {
        case SH_MOOD_STAT_BAD1: showHoldPlayIn(in, "FRAME_BAD1"); break;
        case SH_MOOD_STAT_CLEAR: showHoldPlayIn(in, "FRAME_CLEAR"); break;
        default:
            if (in) in->gotoAndStop("FRAME_DEFAULT");
            break;
    }
    shMoodStat = s;
}

void PomlaStage16::setMikujibakoStat(int s) {
    omikuji_mc->setVisible(false);
    if (s == MIKUJIBAKO_STAT_MIKUJI) {
        mikujibako_mc->gotoAndStop("FRAME_MIKUJI");
        showHold(omikuji_mc, mikujiType == MIKUJI_TYPE_DAIKICHI ? "FRAME_DAIKICHI" : "FRAME_DAIKYOU");
    } else {
        mikujibako_mc->gotoAndStop("FRAME_STANDBY");
    }
    mikujibakoStat = s;
}

void PomlaStage16::setMikujibakoMode(int s) {
    ctrl_mc->gotoAndStop(s == MIKUJIBAKO_MODE_DAIKICHI ? "FRAME_DAIKICHI" : "FRAME_DAIKYO");
    mikujibakoMode = s;
}

void PomlaStage16::setMikujibakoDoorStat(int s) {
    if (s == MIKUJIBAKO_DOOR_STAT_OPEN) {
        door_mc->gotoAndStop("FRAME_OPENED");
        ctrl_mc->setVisible(true);
    } else {
        door_mc->gotoAndStop("FRAME_CLOSED");
        ctrl_mc->setVisible(false);
    }
    mikujibakoDoorStat = s;
}

// The rope clip reports the ends of its motions itself (its frames 22 and 1).
void PomlaStage16::setHimoStat(int s) {
    himo_mc->setVisible(false);
    switch (s) {
        case HIMO_STAT_CLOSED: himo_mc->gotoAndStop("FRAME_CLOSED"); break;
        case HIMO_STAT_OPENING:
            himo_mc->setVisible(true);
            himo_mc->gotoAndPlay("FRAME_OPENING");
            break;
        case HIMO_STAT_OPENED: showHold(himo_mc, "FRAME_OPENED"); break;
        case HIMO_STAT_CLOSING:
            himo_mc->setVisible(true);
            if (auto* swing = himo_mc->part<rt::MovieClip>("_in")) swing->gotoAndStop(1);
            himo_mc->gotoAndPlay("FRAME_CLOSING");
            break;
        default: break;
    }
    himoStat = s;
}

void PomlaStage16::setSuzuStat(int s) {
    if (s == SUZU_STAT_SHAKE) {
        suzu_mc->gotoAndStop("FRAME_SHAKE");
        playSE(SoundMaster::SE_Bell2);
    } else {
        suzu_mc->gotoAndStop("FRAME_STOP");
    }
    suzuStat = s;
}

// Both doors alike; the right door's frames 12 and 25 end the motions.
void PomlaStage16::setDoorStat(int s) {
    switch (s) {
        case DOOR_STAT_CLOSED: holdDoors("FRAME_CLOSED"); break;
        case DOOR_STAT_OPENED: holdDoors("FRAME_OPENED"); break;
        case DOOR_STAT_OPENING:
            playDoors("FRAME_OPENING");
            playSE(SoundMaster::SE_FusumaOpen);
            break;
        case DOOR_STAT_CLOSING:
            playDoors("FRAME_CLOSING");
            playSE(SoundMaster::SE_FusumaClose);
            break;
        default: break;
    }
    doorStat = s;
}

void PomlaStage16::holdDoors(const std::string& frameLabel) {
    door_left_mc->gotoAndStop(frameLabel);
    door_right_mc->gotoAndStop(frameLabel);
}

void PomlaStage16::playDoors(const std::string& frameLabel) {
    door_left_mc->gotoAndPlay(frameLabel);
    door_right_mc->gotoAndPlay(frameLabel);
}
