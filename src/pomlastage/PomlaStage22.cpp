#include "pomlastage/PomlaStage22.h"

#include <algorithm>
#include <cstddef>

#include "lib/SoundMaster.h"
#include "play/GameScene.h"

namespace {
const RegisterStage<PomlaStage22> registration(PomlaStage22::CLASS_NAME);
}  // namespace

PomlaStage22::PomlaStage22(Main* main, GameScene* scene) : PomlaStageBase(CLASS_NAME, main, scene, 2, 1) {
    hostScripts(this, {
        {"setShStat", &PomlaStage22::setShStat},
        {"call_endFuneMove", &PomlaStage22::call_endFuneMove},
        {"call_endYashinomiFall", &PomlaStage22::call_endYashinomiFall},
        {"shKobinNagashi", &PomlaStage22::shKobinNagashi},
        {"call_endKobinNagashi", &PomlaStage22::call_endKobinNagashi},
        {"call_endHeriToujou", &PomlaStage22::call_endHeriToujou},
        {"call_endShClear", &PomlaStage22::call_endShClear},
    });
    // The coconut, the letter in the bottle; the rescue.
    setDecisionCards({{2}, {1}}, {{0}});
    const rt::DisplayObjectContainer& self = *this;
    sh_mc = need(self, "sh_mc");
    sh_clear_mc = need(self, "sh_clear_mc");
    sunaMcArray = needGroup(self, "suna_mc", 0, SUNA_NUM);
    sunaStatArray.assign(SUNA_NUM, 0);
    kemuri_eff = need(self, "kemuri_eff");
    yashinomi_mc = need(self, "yashinomi_mc");
    yashinoki1_mc = need(self, "yashinoki1_mc");
    yashinoki2_mc = need(self, "yashinoki2_mc");
    bag_mc = need(self, "bag_mc");
    kobin_mc = need(self, "kobin_mc");
    kobin_nagashi_mc = need(self, "kobin_nagashi_mc");
    fune_mc = need(self, "fune_mc");
    heri_mc = need(self, "heri_mc");
    gameover_mc = need(self, "gameover_mc");
    sos_mc = need(self, "sos_mc");
    display_area = need(self, "display_area");
    for (const char* item : {ITEM_KOBIN, ITEM_KAMITOPEN}) needItem(item);
    gameover_mc->setVisible(false);
}

// ---- Start and the stage loop

void PomlaStage22::_start() {
    scene->setItemCtrl();
    addTap(*yashinomi_mc, [this](rt::MouseEvent& e) { _yashinomi_mc(e); });
    addTap(*bag_mc, [this](rt::MouseEvent& e) { _bag_mc(e); });
    addTap(*kobin_mc, [this](rt::MouseEvent& e) { _kobin_mc(e); });
    addTap(*fune_mc, [this](rt::MouseEvent& e) { _fune_mc(e); });
    addGroupTap(sunaMcArray, 0, [this](int key, rt::MouseEvent& e) { _suna_mc(key, e); });
    setShStat(SH_STAT_DEFAULT);
    setBagStat(BAG_STAT_CLOSED);
    setHeriStat(HERI_STAT_NONE);
}

void PomlaStage22::play_loop(rt::Event&) {
    if (isEnded()) return;
    badStagingStep();
}

// The white fade lets one step through at full white: the first, which puts the picture of
// the ending in the boat's place behind the white. The step that finds the count at its limit
// ends the stage.
void PomlaStage22::badStagingStep() {
    if (!badEnshutsuFlg) return;
    if (badEnshutsuCnt == 0) {
        fune_mc->setVisible(false);
        gameover_mc->setVisible(true);
    }
    if (stagingStep(badEnshutsuFlg, badEnshutsuCnt, BAD_ENSHUTSU_CNT_MAX)) gameover();
}

void PomlaStage22::onDecided() { scene->lockStageMove(); }

// ---- Drops: both items go to the hero; the second of the two seals the letter

bool PomlaStage22::useItem(int no, int x, int y) {
    auto p = dropPrologue(x, y);
    if (!p || !hits(*sh_mc, *p)) return false;
    if (no == itemNo(ITEM_KOBIN)) {
        if (shStat == SH_STAT_DEFAULT) {
            setShStat(SH_STAT_KOBIN);
            return true;
        }
        if (shStat == SH_STAT_KAMITOPEN) {
            setShStat(SH_STAT_KOBIN_TSUMERU);
            toGameOver(1);
            return true;
        }
    }
    if (no == itemNo(ITEM_KAMITOPEN)) {
        if (shStat == SH_STAT_DEFAULT) {
            setShStat(SH_STAT_KAMITOPEN);
            return true;
        }
        if (shStat == SH_STAT_KOBIN) {
            setShStat(SH_STAT_KOBIN_TSUMERU);
            toGameOver(1);
            return true;
        }
    }
    return false;
}

// ---- Taps

// The coconut and the boat answer only a hero with empty hands in his default state.
void PomlaStage22::_yashinomi_mc(rt::MouseEvent&) {
    if (yashinomiTapFlg || shStat != SH_STAT_DEFAULT) return;
    yashinomi_mc->gotoAndPlay(2);
    yashinomiTapFlg = true;
    toGameOver(0);
}

