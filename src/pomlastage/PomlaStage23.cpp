#include "pomlastage/PomlaStage23.h"

#include "lib/SoundMaster.h"
#include "play/GameScene.h"
#include "play/ItemCtrl.h"

namespace {
const RegisterStage<PomlaStage23> registration(PomlaStage23::CLASS_NAME);
}  // namespace

PomlaStage23::PomlaStage23(Main* main, GameScene* scene) : PomlaStageBase(CLASS_NAME, main, scene, 2, 2) {
    hostScripts(this, {
        {"setGoriraStat", &PomlaStage23::setGoriraStat},
        {"call_endGoriraIkaku", &PomlaStage23::call_endGoriraIkaku},
        {"call_endShKoushou", &PomlaStage23::call_endShKoushou},
        {"call_endSaruObie", &PomlaStage23::call_endSaruObie},
        {"call_endSaruNige", &PomlaStage23::call_endSaruNige},
        {"call_endShBadSaru", &PomlaStage23::call_endShBadSaru},
        {"call_endShFureai", &PomlaStage23::call_endShFureai},
        {"call_endKentaTsuresari", &PomlaStage23::call_endKentaTsuresari},
        {"bananaTapOk", &PomlaStage23::bananaTapOk},
        {"goriraNageOtouto", &PomlaStage23::goriraNageOtouto},
        {"startKogoriraEndMC", &PomlaStage23::startKogoriraEndMC},
        {"call_endOtouto", &PomlaStage23::call_endOtouto},
        {"call_endGoriraEnd", &PomlaStage23::call_endGoriraEnd},
    });
    // The monkey, Kenta; the clear, the clear with the banana at the gorilla.
    setDecisionCards({{2}, {3}}, {{0}, {1}});
    const rt::DisplayObjectContainer& self = *this;
    sh_mc = need(self, "sh_mc");
    sh_koushou_mc = need(self, "sh_koushou_mc");
    sh_fureai_mc = need(self, "sh_fureai_mc");
    otouto_fkds = need(self, "otouto_fkds");
    otouto_mc = need(self, "otouto_mc");
    kenta_mc = need(self, "kenta_mc");
    kenta_tsuresari_mc = need(self, "kenta_tsuresari_mc");
    gorira_back_mc = need(self, "gorira_back_mc");
    gorira_mc = need(self, "gorira_mc");
    gorira_end_mc = need(self, "gorira_end_mc");
    gorira_area = need(self, "gorira_area");
    funsui_mc = need(self, "funsui_mc");
    kirin_mc = need(self, "kirin_mc");
    banana_tree_mc = need(self, "banana_tree_mc");
    banana_mc = need(self, "banana_mc");
    banana_gorira_mc = need(self, "banana_gorira_mc");
    bananaUse_area = need(self, "bananaUse_area");
    saruArray = needGroup(self, "saru_mc", 1, SARU_NUM);
    saru_obie_mc = need(self, "saru_obie_mc");
    saru_nige_mc = need(self, "saru_nige_mc");
    kogorira_mc = need(self, "kogorira_mc");
    kogorira_end_mc = need(self, "kogorira_end_mc");
    kogorira_end_banana_mc = need(self, "kogorira_end_banana_mc");
    display_area = need(self, "display_area");
    for (const char* item : {ITEM_BANANA, ITEM_SARU, ITEM_KOGORIRA}) needItem(item);
    banana_mc->setVisible(false);
    delSaruAll();
    kogorira_mc->setVisible(false);
}

// ---- Start and the stage loop

void PomlaStage23::_start() {
    scene->setItemCtrl();
    addTap(*banana_tree_mc, [this](rt::MouseEvent&) { _banana_tree_mc(); });
    addTap(*banana_gorira_mc, [this](rt::MouseEvent&) { _banana_gorira_mc(); });
    addTap(*banana_mc, [this](rt::MouseEvent&) { _banana_mc(); });
    addGroupTap(saruArray, 1, [this](int key, rt::MouseEvent&) { _saru(key); });
    addTap(*kogorira_mc, [this](rt::MouseEvent&) { _kogorira_mc(); });
    addTap(*gorira_back_mc, [this](rt::MouseEvent&) { _gorira_back_mc(); });
    addTap(*gorira_mc, [this](rt::MouseEvent&) { _gorira_mc(); });
    addTap(*kenta_mc, [this](rt::MouseEvent&) { _kenta_mc(); });
    addTap(*funsui_mc, [this](rt::MouseEvent&) { _funsui_mc(); });
    setShStat(SH_STAT_DEFAULT);
    setGoriraStat(GORIRA_STAT_BACK);
    setFunsuiStat(FUNSUI_STAT_DEFAULT);
    setKirinStat(KIRIN_STAT_DEFAULT);
    setBananaStat(BANANA_STAT_TREE);
}

void PomlaStage23::play_loop(rt::Event&) {
    if (isEnded()) return;
}

void PomlaStage23::onDecided() {
    if (!scene) return;
    if (scene->itemCtrl) scene->itemCtrl->_close();
    scene->lockStageMove();
}

