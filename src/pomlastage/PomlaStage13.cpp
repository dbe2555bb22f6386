/*
 * Runs the stage as a set of state values, each changed through a setter that also moves the
 * matching clips. Taps and drops set the flags, and the check methods read them when the walk clip
 * calls in, so nothing here polls. A failed check for the stone, the manhole or the door picks its
 * ending with toGameOver, and a later call-back makes the last sound and calls gameover. Missing
 * paper only halts the walk until the paper is laid and the second go button is tapped. _start
 * relies on the clips the constructor looked up.
 */
#include "pomlastage/PomlaStage13.h"

#include "display/TextField.h"
#include "lib/SoundMaster.h"
#include "play/GameScene.h"

namespace {
const RegisterStage<PomlaStage13> registration(PomlaStage13::CLASS_NAME);

// Any value other than RANDSEL_STAT_OPENED gives the closed label.
const char* bagLabel(int s) { return s == PomlaStage13::RANDSEL_STAT_OPENED ? "FRAME_OPENED" : "FRAME_CLOSED"; }
}  // namespace

PomlaStage13::PomlaStage13(Main* main, GameScene* scene) : PomlaStageBase(CLASS_NAME, main, scene, 4, 1) {
    // The strings are the names the clips call by, so a renamed method must keep its string.
    // isCoinGet is the one entry that hands a value back.
    hostScripts(this, {
        {"checkIshi", &PomlaStage13::checkIshi},
        {"moveStage", &PomlaStage13::moveStage},
        {"checkPaper", &PomlaStage13::checkPaper},
        {"checkManhole", &PomlaStage13::checkManhole},
        {"checkDoor", &PomlaStage13::checkDoor},
        {"checkJihanki", &PomlaStage13::checkJihanki},
        {"ballHitSh", &PomlaStage13::ballHitSh},
        {"hitoFallSaifu", &PomlaStage13::hitoFallSaifu},
        {"call_endSaifuFall", &PomlaStage13::call_endSaifuFall},
        {"sh_RandselFall", &PomlaStage13::sh_RandselFall},
        {"call_endShKorobi", &PomlaStage13::call_endShKorobi},
        {"call_endShFall", &PomlaStage13::call_endShFall},
        {"call_endShKind", &PomlaStage13::call_endShKind},
        {"call_endShWalk", &PomlaStage13::call_endShWalk},
        {"isCoinGet", &PomlaStage13::isCoinGet},
    });
    const rt::DisplayObjectContainer& self = *this;
    susumu_btn = need(self, "susumu_btn");
    susumu_btn2 = need(self, "susumu_btn2");
    sh_mc = need(self, "sh_mc");
    sh_walk_mc = need(self, "sh_walk_mc");
    sh_stop_mc = need(self, "sh_stop_mc");
    sh_korobi_mc = need(self, "sh_korobi_mc");
    sh_korobi2_mc = need(self, "sh_korobi2_mc");
    sh_fall_mc = need(self, "sh_fall_mc");
    sh_kind_mc = need(self, "sh_kind_mc");
    ishi_mc = need(self, "ishi_mc");
    toilet_mc = need(self, "toilet_mc");
    paperholder_mc = need(*toilet_mc, "paperholder_mc");
    // The result is dropped because _paper_tap finds the cover again by name when it plays it.
    need(*paperholder_mc, "cover_mc");
    paper_tap = need(self, "paper_tap");
    paperline_mc = need(self, "paperline_mc");
    manhole_mc = need(self, "manhole_mc");
    manhole_tap = need(self, "manhole_tap");
    door_mc = need(self, "door_mc");
    ball_mc = need(self, "ball_mc");
    ball2_mc = need(self, "ball2_mc");
    jihanki_mc = need(self, "jihanki_mc");
    need(*jihanki_mc, "btn_mc");
    need(*jihanki_mc, "canjuice_mc");
    needAs<rt::TextField>(*jihanki_mc, "coin_text", "a text field");
    jihankiBtn_tap = need(self, "jihankiBtn_tap");
    jihankiDoor_tap = need(self, "jihankiDoor_tap");
    hito_mc = need(self, "hito_mc");
    hito2_mc = need(self, "hito2_mc");
    hito2_bad_mc = need(self, "hito2_bad_mc");
    saifu_mc = need(self, "saifu_mc");
    kozeni_mc = need(self, "kozeni_mc");
    need(self, "display_area");
    for (const char* item : {"100YEN", "TOILETPAPER", "MANHOLEFUTA", "ISHI", "CANJUICE"}) needItem(item);
    // The stone, the manhole, the door and the passer-by; the walk to the end.
    setDecisionCards({{0}, {1}, {2}, {3}}, {{4}});
    // Stays hidden until useItem lays the paper after the first go has been tapped.
    susumu_btn2->setVisible(false);
}

