/*
 * Drives the stage as a handful of small state machines: the hero, the locker, the light switch,
 * the tack remover and the poster's tacks. A tap checks the hero's state and passes a new one to a
 * setter, which shows the matching clip; that clip later calls back by name, and the call-back
 * sets the next state or ends the stage. The frame loop only moves the walking hero and notices
 * page changes. Endings are decided first with toGameOver or toClear and finished later by
 * gameover or clear, so the clip between them can play out.
 */
#include "pomlastage/PomlaStage19.h"

#include <cstddef>

#include "app/Main.h"
#include "lib/SoundMaster.h"
#include "play/GameScene.h"
#include "system/MyClickManager.h"

namespace {
const RegisterStage<PomlaStage19> registration(PomlaStage19::CLASS_NAME);

// The poster's labels, by the tacks that are out: tack 1 gives 8, tack 2 4, tack 3 2, tack 4 1.
const char* const POSTER_LABELS[16] = {
    "FRAME_DEFAULT",           "FRAME_RIGHT_DOWN",         "FRAME_LEFT_DOWN",          "FRAME_DOWN",
    "FRAME_RIGHT_UP",          "FRAME_RIGHT_UP_RIGHT_DOWN", "FRAME_RIGHT_UP_LEFT_DOWN", "FRAME_RIGHT_UP_DOWN",
    "FRAME_LEFT_UP",           "FRAME_LEFT_UP_RIGHT_DOWN", "FRAME_LEFT_UP_LEFT_DOWN",  "FRAME_LEFT_UP_DOWN",
    "FRAME_UP",                "FRAME_UP_RIGHT_DOWN",      "FRAME_UP_LEFT_DOWN",       "FRAME_FALL",
};
}  // namespace

// The 4 and the 1 match the four bad endings and the one good ending listed in setDecisionCards
// below. The indexes given to toGameOver and toClear are positions in those lists.
PomlaStage19::PomlaStage19(Main* main, GameScene* scene) : PomlaStageBase(CLASS_NAME, main, scene, 4, 1) {
    // The strings are the names the clips call, so a renamed method must keep its old key here.
    hostScripts(this, {
        {"call_EndShDeskCheck", &PomlaStage19::call_EndShDeskCheck},
        {"call_EndShKabi", &PomlaStage19::call_EndShKabi},
        {"call_EndGomibako", &PomlaStage19::call_EndGomibako},
        {"call_EndFukuroCheck", &PomlaStage19::call_EndFukuroCheck},
        {"call_EndShKakure", &PomlaStage19::call_EndShKakure},
        {"call_EndSoujiLockerYure", &PomlaStage19::call_EndSoujiLockerYure},
        {"call_EndShBaketsu", &PomlaStage19::call_EndShBaketsu},
        {"call_EndShCurtain", &PomlaStage19::call_EndShCurtain},
        {"call_EndShKizuki", &PomlaStage19::call_EndShKizuki},
        {"startKameYurashi", &PomlaStage19::startKameYurashi},
        {"call_EndShCurtain2", &PomlaStage19::call_EndShCurtain2},
        {"call_EndShClear", &PomlaStage19::call_EndShClear},
    });
    const rt::DisplayObjectContainer& self = *this;
    sh_mc = need(self, "sh_mc");
    // The bubble is a child of the hero's clip, so sh_mc has to be found first.
    fkds_mc = need(*sh_mc, "fkds_mc");
    sh_deskCheck_array = needGroup(self, "sh_deskCheck_mc", 0, DESK_NUM);
    sh_kabi_mc = need(self, "sh_kabi_mc");
    sh_fukuro_mc = need(self, "sh_fukuro_mc");
    sh_gomi_mc = need(self, "sh_gomi_mc");
    sh_kakure_mc = need(self, "sh_kakure_mc");
    sh_baketsu_mc = need(self, "sh_baketsu_mc");
    sh_curtain_mc = need(self, "sh_curtain_mc");
    sh_kizuki_mc = need(self, "sh_kizuki_mc");
    sh_curtain2_mc = need(self, "sh_curtain2_mc");
    sh_clear_mc = need(self, "sh_clear_mc");
    desk_array = needGroup(self, "desk_mc", 0, DESK_NUM);
    shuji_array = needGroup(self, "shuji_mc", 0, SHUJI_NUM);
    gabyounuki_mc = need(self, "gabyounuki_mc");
    poster_mc = need(self, "poster_mc");
    itemUseArea1 = need(self, "itemUseArea1");
    itemUseArea2 = need(self, "itemUseArea2");
    itemUseArea3 = need(self, "itemUseArea3");
    itemUseArea4 = need(self, "itemUseArea4");
    switch_mc = need(self, "switch_mc");
    kurai_filter = need(self, "kurai_filter");
    kame_mc = need(self, "kame_mc");
    curtain_mc = need(self, "curtain_mc");
    window_mc = need(self, "window_mc");
    soujiLocker_mc = need(self, "soujiLocker_mc");
    soujiLocker_tap = need(self, "soujiLocker_tap");
    gomibako_mc = need(self, "gomibako_mc");
    kyushokuBukuro_mc = need(self, "kyushokuBukuro_mc");
    kyushokuBukuro_tap = need(self, "kyushokuBukuro_tap");
    display_area = need(self, "display_area");

    // Read here because every later standAt or walk step overwrites the clip's x. Both places are
    // cut to whole numbers.
    shStdX1 = int(sh_mc->x());
    shStdX2 = int(takeMarker("sh_mc_dummy").x);

    needItem(ITEM_GABYOUNUKI);
    // The bin, the lunch bag, the mouldy bread of desk 5, the locker; the turtle.
    setDecisionCards({{1}, {2}, {3}, {4}}, {{0}});
}