// ---- Operations the clips call

void PomlaStage23::setGoriraStat(int s) {
    hideClips({gorira_mc, gorira_back_mc, gorira_end_mc});
    switch (s) {
        case GORIRA_STAT_BACK: gorira_back_mc->setVisible(true); break;
        case GORIRA_STAT_DEFAULT: showHold(gorira_mc, "FRAME_DEFAULT"); break;
        case GORIRA_STAT_IKAKU:
            showHoldPlayIn(gorira_mc, "FRAME_IKAKU");
            playSE(SoundMaster::SE_Gorira1);
            break;
        case GORIRA_STAT_KIZUKI: showPlay(gorira_end_mc); break;
        default: break;
    }
    goriraStat = s;
}

// Only a threat that is still on ends: the baby handed over during it has made the gorilla
// notice its young, and its ending clip must stay on show while it plays.
void PomlaStage23::call_endGoriraIkaku() {
    if (goriraStat != GORIRA_STAT_IKAKU) return;
    setGoriraStat(GORIRA_STAT_DEFAULT);
}

// Only a negotiation that is still on ends: a monkey handed over in its first frames has the
// hero in its bad scene by now, whose last frame is what ends the stage.
void PomlaStage23::call_endShKoushou() {
    if (shStat != SH_STAT_KOUSHOU) return;
    setShStat(SH_STAT_SHOCK);
}

void PomlaStage23::call_endSaruObie() {
    showPlay(saru_nige_mc);
    playSE(SoundMaster::SE_Saru);
}

void PomlaStage23::call_endSaruNige() { setShStat(SH_STAT_BAD_SARU); }

void PomlaStage23::call_endShBadSaru() { gameover(); }

void PomlaStage23::call_endShFureai() {
    showPlay(kenta_tsuresari_mc);
    kenta_mc->setVisible(false);
    setShStat(SH_STAT_TSURESARI);
    playSE(SoundMaster::SE_Grap);
}

void PomlaStage23::call_endKentaTsuresari() { gameover(); }

void PomlaStage23::bananaTapOk() { bananaTapOkFlg = true; }

void PomlaStage23::goriraNageOtouto() {
    showPlay(otouto_mc);
    setShStat(SH_STAT_TAIKI);
}

void PomlaStage23::startKogoriraEndMC() {
    showPlay(bananaStat == BANANA_STAT_GORIRA ? kogorira_end_banana_mc : kogorira_end_mc);
}

void PomlaStage23::call_endOtouto() { setShStat(SH_STAT_CLEAR); }

void PomlaStage23::call_endGoriraEnd() { clear(); }

// ---- The monkeys and the baby

void PomlaStage23::toujouSaruAll() {
    for (rt::MovieClip* saru : saruArray) {
        saru->setVisible(true);
        saru->gotoAndPlay("FRAME_TOUJOU");
    }
}

// Leaving, each ends its clip hidden on its own.
void PomlaStage23::taijouSaruAll() {
    for (rt::MovieClip* saru : saruArray) saru->gotoAndPlay("FRAME_TAIJOU");
}

void PomlaStage23::delSaruAll() {
    for (rt::MovieClip* saru : saruArray) saru->setVisible(false);
}

void PomlaStage23::toujouKogorira() {
    kogorira_mc->setVisible(true);
    kogorira_mc->gotoAndPlay("FRAME_TOUJOU");
}

// The leaving ends out of sight; the baby stays shown.
void PomlaStage23::taijouKogorira() {
    kogorira_mc->setVisible(true);
    kogorira_mc->gotoAndPlay("FRAME_TAIJOU");
}

void PomlaStage23::delKogorira() { kogorira_mc->setVisible(false); }

// ---- Setters

// The brother's bubble shows only while the hero stands as at the start.
void PomlaStage23::setShStat(int s) {
    hideClips({sh_mc, sh_koushou_mc, otouto_fkds, sh_fureai_mc});
    switch (s) {
        case SH_STAT_DEFAULT:
            showHold(sh_mc, "FRAME_DEFAULT");
            showPlay(otouto_fkds);
            break;
        case SH_STAT_SHOCK: showHold(sh_mc, "FRAME_SHOCK"); break;
        case SH_STAT_KOUSHOU: showPlay(sh_koushou_mc); break;
        case SH_STAT_BAD_SARU: showHoldPlayIn(sh_mc, "FRAME_BAD_SARU"); break;
        case SH_STAT_FUREAI: showPlay(sh_fureai_mc); break;
        case SH_STAT_TSURESARI: break;
        case SH_STAT_KOGORIRA: showHold(sh_mc, "FRAME_DEFAULT"); break;
        case SH_STAT_TAIKI: showHold(sh_mc, "FRAME_TAIKI"); break;
        case SH_STAT_CLEAR: showHold(sh_mc, "FRAME_CLEAR"); break;
        default: break;
    }
    shStat = s;
}