// ---- Start and the frame step

void PomlaStage13::addStillTap(rt::MovieClip& target, void (PomlaStage13::*handler)(rt::MouseEvent&)) {
    // The state is read at the moment of the tap, so one binding in _start serves the whole stage.
    // Only SH_STAT_WALK blocks: while he stands in SH_STAT_STOP the player can still fetch and lay
    // the paper.
    addTap(target, [this, handler](rt::MouseEvent& e) {
        if (shStat == SH_STAT_WALK) return;
        (this->*handler)(e);
    });
}

void PomlaStage13::_start() {
    scene->setItemCtrl();
    addTap(*susumu_btn, [this](rt::MouseEvent& e) { _susumu_btn(e); });
    addTap(*susumu_btn2, [this](rt::MouseEvent& e) { _susumu_btn2(e); });
    addStillTap(*sh_mc, &PomlaStage13::_sh_mc);
    addStillTap(*sh_stop_mc, &PomlaStage13::_sh_mc);
    addStillTap(*toilet_mc, &PomlaStage13::_toilet_mc);
    addStillTap(*ishi_mc, &PomlaStage13::_ishi_mc);
    addStillTap(*paper_tap, &PomlaStage13::_paper_tap);
    addStillTap(*door_mc, &PomlaStage13::_door_mc);
    addStillTap(*jihankiBtn_tap, &PomlaStage13::_jihankiBtn_tap);
    addStillTap(*jihankiDoor_tap, &PomlaStage13::_jihankiDoor_tap);
    addStillTap(*manhole_tap, &PomlaStage13::_manhole_tap);
    paperline_mc->setVisible(false);
    // The setters bring the clips into line with the fields. The door stays silent here, since
    // doorStat already holds DOOR_STAT_OPENED, and the machine's text becomes 0円.
    setShStat(SH_STAT_DEFAULT);
    setRandselStat(RANDSEL_STAT_CLOSED);
    setToiletStat(TOILET_STAT_CLOSED);
    setDoorStat(DOOR_STAT_OPENED);
    setJihankiStat(JIHANKI_STAT_STANDBY);
}

// All timing comes from the walk and the other clips.
void PomlaStage13::play_loop(rt::Event&) {
    if (isEnded()) return;
}

void PomlaStage13::moveStage(int n) {
    if (scene) scene->moveStage(n);
}

// ---- Drops: taken while he walks, for the checks still ahead