// ---- Start and the stage loop

void PomlaStage19::_start() {
    scene->setItemCtrl();
    addTap(*gabyounuki_mc, [this](rt::MouseEvent& e) { _gabyounuki_mc(e); });
    addTap(*switch_mc, [this](rt::MouseEvent& e) { _switch_mc(e); });
    addTap(*soujiLocker_mc, [this](rt::MouseEvent& e) { _soujiLocker_mc(e); });
    addTap(*soujiLocker_tap, [this](rt::MouseEvent& e) { _soujiLocker_tap(e); });
    addTap(*gomibako_mc, [this](rt::MouseEvent& e) { _gomibako_mc(e); });
    addTap(*kyushokuBukuro_tap, [this](rt::MouseEvent& e) { _kyushokuBukuro_tap(e); });
    addTap(*curtain_mc, [this](rt::MouseEvent& e) { _curtain_mc(e); });
    addGroupTap(desk_array, 0, [this](int key, rt::MouseEvent& e) { _desk(key, e); });
    addGroupTap(shuji_array, 0, [this](int key, rt::MouseEvent& e) { _shuji(key, e); });

    // The field already holds CLOSED, so this sets the frame and hides the inner tap area without
    // playing the closing sound.
    setSoujiLockerStat(SOUJI_LOCKER_STAT_CLOSED);
    kame_mc->setVisible(false);
    kurai_filter->setVisible(false);
    setShStat(SH_STAT_STANDBY1);
    setGabyounukiStat(GABYOUNUKI_STAT_NONE);
    // Taking the current page as the previous one keeps the first frame from seeing a page change
    // and starting a walk.
    prevStageMoveNo = scene->stageMoveNo();
}

void PomlaStage19::play_loop(rt::Event&) {
    if (isEnded()) return;
    // The walk comes before the page check, so a walk begun by watchPage takes its first step in
    // the next call.
    walk();
    watchPage();
}

