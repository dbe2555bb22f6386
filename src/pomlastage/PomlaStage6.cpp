/*
 * Runs a stage that one press of the go button decides, from where the banana peel lies and how
 * far the pit has been filled. The constructor binds the clips and _start wires the taps; useItem,
 * _banana_mc and _ana_mc then change bananaTarget and anaTapCnt until _susumu_btn reads them,
 * records the result and starts a walk clip. From there the clips drive the stage: their scripts
 * call back here, and the call-backs show the next picture and at last call gameover or clear.
 * susumuStartFlg shuts the tap handlers from the press on.
 */
#include "pomlastage/PomlaStage6.h"

#include <stdexcept>
#include <string>

#include "play/GameScene.h"
#include "lib/SoundMaster.h"
#include "system/MyClickManager.h"

namespace {
const RegisterStage<PomlaStage6> registration(PomlaStage6::CLASS_NAME);


// Serves both friends although it names only Akira's constants: Yuto's have the same numbers (0,
// 1, 2), so the two sets must stay equal. Another number gives the default label.
const char* friendLabel(int s) {
    switch (s) {
        case PomlaStage6::AKIRA_STAT_SEIKOU: return "FRAME_SEIKOU";
        case PomlaStage6::AKIRA_STAT_SHIPPAI: return "FRAME_SHIPPAI";
        default: return "FRAME_DEFAULT";
    }
}
}  // namespace

PomlaStage6::PomlaStage6(Main* main, GameScene* scene) : PomlaStageBase(CLASS_NAME, main, scene, 3, 1) {
    // What its clips' frame scripts call (assets/library/stage6.json); bound first, so that a
    // clip set going below already finds its host.
    hostScripts(this, {
        {"call_endShToujou", &PomlaStage6::call_endShToujou},
        {"call_endWalkToBanana", &PomlaStage6::call_endWalkToBanana},
        {"call_endWalkToAna", &PomlaStage6::call_endWalkToAna},
        {"call_endWalkToBananaAna", &PomlaStage6::call_endWalkToBananaAna},
        {"call_endBananaFly2", &PomlaStage6::call_endBananaFly2},
        {"akiraYutoFail", &PomlaStage6::akiraYutoFail},
        {"call_endUkai", &PomlaStage6::call_endUkai},
    });
    sh_mc = need(*this, "sh_mc");
    sh_walktoBanana_mc = need(*this, "sh_walktoBanana_mc");
    sh_korobi_mc = need(*this, "sh_korobi_mc");
    sh_walktoAna_mc = need(*this, "sh_walktoAna_mc");
    sh_ochi_mc = need(*this, "sh_ochi_mc");
    sh_ukai_mc = need(*this, "sh_ukai_mc");
    sh_clear_mc = need(*this, "sh_clear_mc");
    sh_walktoBananaAna_mc = need(*this, "sh_walktoBananaAna_mc");
    sh_ochi2_mc = need(*this, "sh_ochi2_mc");
    sh_ochi3_mc = need(*this, "sh_ochi3_mc");
    akira_mc = need(*this, "akira_mc");
    yuto_mc = need(*this, "yuto_mc");
    banana_mc = need(*this, "banana_mc");
    banana_mc2 = need(*this, "banana_mc2");
    banana_fly_mc = need(*this, "banana_fly_mc");
    banana_fly_mc2 = need(*this, "banana_fly_mc2");
    ana_mc = need(*this, "ana_mc");
    susumu_btn = need(*this, "susumu_btn");
    itemUse_area = need(*this, "itemUse_area");
    itemUse_area2 = need(*this, "itemUse_area2");
    bananaTarget = itemUse_area;
    // The three groups of the first list match the 0, 1 and 2 passed to toGameOver, the single
    // group of the second matches toClear(0).
    setDecisionCards({{0}, {1}, {2}}, {{3}});
}