bool PomlaStage13::useItem(int itemNo, int x, int y) {
    auto p = dropPrologue(x, y);
    if (!p) return false;
    if (itemNo == this->itemNo("TOILETPAPER")) {
        if (paperUseFlg) return false;
        if (hits(*manhole_tap, *p)) {
            paperline_mc->setVisible(true);
            paperUseFlg = true;
            // The roll has left the panel; from now on paperUseFlg is what keeps _paper_tap from
            // giving another.
            paperGetFlg = false;
            paperUseTargetMC = manhole_tap;
            // Paper laid before the first go needs no second button, because checkPaper will find
            // paperUseFlg set and let him walk on.
            if (susumuBtnTapFlg) susumu_btn2->setVisible(true);
            return true;
        }
    }
    if (itemNo == this->itemNo("MANHOLEFUTA")) {
        // The paper covers the lid's place, so the lid can't go back until _manhole_tap has taken
        // the paper up.
        if (paperUseFlg) return false;
        if (hits(*manhole_tap, *p)) {
            manhole_mc->setVisible(true);
            manholeFutaUseFlg = true;
            manholeFutaGetFlg = false;
            playSE(SoundMaster::SE_Close);
            return true;
        }
    }
    if (itemNo == this->itemNo("100YEN") && hits(*jihanki_mc, *p)) {
        // The count must rise before the setter runs, because the setter writes it on the machine:
        // one coin takes it from 0 to 1 and the text to 100円.
        ++jihankiCoinCnt;
        setJihankiStat(JIHANKI_STAT_BUYABLE);
        playSE(SoundMaster::SE_Coin4);
        return true;
    }
    return false;
}

// ---- Taps

bool PomlaStage13::register100(const char* item) { return scene && scene->registGetItem(itemNo(item)); }

void PomlaStage13::_susumu_btn(rt::MouseEvent&) {
    if (susumuBtnTapFlg) return;
    susumu_btn->setVisible(false);
    susumuBtnTapFlg = true;
    setShStat(SH_STAT_WALK);
}

void PomlaStage13::_susumu_btn2(rt::MouseEvent&) {
    if (susumuBtnTapFlg2) return;
    susumu_btn2->setVisible(false);
    susumuBtnTapFlg2 = true;
    // The walk clip was stopped when he halted, so play() in the setter carries it on from that
    // frame instead of starting the walk over.
    setShStat(SH_STAT_WALK);
}

// The bag: opened, then the coin taken out, then closed.
void PomlaStage13::_sh_mc(rt::MouseEvent&) {
    if (randselStat == RANDSEL_STAT_CLOSED) {
        setRandselStat(RANDSEL_STAT_OPENED);
        playSE(SoundMaster::SE_Metal6);
    } else if (!coinGetFlg) {
        // If registering fails the flag stays false and the bag stays open, so the next tap tries
        // again.
        if (register100("100YEN")) coinGetFlg = true;
    } else {
        setRandselStat(RANDSEL_STAT_CLOSED);
        playSE(SoundMaster::SE_Metal6);
    }
}

void PomlaStage13::_toilet_mc(rt::MouseEvent&) {
    setToiletStat(toiletStat == TOILET_STAT_CLOSED ? TOILET_STAT_OPENED : TOILET_STAT_CLOSED);
    playSE(SoundMaster::SE_DoorOpen);
}

void PomlaStage13::_ishi_mc(rt::MouseEvent&) { pickUp("ISHI", ishiGetFlg, ishi_mc); }

// The holder gives its roll once; afterwards the roll only moves between the panel and the
// manhole, and the empty holder rattles.
void PomlaStage13::_paper_tap(rt::MouseEvent&) {
    if (toiletStat != TOILET_STAT_OPENED) return;
    // The cover moves on each tap while the toilet is open, even when the roll lies on the
    // manhole.
    need(*paperholder_mc, "cover_mc")->gotoAndPlay(2);
    if (paperUseFlg) return;
    if (!paperGetFlg) {
        if (register100("TOILETPAPER")) {
            paperGetFlg = true;
            paperholder_mc->gotoAndStop("FRAME_GET");
        }
    } else {
        playSE(SoundMaster::SE_Metal5);
    }
}

void PomlaStage13::_door_mc(rt::MouseEvent&) {
    setDoorStat(doorStat == DOOR_STAT_OPENED ? DOOR_STAT_CLOSED : DOOR_STAT_OPENED);
}