// Only a step that passes the standing place ends the walk; one that lands on it does not.
void PomlaStage19::walk() {
    if (shStat == SH_STAT_MOVE_LEFT) {
        sh_mc->setX(sh_mc->x() - SH_MOVE_SPEED);
        // With places at 100 and 500, ten steps of 40 bring him from 500 to exactly 100, which is
        // not below 100. The eleventh takes him to 60, and he is put back at 100 and stands. Until
        // then his state is neither standby, so taps that need him standing are refused.
        if (sh_mc->x() < shStdX1) {
            sh_mc->setX(shStdX1);
            setShStat(SH_STAT_STANDBY1);
        }
    } else if (shStat == SH_STAT_MOVE_RIGHT) {
        sh_mc->setX(sh_mc->x() + SH_MOVE_SPEED);
        if (sh_mc->x() > shStdX2) {
            sh_mc->setX(shStdX2);
            setShStat(SH_STAT_STANDBY2);
        }
    }
}

// The page number changes at the arrow tap, before the scrolling: the hero sets off on the
// next frame and walks while the page scrolls.
void PomlaStage19::watchPage() {
    const int page = scene->stageMoveNo();
    if (page == prevStageMoveNo) return;
    if (page == 0) setShStat(SH_STAT_MOVE_LEFT);
    else if (page == 1) setShStat(SH_STAT_MOVE_RIGHT);
    // Stored for whatever page was seen, so one change starts at most one walk.
    prevStageMoveNo = page;
}

// ---- Drops

// The tack remover pulls the first tack still in under the drop, and is never used up.
bool PomlaStage19::useItem(int no, int x, int y) {
    auto p = dropPrologue(x, y);
    if (!p) return false;
    if (no != itemNo(ITEM_GABYOUNUKI)) return false;
    // A tack already out makes pullTack return false, and the search goes on. If a drop lies in
    // areas 1 and 2 and tack 1 is out, tack 2 is pulled. The early return limits a drop to one
    // tack; the result is false either way.
    if (hits(*itemUseArea1, *p) && pullTack(gabyou1Flg)) return false;
    if (hits(*itemUseArea2, *p) && pullTack(gabyou2Flg)) return false;
    if (hits(*itemUseArea3, *p) && pullTack(gabyou3Flg)) return false;
    if (hits(*itemUseArea4, *p) && pullTack(gabyou4Flg)) return false;
    return false;
}

// Works on the caller's flag by reference. The flag must be cleared before the poster is reloaded,
// since reloadPosterStat picks the label from the four flags.
bool PomlaStage19::pullTack(bool& tackFlg) {
    if (!tackFlg) return false;
    tackFlg = false;
    reloadPosterStat();
    return true;
}

// ---- Call-backs of the clips

// Desk 5 holds the mouldy bread; desk 4 drops the tack remover once.
void PomlaStage19::call_EndShDeskCheck() {
    // This ending is decided only now, when the search clip is over, whereas the other bad ones
    // are decided at the tap. The page stays locked from the tap on, as no standby state follows.
    if (targetDeskNo == KABI_DESK) {
        setShStat(SH_STAT_KABIBAD);
        toGameOver(2);
        return;
    }
    // Both tests are needed: while the remover lies there the state is FALL, but taking it sets
    // the state back to NONE, and then only the flag tells that it has already been found.
    if (targetDeskNo == GABYOUNUKI_DESK && !gabyounukiGetFlg && gabyounukiStat == GABYOUNUKI_STAT_NONE)
        setGabyounukiStat(GABYOUNUKI_STAT_FALL);
    // Desks 0 to 2 return him to the first standing place, 3 and 4 to the second. Either standby
    // state also unlocks the page arrows.
    if (targetDeskNo >= 0 && targetDeskNo < PAGE1_FIRST_DESK) setShStat(SH_STAT_STANDBY1);
    else if (targetDeskNo >= PAGE1_FIRST_DESK && targetDeskNo < KABI_DESK) setShStat(SH_STAT_STANDBY2);
}

