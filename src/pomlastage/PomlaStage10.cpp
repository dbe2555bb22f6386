/*
 * Taps set flags and the knob position, and play_loop reads them through heat(), which settles
 * nikuStat. The eat button stops heat(), and from then on nikuStat alone picks the ending:
 * startTaberu() announces it and sets the eating poses, then the hero's clip calls back into
 * call_endTaberu(). That starts one of three stagings, which play_loop steps until gameover() or
 * clear(). The stage therefore moves on only if its clips report their ends.
 */
#include "pomlastage/PomlaStage10.h"

#include "app/Main.h"
#include "play/GameScene.h"
#include "lib/SoundMaster.h"

namespace {
const RegisterStage<PomlaStage10> registration(PomlaStage10::CLASS_NAME);

// The diners' labels by state, the same for all three.
const char* dinerLabel(int s) {
    // The cases use the hero's constants, so Akira's and Yuto's must keep the same numbers, 4 for
    // clear and 5 for bad. Any value outside 1 to 5 shows the default pose.
    switch (s) {
        case PomlaStage10::SH_STAT_EAT1: return "FRAME_EAT1";
        case PomlaStage10::SH_STAT_EAT2: return "FRAME_EAT2";
        case PomlaStage10::SH_STAT_EAT3: return "FRAME_EAT3";
        case PomlaStage10::SH_STAT_CLEAR: return "FRAME_CLEAR";
        case PomlaStage10::SH_STAT_BAD: return "FRAME_BAD";
        default: return "FRAME_DEFAULT";
    }
}
}  // namespace

PomlaStage10::PomlaStage10(Main* main, GameScene* scene) : PomlaStageBase(CLASS_NAME, main, scene, 2, 1) {
    const rt::DisplayObjectContainer& self = *this;
    sh_mc = need(self, "sh_mc");
    akira_mc = need(self, "akira_mc");
    yuto_mc = need(self, "yuto_mc");
    hotplate_mc = need(self, "hotplate_mc");
    tsumami_mc = need(self, "tsumami_mc");
    fire_mc = need(self, "fire_mc");
    abura_mc = need(self, "abura_mc");
    chichi_mc = need(self, "chichi_mc");
    plug1_mc = need(self, "plug1_mc");
    cable1_mc = need(self, "cable1_mc");
    plug2_tap = need(self, "plug2_tap");
    cable2_mc = need(self, "cable2_mc");
    nikutachi_mc = need(self, "nikutachi_mc");
    haha_mc = need(self, "haha_mc");
    otouto_mc = need(self, "otouto_mc");
    clock_mc = need(self, "clock_mc");
    taberu_btn = need(self, "taberu_btn");
    gohan2_mc = need(self, "gohan2_mc");
    gameover_mc = need(self, "gameover_mc");
    display_area = need(self, "display_area");
    // The plate's meat and the toilet scene's knocking are driven through their parents.
    for (const char* name : {"niku1_mc", "niku2_mc", "niku3_mc"}) need(*need(*hotplate_mc, "_in"), name);
    knock_mc = need(*gameover_mc, "_in");
    // The raw, the burnt and the done meat: one card each, in that order.
    setDecisionCards({{0}, {1}}, {{2}});
    // The clips call back by these names. Without call_endMoveChichi the plug could not go in, and
    // without call_endTaberu no staging would start.
    hostScripts(this, {
        {"call_endMoveChichi", &PomlaStage10::call_endMoveChichi},
        {"call_endTaberu", &PomlaStage10::call_endTaberu},
    });
}

// ---- Start and the stage loop

void PomlaStage10::_start() {
    scene->setItemCtrl();
    addTap(*taberu_btn, [this](rt::MouseEvent& e) { _taberu_btn(e); }, false);
    addTap(*otouto_mc, [this](rt::MouseEvent& e) { _otouto_mc(e); }, false);
    addTap(*plug2_tap, [this](rt::MouseEvent& e) { _plug2_tap(e); }, false);
    addTap(*haha_mc, [this](rt::MouseEvent& e) { _haha_mc(e); }, false);
    addTap(*chichi_mc, [this](rt::MouseEvent& e) { _chichi_mc(e); }, false);
    addTap(*plug1_mc, [this](rt::MouseEvent& e) { _plug1_mc(e); }, false);
    addTap(*tsumami_mc, [this](rt::MouseEvent& e) { _tsumami_mc(e); }, false);
    // Unplugged, this only shows where the knob stands.
    setTsumamiStat(TSUMAMI_STAT_MAX);
    clock_mc->gotoAndPlay(2);
}