void PomlaStage13::_jihankiBtn_tap(rt::MouseEvent&) {
    if (jihankiStat != JIHANKI_STAT_BUYABLE) return;
    // Zeroed before the setter so that the text falls back to 0円.
    jihankiCoinCnt = 0;
    setJihankiStat(JIHANKI_STAT_URIKIRE);
    showPlay(need(*jihanki_mc, "canjuice_mc"));
    // checkJihanki asks for this flag alone; the can itself may stay in the machine.
    canJuiceBuyFlg = true;
    playSE(SoundMaster::SE_Button);
}

void PomlaStage13::_jihankiDoor_tap(rt::MouseEvent&) {
    if (!canJuiceBuyFlg || canJuiceGetFlg) return;
    if (!register100("CANJUICE")) return;
    need(*jihanki_mc, "canjuice_mc")->setVisible(false);
    canJuiceGetFlg = true;
}

// Takes things up from the top: the paper first, the lid only by a later tap. State changes only
// after register100 succeeds, so a refused item stays where it lies.
void PomlaStage13::_manhole_tap(rt::MouseEvent&) {
    if (paperUseFlg) {
        if (!register100("TOILETPAPER")) return;
        // Marks the roll as held again; otherwise the holder would give a second one.
        paperGetFlg = true;
        paperUseFlg = false;
        paperUseTargetMC = nullptr;
        paperline_mc->setVisible(false);
        // The way on is offered only while the paper lies there; laying it again brings the button
        // back.
        susumu_btn2->setVisible(false);
    } else if (manholeFutaUseFlg) {
        if (!register100("MANHOLEFUTA")) return;
        manhole_mc->setVisible(false);
        // From here checkManhole fails until the lid is dropped back.
        manholeFutaUseFlg = false;
        manholeFutaGetFlg = true;
    }
}

// ---- Setters

void PomlaStage13::setShStat(int s) {
    hideClips({sh_mc, sh_korobi_mc, sh_fall_mc, sh_kind_mc});
    // The walk clip is stopped as well as hidden, since its frames call the checks and a hidden
    // clip that ran on would keep asking them.
    hideAndStop({sh_walk_mc, sh_stop_mc});
    switch (s) {
        case SH_STAT_DEFAULT: sh_mc->setVisible(true); break;
        case SH_STAT_WALK:
            // Of the states here only SH_STAT_STOP lifts this lock, so it holds through the
            // stumbles and the fall.
            if (scene) scene->lockStageMove();
            sh_walk_mc->setVisible(true);
            sh_walk_mc->play();
            // Shuts the bag in the stop clip too, so he is shown with it closed if checkPaper
            // halts him.
            setRandselStat(RANDSEL_STAT_CLOSED);
            break;
        case SH_STAT_KOROBI: showPlay(sh_korobi_mc); break;
        case SH_STAT_KOROBI2: showPlay(sh_korobi2_mc); break;
        case SH_STAT_STOP:
            if (scene) scene->unlockStageMove();
            sh_stop_mc->setVisible(true);
            if (auto* in = dynamic_cast<rt::MovieClip*>(sh_stop_mc->getChildByName("_in"))) in->gotoAndPlay(2);
            break;
        case SH_STAT_FALL: showPlay(sh_fall_mc); break;
        case SH_STAT_KIND: showPlay(sh_kind_mc); break;
        default: break;
    }
    shStat = s;
}

// Both clips carry the same bag, so they are set together and either pose shows the current state.
void PomlaStage13::setRandselStat(int s) {
    sh_mc->gotoAndStop(bagLabel(s));
    sh_stop_mc->gotoAndStop(bagLabel(s));
    randselStat = s;
}

void PomlaStage13::setToiletStat(int s) {
    toilet_mc->gotoAndStop(s == TOILET_STAT_OPENED ? "FRAME_OPENED" : "FRAME_CLOSED");
    paper_tap->setVisible(s == TOILET_STAT_OPENED);
    toiletStat = s;
}