void PomlaStage19::call_EndShKabi() { gameover(); }

void PomlaStage19::call_EndGomibako() { gameover(); }

void PomlaStage19::call_EndFukuroCheck() { gameover(); }

// Second step of the locker ending: the hiding clip is over, the locker shakes, and the end of the
// shaking calls call_EndSoujiLockerYure.
void PomlaStage19::call_EndShKakure() { setSoujiLockerStat(SOUJI_LOCKER_STAT_YURE); }

void PomlaStage19::call_EndSoujiLockerYure() {
    // The locker opens before the hero's state changes, because setShStat then looks for the
    // bucket on the locker's current frame to hide it.
    setSoujiLockerStat(SOUJI_LOCKER_STAT_OPENED);
    setShStat(SH_STAT_BAKETSUBAD);
}

void PomlaStage19::call_EndShBaketsu() {
    gameover();
    playSE(SoundMaster::SE_Boke);
}

void PomlaStage19::call_EndShCurtain() { setShStat(SH_STAT_STANDBY2); }

// Reached only through a curtain tap with the light off; from here the second curtain clip leads
// to the clear clip, and that one to clear().
void PomlaStage19::call_EndShKizuki() { setShStat(SH_STAT_CURTAIN2); }

void PomlaStage19::startKameYurashi() { kame_mc->gotoAndPlay(2); }

void PomlaStage19::call_EndShCurtain2() {
    setShStat(SH_STAT_CLEAR);
    playSE(SoundMaster::SE_Correct);
}

void PomlaStage19::call_EndShClear() { clear(); }

// ---- Taps (each guarded by the decision)

void PomlaStage19::_gabyounuki_mc(rt::MouseEvent&) {
    if (gabyounukiGetFlg) return;
    // If the item is not accepted, nothing changes and the remover stays where it can be tapped
    // again.
    if (!scene->registGetItem(itemNo(ITEM_GABYOUNUKI))) return;
    setGabyounukiStat(GABYOUNUKI_STAT_NONE);
    gabyounukiGetFlg = true;
}

void PomlaStage19::_switch_mc(rt::MouseEvent&) {
    // With even one tack left in, the tap does nothing.
    if (!allTacksOut()) return;
    setSwitchStat(switchStat == SWITCH_STAT_ON ? SWITCH_STAT_OFF : SWITCH_STAT_ON);
    playSE(SoundMaster::SE_Kachi);
}

void PomlaStage19::_soujiLocker_mc(rt::MouseEvent&) {
    // A shaking locker matches neither branch, so a tap cannot break off that clip.
    if (soujiLockerStat == SOUJI_LOCKER_STAT_CLOSED) setSoujiLockerStat(SOUJI_LOCKER_STAT_OPENED);
    else if (soujiLockerStat == SOUJI_LOCKER_STAT_OPENED) setSoujiLockerStat(SOUJI_LOCKER_STAT_CLOSED);
}

void PomlaStage19::_soujiLocker_tap(rt::MouseEvent&) {
    // This area is visible only while the locker is opened, so he can hide only after it has been
    // opened, and only when standing on page 1.
    if (shStat != SH_STAT_STANDBY2) return;
    toGameOver(3);
    setShStat(SH_STAT_KAKURE);
    scene->lockStageMove();
}

void PomlaStage19::_gomibako_mc(rt::MouseEvent&) {
    if (shStat != SH_STAT_STANDBY2) return;
    toGameOver(0);
    setShStat(SH_STAT_GOMIBAD);
    scene->lockStageMove();
}

void PomlaStage19::_kyushokuBukuro_tap(rt::MouseEvent&) {
    if (shStat != SH_STAT_STANDBY1) return;
    toGameOver(1);
    setShStat(SH_STAT_FUKUROBAD);
    kyushokuBukuro_mc->setVisible(false);
    scene->lockStageMove();
}