void PomlaStage6::_start() {
    scene->setItemCtrl();
    addTap(*susumu_btn, [this](rt::MouseEvent& e) { _susumu_btn(e); }, false);
    // The go button alone darkens while pressed, with the registry's common lightness.
    if (myClickManager) myClickManager->setDownMeido(*susumu_btn, myClickManager->commonDownMeido);
    addTap(*banana_mc, [this](rt::MouseEvent&) { _banana_mc(banana_mc); }, false);
    addTap(*banana_mc2, [this](rt::MouseEvent&) { _banana_mc(banana_mc2); }, false);
    addTap(*ana_mc, [this](rt::MouseEvent& e) { _ana_mc(e); }, false);
    setShStat(SH_STAT_DEFAULT);
    setAkiraStat(AKIRA_STAT_DEFAULT);
    setYutoStat(YUTO_STAT_DEFAULT);
    // Hidden until call_endShToujou shows it, so the stage cannot be decided before that
    // call-back.
    susumu_btn->setVisible(false);
    banana_mc2->setVisible(false);
    bananaTarget = itemUse_area;
}

// The stage counts no frames: everything after the go press is driven by the clips.
void PomlaStage6::play_loop(rt::Event&) {
    if (isEnded()) return;
}

bool PomlaStage6::useItem(int itemNo, int x, int y) {
    auto p = dropPrologue(x, y);
    if (!p || itemNo != this->itemNo("BANANAKAWA")) return false;
    // Spot 2 is tried first, so it wins where the two areas overlap.
    if (hits(*itemUse_area2, *p)) {
        layPeel(itemUse_area2, banana_mc2);
        return true;
    }
    if (hits(*itemUse_area, *p)) {
        layPeel(itemUse_area, banana_mc);
        return true;
    }
    return false;
}

// Keeps target, flag and picture in step; _banana_mc reverses the same three. The other spot's
// picture is not touched here, because _banana_mc hid it when the peel was picked up.
void PomlaStage6::layPeel(rt::MovieClip* area, rt::MovieClip* peel) {
    bananaTarget = area;
    bananaHaveFlg = false;
    peel->setVisible(true);
}

void PomlaStage6::_banana_mc(rt::MovieClip* peel) {
    if (susumuStartFlg || bananaHaveFlg) return;
    if (!scene->registGetItem(itemNo("BANANAKAWA"))) return;
    bananaHaveFlg = true;
    bananaTarget = nullptr;
    peel->setVisible(false);
}

void PomlaStage6::_ana_mc(rt::MouseEvent&) {
    if (susumuStartFlg || anaTapCnt >= ANA_TAP_CNT_MAX) return;
    ++anaTapCnt;
    // Frame 1 is the untouched pit, so taps 1, 2 and 3 show frames 2, 3 and 4; a fourth is stopped
    // by the guard above.
    ana_mc->gotoAndStop(anaTapCnt + 1);
    playSE(SoundMaster::SE_Sand);
}

void PomlaStage6::_susumu_btn(rt::MouseEvent&) {
    if (susumuStartFlg) return;
    susumu_btn->setVisible(false);
    susumuStartFlg = true;
    // A peel on the first spot loses even if the pit is filled, so it is tested first. With the
    // peel elsewhere, an unfilled pit (say 2 taps of 3) gives ending 2 if the peel lies beside it
    // and ending 1 if it is in the panel. Three taps win in both of those cases.
    if (bananaTarget == itemUse_area) {
        setShStat(SH_STAT_WALKTO_BANANA);
        toGameOver(0);
    } else if (anaTapCnt < ANA_TAP_CNT_MAX) {
        if (bananaTarget == itemUse_area2) {
            setShStat(SH_STAT_WALKTO_BANANA_ANA);
            toGameOver(2);
        } else {
            setShStat(SH_STAT_WALKTO_ANA);
            toGameOver(1);
        }
    } else {
        setShStat(SH_STAT_UKAI);
        toClear(0);
    }
}