void PomlaStage23::setFunsuiStat(int s) {
    funsui_mc->gotoAndStop(s == FUNSUI_STAT_WATER ? "FRAME_WATER" : "FRAME_DEFAULT");
    funsuiStat = s;
}

void PomlaStage23::setKirinStat(int s) {
    if (s == KIRIN_STAT_WATER) kirin_mc->gotoAndPlay(2);
    else kirin_mc->gotoAndStop(1);
    kirinStat = s;
}

void PomlaStage23::setBananaStat(int s) {
    hideClips({banana_tree_mc, banana_mc, banana_gorira_mc});
    switch (s) {
        case BANANA_STAT_TREE: banana_tree_mc->setVisible(true); break;
        case BANANA_STAT_SARU: banana_mc->setVisible(true); break;
        case BANANA_STAT_GORIRA: banana_gorira_mc->setVisible(true); break;
        default: break;
    }
    bananaStat = s;
}

// ---- Drops: the banana on the ground or at the gorilla, the monkey and the baby on it

bool PomlaStage23::useItem(int item, int x, int y) {
    auto p = dropPrologue(x, y);
    if (!p) return false;
    if (item == itemNo(ITEM_BANANA) && hits(*bananaUse_area, *p)) {
        setBananaStat(BANANA_STAT_SARU);
        if (!saruGetFlg) toujouSaruAll();
        if (!kogoriraGetFlg) toujouKogorira();
        return true;
    }
    // The gorilla pays no heed to a banana alone.
    if (item == itemNo(ITEM_BANANA) && hits(*gorira_area, *p)) {
        setBananaStat(BANANA_STAT_GORIRA);
        return true;
    }
    // Whatever the gorilla and the hero are doing.
    if (item == itemNo(ITEM_SARU) && hits(*gorira_area, *p)) {
        setGoriraStat(GORIRA_STAT_IKAKU);
        showPlay(saru_obie_mc);
        hideAndStop({otouto_fkds});
        toGameOver(0);
        return true;
    }
    if (item == itemNo(ITEM_KOGORIRA) && hits(*gorira_area, *p) && heroFree()) {
        const bool withBanana = bananaStat == BANANA_STAT_GORIRA;
        rt::MovieClip* end = withBanana ? kogorira_end_banana_mc : kogorira_end_mc;
        end->setVisible(true);
        end->gotoAndStop(2);
        if (withBanana) banana_gorira_mc->setVisible(false);
        setShStat(SH_STAT_KOGORIRA);
        setGoriraStat(GORIRA_STAT_KIZUKI);
        hideAndStop({otouto_fkds});
        toClear(withBanana ? 1 : 0);
        return true;
    }
    return false;
}

// ---- Taps

bool PomlaStage23::registBanana() { return scene && scene->registGetItem(itemNo(ITEM_BANANA)); }

// The giraffe keeps watch on the banana until the fountain's water has drawn it away.
void PomlaStage23::_banana_tree_mc() {
    if (bananaStat != BANANA_STAT_TREE || bananaGetFlg || kirinStat != KIRIN_STAT_WATER || !bananaTapOkFlg) return;
    if (pickUp(ITEM_BANANA, bananaGetFlg, nullptr)) setBananaStat(BANANA_STAT_NONE);
}

// Taking the banana from the ground sends away whoever came for it.
void PomlaStage23::_banana_mc() {
    if (bananaStat != BANANA_STAT_SARU || !registBanana()) return;
    setBananaStat(BANANA_STAT_NONE);
    if (!saruGetFlg) taijouSaruAll();
    if (!kogoriraGetFlg) taijouKogorira();
}

void PomlaStage23::_banana_gorira_mc() {
    if (bananaStat != BANANA_STAT_GORIRA || !registBanana()) return;
    setBananaStat(BANANA_STAT_NONE);
}

// One monkey taken, the others are gone for good.
void PomlaStage23::_saru(int) {
    if (pickUp(ITEM_SARU, saruGetFlg, nullptr)) delSaruAll();
}

void PomlaStage23::_kogorira_mc() {
    if (pickUp(ITEM_KOGORIRA, kogoriraGetFlg, nullptr)) delKogorira();
}

void PomlaStage23::_gorira_back_mc() {
    if (goriraStat != GORIRA_STAT_BACK) return;
    setGoriraStat(GORIRA_STAT_DEFAULT);
    setShStat(SH_STAT_SHOCK);
}

// Each tap before the threat starts the negotiation again.
void PomlaStage23::_gorira_mc() {
    if (goriraStat != GORIRA_STAT_DEFAULT) return;
    setShStat(SH_STAT_KOUSHOU);
}

void PomlaStage23::_kenta_mc() {
    if (!heroFree()) return;
    setShStat(SH_STAT_FUREAI);
    toGameOver(1);
}

void PomlaStage23::_funsui_mc() {
    if (funsuiStat != FUNSUI_STAT_DEFAULT) return;
    setFunsuiStat(FUNSUI_STAT_WATER);
    setKirinStat(KIRIN_STAT_WATER);
    playSE(SoundMaster::SE_Water6);
}