void PomlaStage19::_curtain_mc(rt::MouseEvent&) {
    if (shStat != SH_STAT_STANDBY2) return;
    // With the light off the good ending is decided at once, before its clips play. With the light
    // on he merely looks, and call_EndShCurtain puts him back in standby.
    if (switchStat == SWITCH_STAT_OFF) {
        toClear(0);
        setShStat(SH_STAT_KIZUKI);
    } else {
        setShStat(SH_STAT_CURTAIN);
    }
    // Holds the page while a clip plays; a page change would make watchPage replace the clip's
    // state with a walk. The standby states release it.
    scene->lockStageMove();
}

// Only the desks of the page the hero stands on.
void PomlaStage19::_desk(int key, rt::MouseEvent&) {
    const bool onPage0 = shStat == SH_STAT_STANDBY1 && key < PAGE1_FIRST_DESK;
    const bool onPage1 = shStat == SH_STAT_STANDBY2 && key >= PAGE1_FIRST_DESK;
    if (!onPage0 && !onPage1) return;
    // Must be set before the state: setShStat picks the search clip by this number, and
    // call_EndShDeskCheck reads it again when the clip ends.
    targetDeskNo = key;
    setShStat(SH_STAT_DESKCHECK);
    scene->lockStageMove();
}

// The sheet itself stops taking presses from its frame 2, so each reacts once.
void PomlaStage19::_shuji(int key, rt::MouseEvent&) {
    // Either standing place will do; unlike the desks, the sheet's page is not compared.
    if (!standing()) return;
    shuji_array[std::size_t(key)]->gotoAndPlay(2);
    scene->addStageCollectionNo(SHUJI_CARD);
}

// ---- Setters

rt::MovieClip* PomlaStage19::lockerBucket() const { return soujiLocker_mc->part<rt::MovieClip>("baketsu_mc"); }

// Hides every hero clip, then shows the one for the new state, so at most one is seen. The field
// is written last, because the walking cases compare the new state with the old one.
void PomlaStage19::setShStat(int s) {
    hideClips({sh_mc, sh_kabi_mc, sh_fukuro_mc, sh_gomi_mc, sh_kakure_mc, sh_baketsu_mc, sh_curtain_mc, sh_kizuki_mc,
               sh_curtain2_mc, sh_clear_mc});
    for (rt::MovieClip* search : sh_deskCheck_array) search->setVisible(false);
    // Undoes the hiding done by the two curtain states, whose clips play in place of the curtain.
    curtain_mc->setVisible(true);
    switch (s) {
        case SH_STAT_STANDBY1:
            standAt(shStdX1);
            scene->unlockStageMove();
            break;
        case SH_STAT_DESKCHECK:
            if (targetDeskNo >= 0 && targetDeskNo < DESK_NUM) showPlay(sh_deskCheck_array[std::size_t(targetDeskNo)]);
            break;
        case SH_STAT_KABIBAD: showPlay(sh_kabi_mc); break;
        case SH_STAT_BAKETSUBAD:
            showPlay(sh_baketsu_mc);
            // The bucket is not on every frame of the locker, so the lookup may give null.
            if (rt::MovieClip* bucket = lockerBucket()) bucket->setVisible(false);
            break;
        case SH_STAT_FUKUROBAD: showPlay(sh_fukuro_mc); break;
        case SH_STAT_KAKURE: showPlay(sh_kakure_mc); break;
        case SH_STAT_MOVE_LEFT:
            sh_mc->setVisible(true);
            // Setting the same direction again keeps his present x instead of starting the walk
            // over.
            if (shStat != SH_STAT_MOVE_LEFT) startWalk(shStdX2);
            break;
        case SH_STAT_MOVE_RIGHT:
            sh_mc->setVisible(true);
            if (shStat != SH_STAT_MOVE_RIGHT) startWalk(shStdX1);
            break;
        case SH_STAT_STANDBY2:
            standAt(shStdX2);
            scene->unlockStageMove();
            break;
        case SH_STAT_GOMIBAD: showPlay(sh_gomi_mc); break;
        case SH_STAT_CURTAIN:
            curtain_mc->setVisible(false);
            showPlay(sh_curtain_mc);
            break;
        case SH_STAT_CURTAIN2:
            curtain_mc->setVisible(false);
            showPlay(sh_curtain2_mc);
            break;
        case SH_STAT_KIZUKI: showPlay(sh_kizuki_mc); break;
        case SH_STAT_CLEAR: showPlay(sh_clear_mc); break;
        default: break;
    }
    shStat = s;
}