// A staging, once started, is all the frame does.
void PomlaStage10::play_loop(rt::Event&) {
    if (isEnded()) return;
    if (bad1EnshutsuFlg) return playBad1Enshutsu();
    if (bad2EnshutsuFlg) return playBad2Enshutsu();
    if (clearEnshutsuFlg) return playClearEnshutsu();
    // With the eat button tapped the meat no longer changes, so call_endTaberu() finds the same
    // nikuStat that startTaberu() decided the ending from.
    if (!taberuBtnFlg) heat();
}

// The raw meat: the toilet scene comes in the middle of the white fade and holds 48 frames.
void PomlaStage10::playBad1Enshutsu() {
    // The count is tested before stagingStep() runs, so the scene is set up and its sound played
    // in the first frame only.
    if (bad1EnshutsuCnt == 0) {
        gameover_mc->setVisible(true);
        knock_mc->gotoAndPlay(2);
        stopGrillLoops();
        playSE(SoundMaster::SE_Toilet);
    }
    if (!stagingStep(bad1EnshutsuFlg, bad1EnshutsuCnt, BAD1_ENSHUTSU_CNT)) return;
    gameover();
    knock_mc->stop();
}

void PomlaStage10::playBad2Enshutsu() {
    if (!stagingStep(bad2EnshutsuFlg, bad2EnshutsuCnt, BAD2_ENSHUTSU_CNT)) {
        // The poses change once the count reaches DEFALT_FPS, and the staging then runs on to its
        // limit. BAD2_ENSHUTSU_CNT has to stay above that count for the bad poses to be seen.
        if (bad2EnshutsuCnt == int(Main::DEFALT_FPS)) {
            setShStat(SH_STAT_BAD);
            setAkiraStat(AKIRA_STAT_BAD);
            setYutoStat(YUTO_STAT_BAD);
        }
        return;
    }
    gameover();
    playSE(SoundMaster::SE_Incorrect);
}

void PomlaStage10::playClearEnshutsu() {
    if (!stagingStep(clearEnshutsuFlg, clearEnshutsuCnt, CLEAR_ENSHUTSU_CNT_MAX)) {
        if (clearEnshutsuCnt == int(Main::DEFALT_FPS)) {
            setShStat(SH_STAT_CLEAR);
            setAkiraStat(AKIRA_STAT_CLEAR);
            setYutoStat(YUTO_STAT_CLEAR);
        }
        return;
    }
    clear();
    playSE(SoundMaster::SE_Correct);
}

// The first frame after the plug went in only starts the heating; from the next one on, the
// first frame with the knob off its minimum decides the meat for good.
void PomlaStage10::heat() {
    if (yakiStat == 0) {
        if (!plug1TapFlg) return;
        yakiStat = 1;
        setNikuStat(NIKU_STAT_YAKI);
        return;
    }
    // At the minimum the plate waits in state 1 with the meat still raw, however many frames pass.
    if (yakiStat != 1 || tsumamiStat == TSUMAMI_STAT_MIN) return;
    // With YAKI_CNT_MAX at 0 the first pass raises yakiCnt to 1, and 1 >= 0 settles the meat at
    // once: NIKU_STAT_OK at the middle, NIKU_STAT_KOGE at the maximum. With a higher limit a
    // single frame at the maximum would still burn the meat, since kogeFlg is not lowered again.
    if (tsumamiStat == TSUMAMI_STAT_MAX) kogeFlg = true;
    if (++yakiCnt >= YAKI_CNT_MAX) {
        yakiStat = 2;
        setNikuStat(kogeFlg ? NIKU_STAT_KOGE : NIKU_STAT_OK);
    }
}

