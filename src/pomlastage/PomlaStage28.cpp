/*
 * Lets the hero eat his dumplings and then drink his tea, with the ending resting on whether ice
 * reached the cup in time. play_loop moves him from waiting to eating to drinking; the clips'
 * call-backs report when eating, drinking and the ice animation are over. The player's side runs
 * through the freezer door, the ice maker and useItem, which sets iceUseFlg for call_endShTea to
 * read. Clear is decided at the drop of the ice, game over only after the drinking, and the stage
 * ends once the matching final clip has finished.
 */
#include "pomlastage/PomlaStage28.h"

#include "play/GameScene.h"

namespace {
const RegisterStage<PomlaStage28> registration(PomlaStage28::CLASS_NAME);
}  // namespace

PomlaStage28::PomlaStage28(Main* main, GameScene* scene) : PomlaStageBase(CLASS_NAME, main, scene, 1, 1) {
    hostScripts(this, {
        {"sh_pickDango", &PomlaStage28::sh_pickDango},
        {"call_endShDango", &PomlaStage28::call_endShDango},
        {"sh_pickTea", &PomlaStage28::sh_pickTea},
        {"call_endShTea", &PomlaStage28::call_endShTea},
        {"sh_kobosuTea", &PomlaStage28::sh_kobosuTea},
        {"call_endShBad", &PomlaStage28::call_endShBad},
        {"call_endShClear", &PomlaStage28::call_endShClear},
        {"call_endYunomiIceAnime", &PomlaStage28::call_endYunomiIceAnime},
    });
    sh_mc = need(*this, "sh_mc");
    sh_dango_mc = need(*this, "sh_dango_mc");
    sh_tea_mc = need(*this, "sh_tea_mc");
    sh_bad_mc = need(*this, "sh_bad_mc");
    sh_clear_mc = need(*this, "sh_clear_mc");
    dango_mc = need(*this, "dango_mc");
    kushi_mc = need(*this, "kushi_mc");
    yunomi_mc = need(*this, "yunomi_mc");
    yunomi_bad_mc = need(*this, "yunomi_bad_mc");
    yuge_mc = need(*this, "yuge_mc");
    reizouko_door1_mc = need(*this, "reizouko_door1_mc");
    reizouko_door2_mc = need(*this, "reizouko_door2_mc");
    seihyouki_mc = need(*this, "seihyouki_mc");
    display_area = need(*this, "display_area");
    needItem("ICE");
    // Game over 0 (the hot tea) reports card 0, clear 0 (the cooled tea) card 1; the ice none.
    setDecisionCards({{0}}, {{1}});
}

// ---- Start and the stage loop

void PomlaStage28::_start() {
    scene->setItemCtrl();
    addTap(*reizouko_door2_mc, [this](rt::MouseEvent&) { _reizouko_door2_mc(); });
    addTap(*reizouko_door1_mc, [this](rt::MouseEvent&) { _reizouko_door1_mc(); });
    addTap(*seihyouki_mc, [this](rt::MouseEvent&) { _seihyouki_mc(); });
    setShStat(SH_STAT_DEFAULT);
    setReizoukoDoor1(REIZOUKO_DOOR1_CLOSED);
    setReizoukoDoor2(REIZOUKO_DOOR2_CLOSED);
    showPlay(yuge_mc);
    hideClips({kushi_mc, yunomi_bad_mc});
}

void PomlaStage28::play_loop(rt::Event&) {
    if (isEnded()) return;
    stageStartStep();
    // The return keeps the turn to the tea from being tested before the opening wait is over.
    if (startTaikiFlg) {
        startWaitStep();
        return;
    }
    // He turns to the tea once the dumplings are gone and any ice has settled in the cup.
    if (shStat == SH_STAT_DANGO && dangoEndFlg && !yunomiIceAnimePlayingFlg) {
        // The new state makes the condition above false, so the turn and the laying down of the
        // skewer happen once.
        setShStat(SH_STAT_TEA);
        sh_putKushi();
    }
}

void PomlaStage28::startWaitStep() {
    // The change comes on the call after the counter reaches its limit: counting from 0 with a
    // limit of 2, two calls would count and the third would start the eating.
    if (startTaikiCnt < START_TAIKI_CNT_MAX) {
        ++startTaikiCnt;
        return;
    }
    startTaikiFlg = false;
    setShStat(SH_STAT_DANGO);
}

// The ice, while he waits or eats, dropped on the cup.
bool PomlaStage28::useItem(int no, int x, int y) {
    auto p = dropPrologue(x, y);
    if (!p) return false;
    // Once he has turned to the tea the cup no longer accepts ice, so the result cannot change
    // during the drinking.
    if (no == itemNo("ICE") && (shStat == SH_STAT_DEFAULT || shStat == SH_STAT_DANGO) && hits(*yunomi_mc, *p)) {
        iceUseFlg = true;
        toClear(0);
        // Holds him back from the tea until call_endYunomiIceAnime. If the dumplings run out while
        // the ice is still settling, he stays in DANGO and turns on the first play_loop after the
        // flag drops; otherwise sh_pickTea could hide the cup in mid-animation.
        yunomiIceAnimePlayingFlg = true;
        yunomi_mc->gotoAndPlay(2);
        return true;
    }
    return false;
}