void PomlaStage19::standAt(int x) {
    sh_mc->setX(x);
    sh_mc->setVisible(true);
    fkds_mc->gotoAndPlay(2);
}

// A walk starts from the far standing place of its direction, also when it turns a walk back:
// the hero jumps to the place he was heading for and walks back from there.
void PomlaStage19::startWalk(int fromX) {
    // With places at 100 and 500, a walk to the right turned back at 260 goes on from 500, not
    // from 260.
    sh_mc->setX(fromX);
    fkds_mc->setVisible(false);
}

void PomlaStage19::setSoujiLockerStat(int s) {
    // Hidden first for every state, so only the opened case leaves it tappable.
    soujiLocker_tap->setVisible(false);
    switch (s) {
        case SOUJI_LOCKER_STAT_CLOSED:
            soujiLocker_mc->gotoAndStop("FRAME_CLOSED");
            // The old state is still in the field here, so the sound plays on a real change only.
            // Opening after the shaking counts as one.
            if (soujiLockerStat != SOUJI_LOCKER_STAT_CLOSED) playSE(SoundMaster::SE_TodanaClose);
            break;
        case SOUJI_LOCKER_STAT_OPENED:
            soujiLocker_mc->gotoAndStop("FRAME_OPENED");
            if (soujiLockerStat != SOUJI_LOCKER_STAT_OPENED) playSE(SoundMaster::SE_TodanaOpen);
            soujiLocker_tap->setVisible(true);
            break;
        case SOUJI_LOCKER_STAT_YURE: showHoldPlayIn(soujiLocker_mc, "FRAME_YURE"); break;
        default: break;
    }
    soujiLockerStat = s;
}

// Keeps the darkness, the turtle's silhouette, the curtain and the window in step with the switch.
// The curtain tap later reads switchStat to choose between a look and the good ending.
void PomlaStage19::setSwitchStat(int s) {
    const bool off = s == SWITCH_STAT_OFF;
    switch_mc->gotoAndStop(off ? "FRAME_OFF" : "FRAME_ON");
    kurai_filter->setVisible(off);
    kame_mc->setVisible(off);
    curtain_mc->gotoAndStop(off ? "FRAME_YAMI" : "FRAME_DEFAULT");
    window_mc->gotoAndStop(off ? "FRAME_YAMI" : "FRAME_DEFAULT");
    switchStat = s;
}

// Only FALL shows the clip, so NONE serves both before the remover is found and after it is taken.
void PomlaStage19::setGabyounukiStat(int s) {
    gabyounuki_mc->setVisible(false);
    if (s == GABYOUNUKI_STAT_FALL) showPlay(gabyounuki_mc);
    gabyounukiStat = s;
}

void PomlaStage19::reloadPosterStat() {
    // Each tack has its own bit, so the index stays within 0 to 15. With tacks 1 and 4 out it is 8
    // + 1 = 9, FRAME_LEFT_UP_RIGHT_DOWN; with all four out it is 15, FRAME_FALL.
    const int out = (gabyou1Flg ? 0 : 8) | (gabyou2Flg ? 0 : 4) | (gabyou3Flg ? 0 : 2) | (gabyou4Flg ? 0 : 1);
    poster_mc->gotoAndStop(POSTER_LABELS[out]);
}