void PomlaStage13::setDoorStat(int s) {
    door_mc->gotoAndStop(s == DOOR_STAT_OPENED ? "FRAME_OPENED" : "FRAME_CLOSED");
    // Compared before the field is overwritten, so only a real change is heard.
    if (s != doorStat) playSE(SoundMaster::SE_Metal4);
    doorStat = s;
}

// Each coin counts 100 yen: 0 gives 0円, 2 gives 200円.
std::string PomlaStage13::yenText(int coins) { return std::to_string(coins * 100) + "円"; }

void PomlaStage13::setJihankiStat(int s) {
    const char* label = s == JIHANKI_STAT_URIKIRE ? "FRAME_URIKIRE" : s == JIHANKI_STAT_BUYABLE ? "FRAME_BUYABLE" : "FRAME_STANDBY";
    need(*jihanki_mc, "btn_mc")->gotoAndStop(label);
    if (auto* text = dynamic_cast<rt::TextField*>(jihanki_mc->getChildByName("coin_text"))) text->setText(yenText(jihankiCoinCnt));
    jihankiStat = s;
}

// ---- The walk's checks and the clips' call-backs

void PomlaStage13::checkIshi() {
    if (ishiGetFlg) return;
    playSE(SoundMaster::SE_Koke);
    setShStat(SH_STAT_KOROBI);
    // Only the ending is chosen here; call_endShKorobi closes the stage later.
    toGameOver(0);
}

void PomlaStage13::checkPaper() {
    // No ending is chosen, so this is the one check he can recover from.
    if (!paperUseFlg) setShStat(SH_STAT_STOP);
}

void PomlaStage13::checkManhole() {
    // The lid alone decides: paper over an open hole doesn't hold him, and its clip goes to the
    // fall frame with him.
    if (manholeFutaUseFlg) return;
    setShStat(SH_STAT_FALL);
    paperline_mc->gotoAndStop("FRAME_FALL");
    toGameOver(1);
}

void PomlaStage13::checkDoor() {
    if (doorStat == DOOR_STAT_CLOSED) {
        ball2_mc->gotoAndPlay(2);
        return;
    }
    // His pose stays as it is until ballHitSh changes it, but the ending is already fixed.
    ball_mc->gotoAndPlay(2);
    toGameOver(2);
}

void PomlaStage13::checkJihanki() {
    if (canJuiceBuyFlg) {
        hito_mc->gotoAndPlay(2);
    } else {
        showPlay(hito2_mc);
    }
    // The page turns in both cases; only the passer-by's clip differs.
    moveStage(2);
}

void PomlaStage13::ballHitSh() {
    setShStat(SH_STAT_KOROBI2);
    playSE(SoundMaster::SE_Boyon);
}

void PomlaStage13::hitoFallSaifu() { saifu_mc->gotoAndPlay(2); }

void PomlaStage13::call_endSaifuFall() {
    kozeni_mc->gotoAndPlay(2);
    // Leaving the walk stops its clip, so the clear at its end can't be reached from this pose.
    setShStat(SH_STAT_KIND);
    playSE(SoundMaster::SE_Coin6);
}

void PomlaStage13::sh_RandselFall() {
    hito2_mc->setVisible(false);
    hito2_bad_mc->gotoAndPlay(2);
    // Settles the passer-by's ending; gameover itself waits for call_endShKind.
    toGameOver(3);
}

void PomlaStage13::call_endShKorobi() {
    playSE(SoundMaster::SE_Boke);
    gameover();
}

void PomlaStage13::call_endShFall() {
    playSE(SoundMaster::SE_Boke);
    gameover();
}

void PomlaStage13::call_endShKind() {
    playSE(SoundMaster::SE_Boke);
    gameover();
}

void PomlaStage13::call_endShWalk() {
    // The result is settled before the stage is closed, the same order as toGameOver and then
    // gameover.
    toClear();
    clear();
}