// ---- Setters

void PomlaStage28::setShStat(int state) {
    hideClips({sh_mc, sh_dango_mc, sh_tea_mc, sh_bad_mc, sh_clear_mc});
    switch (state) {
        case SH_STAT_DEFAULT: sh_mc->setVisible(true); break;
        case SH_STAT_DANGO: showPlay(sh_dango_mc); break;
        case SH_STAT_TEA: showPlay(sh_tea_mc); break;
        case SH_STAT_BAD: showPlay(sh_bad_mc); break;
        case SH_STAT_CLEAR: showPlay(sh_clear_mc); break;
        default: break;
    }
    shStat = state;
}

// The ice maker stands behind the freezer door: it shows only while the door is open.
void PomlaStage28::setReizoukoDoor1(int state) {
    // Hidden first and shown again only for OPENED, so any other value counts as closed and cannot
    // leave the ice maker in view.
    seihyouki_mc->setVisible(false);
    if (state == REIZOUKO_DOOR1_OPENED) {
        reizouko_door1_mc->gotoAndStop("FRAME_OPENED");
        seihyouki_mc->setVisible(true);
    } else {
        reizouko_door1_mc->gotoAndStop("FRAME_CLOSED");
    }
    reizoukoDoor1Stat = state;
}

void PomlaStage28::setReizoukoDoor2(int state) {
    reizouko_door2_mc->gotoAndStop(state == REIZOUKO_DOOR2_OPENED ? "FRAME_OPENED" : "FRAME_CLOSED");
    reizoukoDoor2Stat = state;
}

// ---- Call-backs of the clips

void PomlaStage28::sh_pickDango() { dango_mc->setVisible(false); }
void PomlaStage28::call_endShDango() { dangoEndFlg = true; }

void PomlaStage28::sh_pickTea() {
    yunomi_mc->setVisible(false);
    // After ice the steam has already been stopped by call_endYunomiIceAnime; stopping it again
    // changes nothing.
    stopSteam();
}

// The drinking decides: cooled by the ice, or far too hot.
void PomlaStage28::call_endShTea() {
    if (iceUseFlg) {
        // No decision is made on this path because useItem already called toClear when the ice
        // went in.
        setShStat(SH_STAT_CLEAR);
        return;
    }
    toGameOver(0);
    setShStat(SH_STAT_BAD);
}

void PomlaStage28::sh_kobosuTea() {
    yunomi_bad_mc->setVisible(true);
    // sh_pickTea stopped and hid the steam along with the cup, so the spilt tea has to show and
    // start it again.
    yuge_mc->setVisible(true);
    yuge_mc->play();
}

void PomlaStage28::call_endShBad() {
    playSE("SE_Boke");
    gameover();
}

// The stage ends here, at the end of the clear clip, and not at the drop of the ice, so the
// drinking and the clear clip are played out first.
void PomlaStage28::call_endShClear() { clear(); }

void PomlaStage28::call_endYunomiIceAnime() {
    yunomiIceAnimePlayingFlg = false;
    stopSteam();
}

void PomlaStage28::sh_putKushi() { kushi_mc->setVisible(true); }

void PomlaStage28::stopSteam() {
    yuge_mc->stop();
    yuge_mc->setVisible(false);
}

// ---- Taps

void PomlaStage28::_reizouko_door1_mc() {
    // The state is read before the setter changes it, so each tap flips the door and picks the
    // matching sound; opening also uncovers the ice maker.
    if (reizoukoDoor1Stat == REIZOUKO_DOOR1_CLOSED) {
        setReizoukoDoor1(REIZOUKO_DOOR1_OPENED);
        playSE("SE_ReizoukoOpen");
    } else {
        setReizoukoDoor1(REIZOUKO_DOOR1_CLOSED);
        playSE("SE_ReizoukoClose");
    }
}

void PomlaStage28::_reizouko_door2_mc() {
    if (reizoukoDoor2Stat == REIZOUKO_DOOR2_CLOSED) {
        setReizoukoDoor2(REIZOUKO_DOOR2_OPENED);
        playSE("SE_ReizoukoOpen");
    } else {
        setReizoukoDoor2(REIZOUKO_DOOR2_CLOSED);
        playSE("SE_ReizoukoClose");
    }
}

// One ice per run; a full panel leaves it in the ice maker for another tap.
void PomlaStage28::_seihyouki_mc() {
    // iceHaveFlg covers ice that has been picked up and iceUseFlg ice already in the cup; checking
    // both keeps a second piece from being taken after the first is used.
    if (iceHaveFlg || iceUseFlg) return;
    if (reizoukoDoor1Stat != REIZOUKO_DOOR1_OPENED) return;
    // The ice maker moves to frame 2 only if the pick-up succeeds, so its picture stays unchanged
    // when the panel has no room.
    if (pickUp("ICE", iceHaveFlg, nullptr)) seihyouki_mc->gotoAndStop(2);
}