void PomlaStage22::_bag_mc(rt::MouseEvent&) {
    if (bagStat == BAG_STAT_CLOSED) {
        setBagStat(BAG_STAT_OPENED);
        playSE(SoundMaster::SE_Bush2);
    } else if (!kamitopenGetFlg) {
        // A full panel leaves them in the bag, to be tapped again.
        if (!scene->registGetItem(itemNo(ITEM_KAMITOPEN))) return;
        kamitopenGetFlg = true;
        setBagStat(BAG_STAT_OPENED);
    } else {
        setBagStat(BAG_STAT_CLOSED);
        playSE(SoundMaster::SE_Bush2);
    }
}

void PomlaStage22::_kobin_mc(rt::MouseEvent&) { pickUp(ITEM_KOBIN, kobinGetFlg, kobin_mc); }

void PomlaStage22::_fune_mc(rt::MouseEvent&) {
    if (funeTapFlg || shStat != SH_STAT_DEFAULT) return;
    fune_mc->gotoAndPlay(2);
    funeTapFlg = true;
    setShStat(SH_STAT_FUNE);
}

// Each patch takes three taps, in any order and whatever the hero holds; only the tap that
// completes a patch can complete the island.
void PomlaStage22::_suna_mc(int key, rt::MouseEvent&) {
    int& level = sunaStatArray[std::size_t(key)];
    if (level >= SUNA_STAT_DUG) return;
    ++level;
    sunaMcArray[std::size_t(key)]->gotoAndStop(level + 1);
    kemuri_eff->setX(mouseX());
    kemuri_eff->setY(mouseY());
    kemuri_eff->gotoAndPlay(2);
    playSE(SoundMaster::SE_Sand);
    if (level == SUNA_STAT_DUG && allDug()) {
        toClear(0);
        startHeri();
    }
}

bool PomlaStage22::allDug() const {
    return std::all_of(sunaStatArray.begin(), sunaStatArray.end(), [](int level) { return level == SUNA_STAT_DUG; });
}

// The rotor's wind sways the palms; the coconut is gone from the swaying tree.
void PomlaStage22::startHeri() {
    setHeriStat(HERI_STAT_TOUJOU);
    yashinoki1_mc->gotoAndPlay("FRAME_LOOP");
    yashinoki2_mc->gotoAndPlay("FRAME_LOOP");
    yashinomi_mc->setVisible(false);
}

// ---- Setters

void PomlaStage22::setShStat(int s) {
    hideClips({sh_mc, sh_clear_mc});
    switch (s) {
        case SH_STAT_DEFAULT: showHold(sh_mc, "FRAME_DEFAULT"); break;
        case SH_STAT_FUNE: showHold(sh_mc, "FRAME_FUNE"); break;
        case SH_STAT_KOBIN: showHold(sh_mc, "FRAME_KOBIN"); break;
        case SH_STAT_KAMITOPEN: showHold(sh_mc, "FRAME_KAMITOPEN"); break;
        case SH_STAT_KOBIN_TSUMERU: showHoldPlayIn(sh_mc, "FRAME_KOBIN_TSUMERU"); break;
        case SH_STAT_YASHINOMI: showHold(sh_mc, "FRAME_YASHINOMI"); break;
        case SH_STAT_CLEAR: showPlay(sh_clear_mc); break;
        default: break;
    }
    shStat = s;
}

void PomlaStage22::setBagStat(int s) {
    if (s == BAG_STAT_OPENED) {
        bag_mc->gotoAndStop("FRAME_OPENED");
        if (auto* kamitopen = bag_mc->part<rt::MovieClip>("kamitopen_mc")) kamitopen->setVisible(!kamitopenGetFlg);
    } else {
        bag_mc->gotoAndStop("FRAME_CLOSED");
    }
    bagStat = s;
}

void PomlaStage22::setHeriStat(int s) {
    if (s == HERI_STAT_TOUJOU) {
        showPlay(heri_mc);
        playSE(SoundMaster::SELOOP_Heri);
    } else {
        heri_mc->setVisible(false);
    }
}

// ---- Operations the clips call

// The boat's row ends with the hero back on the beach, unless the helicopter has taken him
// up meanwhile: the rescue he is in plays on in view.
void PomlaStage22::call_endFuneMove() {
    if (shStat == SH_STAT_FUNE) setShStat(SH_STAT_DEFAULT);
}

void PomlaStage22::call_endYashinomiFall() { gameover(); }

void PomlaStage22::shKobinNagashi() {
    kobin_nagashi_mc->gotoAndPlay(2);
    playSE(SoundMaster::SE_Water3);
}

void PomlaStage22::call_endKobinNagashi() {
    scene->startFade();
    startStaging(badEnshutsuFlg, badEnshutsuCnt);
}

void PomlaStage22::call_endHeriToujou() { setShStat(SH_STAT_CLEAR); }

void PomlaStage22::call_endShClear() { clear(); }