// ---- Drops

bool PomlaStage10::useItem(int, int x, int y) {
    dropPrologue(x, y);
    return false;
}

// ---- Endings

void PomlaStage10::gameover() {
    // The guard comes before the base call, so a second call, or one after clear(), changes
    // nothing.
    if (isEnded()) return;
    PomlaStageBase::gameover();
    stopGrillLoops();
}

void PomlaStage10::clear() {
    if (isEnded()) return;
    PomlaStageBase::clear();
    stopGrillLoops();
}

void PomlaStage10::stopGrillLoops() {
    if (!soundMaster) return;
    soundMaster->stopSE(SoundMaster::SELOOP_Yakiniku);
    soundMaster->stopSE(SoundMaster::SELOOP_Fire);
}

// ---- Setters

// Each setting restarts its own effects and loop; unplugged, only the knob changes.
void PomlaStage10::setTsumamiStat(int s) {
    // All is cleared first, so going from the maximum to the middle leaves no flame or fire loop
    // behind, and a call with the present setting starts its effects afresh.
    for (rt::MovieClip* effect : {fire_mc, abura_mc}) {
        effect->setVisible(false);
        effect->gotoAndStop(1);
    }
    tsumami_mc->setVisible(false);
    stopGrillLoops();
    rt::MovieClip* plate = plateIn();
    switch (s) {
        case TSUMAMI_STAT_MAX:
            showHold(tsumami_mc, "FRAME_MAX");
            if (plug1TapFlg) {
                showPlay(fire_mc);
                showPlay(abura_mc);
                if (plate) plate->gotoAndPlay(2);
                playSE(SoundMaster::SELOOP_Fire);
            }
            break;
        case TSUMAMI_STAT_MIDDLE:
            showHold(tsumami_mc, "FRAME_MIDDLE");
            if (plug1TapFlg) {
                showPlay(abura_mc);
                if (plate) plate->gotoAndPlay(2);
                playSE(SoundMaster::SELOOP_Yakiniku);
            }
            break;
        case TSUMAMI_STAT_MIN:
            showHold(tsumami_mc, "FRAME_MIN");
            if (plate) plate->gotoAndStop(1);
            break;
        default: break;
    }
    tsumamiStat = s;
}

void PomlaStage10::setNikuStat(int s) {
    // NIKU_STAT_YAKI shares the raw label with NIKU_STAT_NAMA, so the start of heating does not
    // show on the meat. Both also count as raw when it is eaten.
    switch (s) {
        case NIKU_STAT_OK: hotplate_mc->gotoAndStop("FRAME_OK"); break;
        case NIKU_STAT_KOGE: hotplate_mc->gotoAndStop("FRAME_KOGE"); break;
        default: hotplate_mc->gotoAndStop("FRAME_NAMA"); break;
    }
    nikuStat = s;
}

// Showing an eating label starts the eating clip placed there from its first frame.
void PomlaStage10::setDinerStat(rt::MovieClip* diner, int s) {
    diner->setVisible(false);
    showHold(diner, dinerLabel(s));
}

void PomlaStage10::setShStat(int s) {
    setDinerStat(sh_mc, s);
    shStat = s;
}

void PomlaStage10::setAkiraStat(int s) {
    setDinerStat(akira_mc, s);
    if (s == AKIRA_STAT_CLEAR) gohan2_mc->setVisible(false);
    akiraStat = s;
}

void PomlaStage10::setYutoStat(int s) {
    setDinerStat(yuto_mc, s);
    yutoStat = s;
}

// Looked up on each call, because a pointer kept from before a label change would miss the new
// instance. The result is null if the child is absent or no MovieClip, and callers then skip the
// plate.
rt::MovieClip* PomlaStage10::plateIn() const {
    return dynamic_cast<rt::MovieClip*>(hotplate_mc->getChildByName("_in"));
}

// ---- The eating