// Hides all ten pictures of the hero before showing the one for the state, so that two never
// overlap. A number outside the switch leaves him hidden but is still recorded.
void PomlaStage6::setShStat(int s) {
    hideClips({sh_mc, sh_korobi_mc, sh_ochi_mc, sh_ochi2_mc, sh_ochi3_mc, sh_walktoBanana_mc, sh_walktoAna_mc, sh_ukai_mc,
               sh_clear_mc, sh_walktoBananaAna_mc});
    switch (s) {
        case SH_STAT_DEFAULT: showPlay(sh_mc); break;
        case SH_STAT_WALKTO_BANANA: showPlay(sh_walktoBanana_mc); break;
        case SH_STAT_KOROBU:
            showPlay(sh_korobi_mc);
            playSE(SoundMaster::SE_Suberi);
            break;
        case SH_STAT_WALKTO_ANA: showPlay(sh_walktoAna_mc); break;
        case SH_STAT_OCHI:
            sh_ochi_mc->setVisible(true);
            playSE(SoundMaster::SE_Zukkoke);
            break;
        case SH_STAT_UKAI: showPlay(sh_ukai_mc); break;
        case SH_STAT_CLEAR: sh_clear_mc->setVisible(true); break;
        case SH_STAT_WALKTO_BANANA_ANA: showPlay(sh_walktoBananaAna_mc); break;
        case SH_STAT_OCHI_BANANA:
            showPlay(sh_ochi2_mc);
            playSE(SoundMaster::SE_Suberi);
            break;
        case SH_STAT_OCHI_BANANA2: sh_ochi3_mc->setVisible(true); break;
        default: break;
    }
    shStat = s;
}

void PomlaStage6::setAkiraStat(int s) {
    akira_mc->gotoAndStop(friendLabel(s));
    // Only Akira's setter plays the sound, so friendsTo, which sets both friends, is heard once.
    if (s == AKIRA_STAT_SEIKOU) playSE(SoundMaster::SE_Mogori);
    akiraStat = s;
}

void PomlaStage6::setYutoStat(int s) {
    yuto_mc->gotoAndStop(friendLabel(s));
    yutoStat = s;
}

void PomlaStage6::friendsTo(int akira, int yuto) {
    setAkiraStat(akira);
    setYutoStat(yuto);
}

void PomlaStage6::call_endShToujou() { susumu_btn->setVisible(true); }

void PomlaStage6::call_endWalkToBanana() {
    banana_fly_mc->gotoAndPlay(2);
    banana_mc->setVisible(false);
    setShStat(SH_STAT_KOROBU);
    friendsTo(AKIRA_STAT_SEIKOU, YUTO_STAT_SEIKOU);
    gameover();
}

void PomlaStage6::call_endWalkToAna() {
    setShStat(SH_STAT_OCHI);
    friendsTo(AKIRA_STAT_SEIKOU, YUTO_STAT_SEIKOU);
    gameover();
}

// Unlike the other two walks this one does not end the stage itself: gameover waits for
// call_endBananaFly2, after the flying peel.
void PomlaStage6::call_endWalkToBananaAna() {
    setShStat(SH_STAT_OCHI_BANANA);
    banana_fly_mc2->gotoAndPlay(2);
    banana_mc2->setVisible(false);
    playSE(SoundMaster::SE_Throw);
}

void PomlaStage6::call_endBananaFly2() {
    setShStat(SH_STAT_OCHI_BANANA2);
    friendsTo(AKIRA_STAT_SEIKOU, YUTO_STAT_SEIKOU);
    playSE(SoundMaster::SE_Eat);
    gameover();
}

// Changes the friends only; the clear comes from call_endUkai.
void PomlaStage6::akiraYutoFail() { friendsTo(AKIRA_STAT_SHIPPAI, YUTO_STAT_SHIPPAI); }

void PomlaStage6::call_endUkai() {
    setShStat(SH_STAT_CLEAR);
    clear();
}