// Whatever lies on the plate is eaten; the hero's eating clip ends in call_endTaberu.
void PomlaStage10::startTaberu() {
    if (rt::MovieClip* plate = plateIn()) {
        plate->stop();
        for (const char* name : {"niku1_mc", "niku2_mc", "niku3_mc"})
            if (auto* niku = plate->getChildByName(name)) niku->setVisible(false);
    }
    // The indexes count within the lists of setDecisionCards(): raw is 0 and burnt is 1 among the
    // losses, done is 0 among the clears. call_endTaberu() tests the same three cases and has to
    // stay in step.
    if (nikuStat == NIKU_STAT_KOGE) {
        dinersTo(SH_STAT_EAT3);
        toGameOver(1);
    } else if (nikuStat == NIKU_STAT_OK) {
        dinersTo(SH_STAT_EAT2);
        toClear(0);
    } else {
        dinersTo(SH_STAT_EAT1);
        toGameOver(0);
    }
}

void PomlaStage10::dinersTo(int s) {
    setAkiraStat(s);
    setYutoStat(s);
    setShStat(s);
}

// ---- Call-backs of the clips

void PomlaStage10::call_endMoveChichi() { chichiEndMoveFlg = true; }

void PomlaStage10::call_endTaberu() {
    // Only the raw ending fades and sounds at once. For burnt meat SE_Incorrect waits until
    // playBad2Enshutsu() ends the stage.
    if (nikuStat == NIKU_STAT_OK) {
        startStaging(clearEnshutsuFlg, clearEnshutsuCnt);
    } else if (nikuStat == NIKU_STAT_KOGE) {
        startStaging(bad2EnshutsuFlg, bad2EnshutsuCnt);
    } else {
        scene->startFade();
        startStaging(bad1EnshutsuFlg, bad1EnshutsuCnt);
        playSE(SoundMaster::SE_Incorrect);
    }
}

// ---- Taps

void PomlaStage10::_tsumami_mc(rt::MouseEvent&) {
    // The knob starts at the maximum, so one tap before plugging in sets it up for done meat,
    // while two taps give the minimum, which puts the decision off.
    const int next = tsumamiStat == TSUMAMI_STAT_MAX ? TSUMAMI_STAT_MIDDLE
                     : tsumamiStat == TSUMAMI_STAT_MIDDLE ? TSUMAMI_STAT_MIN
                                                          : TSUMAMI_STAT_MAX;
    setTsumamiStat(next);
    playSE(SoundMaster::SE_Kachi);
}

void PomlaStage10::_chichi_mc(rt::MouseEvent&) {
    if (chichiTapFlg) return;
    chichiTapFlg = true;
    chichi_mc->gotoAndPlay(2);
}

// Before the father has moved aside the plug cannot reach the socket, and stays tappable.
void PomlaStage10::_plug1_mc(rt::MouseEvent&) {
    if (plug1TapFlg || !chichiEndMoveFlg) return;
    plug1TapFlg = true;
    plug1_mc->setVisible(false);
    cable1_mc->gotoAndStop(2);
    // The knob keeps its value. This repeated call, made with plug1TapFlg already raised, is what
    // starts the effects and the loop of the present setting.
    setTsumamiStat(tsumamiStat);
}

void PomlaStage10::_plug2_tap(rt::MouseEvent&) {
    // This plug plays no part in the heating. The flag keeps a second tap from adding the
    // collection number again.
    if (plug2TapFlg) return;
    plug2TapFlg = true;
    cable2_mc->gotoAndStop(2);
    nikutachi_mc->gotoAndPlay(2);
    scene->addStageCollectionNo(3);
}

void PomlaStage10::_haha_mc(rt::MouseEvent&) {
    if (hahaTapFlg) return;
    hahaTapFlg = true;
    haha_mc->gotoAndPlay(2);
}

void PomlaStage10::_otouto_mc(rt::MouseEvent&) {
    if (otoutoTapFlg) return;
    otoutoTapFlg = true;
    otouto_mc->gotoAndPlay(2);
}

void PomlaStage10::_taberu_btn(rt::MouseEvent&) {
    if (taberuBtnFlg) return;
    taberuBtnFlg = true;
    taberu_btn->setVisible(false);
    scene->lockStageMove();
    startTaberu();
}
