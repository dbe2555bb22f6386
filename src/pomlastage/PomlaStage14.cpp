#include "pomlastage/PomlaStage14.h"

#include <string>

#include "lib/SoundMaster.h"
#include "play/GameScene.h"

namespace {
const RegisterStage<PomlaStage14> registration(PomlaStage14::CLASS_NAME);

const char* const HERO_LABELS[] = {"FRAME_DEFAULT", "FRAME_ASERI", "FRAME_BAD", "FRAME_CLEAR"};

void holdChild(rt::MovieClip* parent, const char* name, const char* label) {
    if (auto* clip = dynamic_cast<rt::MovieClip*>(parent->getChildByName(name))) clip->gotoAndStop(label);
}

void showChild(rt::MovieClip* parent, const char* name, bool shown) {
    if (auto* obj = parent->getChildByName(name)) obj->setVisible(shown);
}
}  // namespace

PomlaStage14::PomlaStage14(Main* main, GameScene* scene) : PomlaStageBase(CLASS_NAME, main, scene, 2, 1) {
    hostScripts(this, {
        {"setHikidashiLeftStat", &PomlaStage14::setHikidashiLeftStat},
        {"putKagami", &PomlaStage14::putKagami},
        {"call_endHito", &PomlaStage14::call_endHito},
        {"call_endGhostBrashing", &PomlaStage14::call_endGhostBrashing},
        {"call_endGhostKaeru", &PomlaStage14::call_endGhostKaeru},
        {"call_openedShouji", &PomlaStage14::call_openedShouji},
        {"call_closedShouji", &PomlaStage14::call_closedShouji},
        {"call_EndKagamiSh", &PomlaStage14::call_EndKagamiSh},
    });
    // The fifth noise, the salt; the clear.
    setDecisionCards({{0}, {1}}, {{4}});
    sh_mc = need(*this, "sh_mc");
    ghost_mc = need(*this, "ghost_mc");
    ghost_have_mc = need(*this, "ghost_have_mc");
    ghost_brashing_mc = need(*this, "ghost_brashing_mc");
    ghost_kaeru_mc = need(*this, "ghost_kaeru_mc");
    ghost_bad_mc = need(*this, "ghost_bad_mc");
    hito_mc = need(*this, "hito_mc");
    clock_mc = need(*this, "clock_mc");
    tanshin_mc = need(*clock_mc, "tanshin_mc");
    choushin_mc = need(*clock_mc, "choushin_mc");
    switch_mc = need(*this, "switch_mc");
    kurai_filter = need(*this, "kurai_filter");
    shouji_mc = need(*this, "shouji_mc");
    tv_mc = need(*this, "tv_mc");
    telephone_mc = need(*this, "telephone_mc");
    dresser_mc = need(*this, "dresser_mc");
    nuno_mc = need(*dresser_mc, "nuno_mc");
    hikidashi_left = need(*dresser_mc, "hikidashi_left");
    hikidashi_right = need(*dresser_mc, "hikidashi_right");
    kagami_mc = need(*dresser_mc, "kagami_mc");
    burashi_mc = need(*this, "burashi_mc");
    salt_mc = need(*this, "salt_mc");
    display_area = need(*this, "display_area");
    // The light dims the door's panels and frame and the television's frame, whatever the
    // door's frame; they live on every frame of their clips.
    for (const char* name : {"_in", "_in2", "waku", "kage_mc"}) need(*shouji_mc, name);
    need(*tv_mc, "waku");
    for (const char* item : {"SALT", "BURASHI", "KAGAMI"}) needItem(item);
}

// ---- Start and the stage loop

void PomlaStage14::_start() {
    scene->setItemCtrl();
    addTap(*burashi_mc, [this](rt::MouseEvent&) { _burashi_mc(); });
    addTap(*kagami_mc, [this](rt::MouseEvent&) { _kagami_mc(); });
    addTap(*salt_mc, [this](rt::MouseEvent&) { _salt_mc(); });
    addTap(*clock_mc, [this](rt::MouseEvent&) { _clock_mc(); });
    addTap(*switch_mc, [this](rt::MouseEvent&) { _switch_mc(); });
    addTap(*shouji_mc, [this](rt::MouseEvent&) { _shouji_mc(); });
    addTap(*telephone_mc, [this](rt::MouseEvent&) { _telephone_mc(); });
    addTap(*nuno_mc, [this](rt::MouseEvent&) { _nuno_mc(); });
    addTap(*hikidashi_left, [this](rt::MouseEvent&) { _hikidashi_left(); });
    addTap(*hikidashi_right, [this](rt::MouseEvent&) { _hikidashi_right(); });
    kurai_filter->setVisible(false);
    setGhostStat(GHOST_STAT_KURU1);
    setAkariStat(AKARI_STAT_ON);
    setHikidashiLeftStat(HIKIDASHI_STAT_CLOSED);
    setHikidashiRightStat(HIKIDASHI_STAT_CLOSED);
    burashi_mc->setVisible(false);
}

void PomlaStage14::play_loop(rt::Event&) {
    if (isEnded()) return;
    if (stagingStep(clearEnshutsuFlg, clearEnshutsuCnt, CLEAR_ENSHUTSU_CNT_MAX)) clear();
}

// ---- Drops: salt, brush and mirror, all on her

// Her approach clip stays where her last step was when she sits down with an item, hidden,
// and still takes what is dropped there.
bool PomlaStage14::hitsGhost(const rt::Point& p) const { return hits(*ghost_mc, p) || hits(*ghost_have_mc, p); }

bool PomlaStage14::useItem(int item, int x, int y) {
    auto p = dropPrologue(x, y);
    if (!p || !heroFree()) return false;
    if (item == itemNo("SALT") && hits(*ghost_mc, *p)) {
        ghostSaltFlg = true;
        saltHaveFlg = false;
        setGhostStat(GHOST_STAT_BAD);
        setShStat(SH_STAT_BAD);
        toGameOver(1);
        gameover();
        return true;
    }
    if (item == itemNo("BURASHI") && hitsGhost(*p)) {
        burashHaveFlg = false;
        burashiUseTarget = ghost_mc;
        checkBrashing();
        return true;
    }
    if (item == itemNo("KAGAMI") && hitsGhost(*p)) {
        kagamiHaveFlg = false;
        kagamiUseTarget = ghost_mc;
        checkBrashing();
        return true;
    }
    return false;
}

// ---- The stage's rules

// Each noise brings her one step nearer; the fifth brings her onto him and ends the stage.
void PomlaStage14::ghost_toNext() {
    if (ghostSaltFlg || ghostStat == GHOST_STAT_HAVE || ghostStat == GHOST_STAT_BRASHING) return;
    if (ghostKuruCnt < GHOST_KURU_CNT_MAX - 1) {
        ++ghostKuruCnt;
        setGhostStat(ghostKuruCnt);
        if (ghostKuruCnt >= 2) setShStat(SH_STAT_ASERI);
    } else if (ghostKuruCnt == GHOST_KURU_CNT_MAX - 1) {
        ghostKuruCnt = GHOST_KURU_CNT_MAX;
        setGhostStat(GHOST_STAT_KURU6);
        setShStat(SH_STAT_BAD);
        toGameOver(0);
        gameover();
    }
}

// The person's clip opens the left drawer, puts the mirror in and closes it again.
void PomlaStage14::startHito() {
    hito_mc->gotoAndPlay(2);
    hitoMoveFlg = true;
    if (hikidashiLeftStat == HIKIDASHI_STAT_OPENED) setHikidashiLeftStat(HIKIDASHI_STAT_CLOSED);
}

void PomlaStage14::checkBrashing() {
    if (burashiUseTarget && kagamiUseTarget) {
        setGhostStat(GHOST_STAT_BRASHING);
        toClear(0);
    } else if (burashiUseTarget || kagamiUseTarget) {
        setGhostStat(GHOST_STAT_HAVE);
    }
}

// ---- Setters

void PomlaStage14::setShStat(int s) {
    sh_mc->setVisible(false);
    // Looking into the mirror, he is shown by the dresser's own timeline.
    if (s >= SH_STAT_DEFAULT && s <= SH_STAT_CLEAR) showHold(sh_mc, HERO_LABELS[s]);
    if (s == SH_STAT_BAD) playSE(SoundMaster::SE_Horror);
    shStat = s;
}

void PomlaStage14::setGhostStat(int s) {
    hideClips({ghost_mc, ghost_brashing_mc, ghost_kaeru_mc, ghost_have_mc, ghost_bad_mc});
    if (s >= GHOST_STAT_KURU1 && s <= GHOST_STAT_KURU6) {
        showHold(ghost_mc, "FRAME_KURU" + std::to_string(s + 1));
    } else if (s == GHOST_STAT_HAVE) {
        if (burashiUseTarget) showHold(ghost_have_mc, "FRAME_BURASHI");
        else if (kagamiUseTarget) showHold(ghost_have_mc, "FRAME_KAGAMI");
    } else if (s == GHOST_STAT_BRASHING) {
        showPlay(ghost_brashing_mc);
    } else if (s == GHOST_STAT_KAERU) {
        showPlay(ghost_kaeru_mc);
    } else if (s == GHOST_STAT_BAD) {
        ghost_bad_mc->setVisible(true);
    }
    ghostStat = s;
}

// The brush shows only when the door opens in the dark and it was never taken; closing the
// door leaves it as it is.
void PomlaStage14::setShoujiStat(int s) {
    switch (s) {
        case SHOUJI_STAT_CLOSED: shouji_mc->gotoAndStop("FRAME_CLOSED"); break;
        case SHOUJI_STAT_OPENING:
            shouji_mc->gotoAndPlay("FRAME_OPENING");
            burashi_mc->setVisible(!burashGetFlg && akariStat == AKARI_STAT_OFF);
            playSE(SoundMaster::SE_FusumaOpen);
            break;
        case SHOUJI_STAT_OPENED:
            shouji_mc->gotoAndStop("FRAME_OPENED");
            showChild(shouji_mc, "kage_mc", false);
            break;
        case SHOUJI_STAT_CLOSING:
            shouji_mc->gotoAndPlay("FRAME_CLOSING");
            playSE(SoundMaster::SE_FusumaClose);
            break;
        default: break;
    }
    shoujiStat = s;
}

void PomlaStage14::setAkariStat(int s) {
    const bool on = s == AKARI_STAT_ON;
    switch_mc->gotoAndStop(on ? "FRAME_ON" : "FRAME_OFF");
    kurai_filter->setVisible(!on);
    const char* look = on ? "FRAME_DEFAULT" : "FRAME_YAMI";
    for (const char* name : {"_in", "_in2", "waku"}) holdChild(shouji_mc, name, look);
    holdChild(tv_mc, "waku", look);
    showChild(shouji_mc, "kage_mc", !on);
    akariStat = s;
}

void PomlaStage14::setNunoStat(int s) {
    nuno_mc->gotoAndStop(s == NUNO_STAT_OPENED ? "FRAME_OPENED" : "FRAME_CLOSED");
    nunoStat = s;
}

// Only a tap on the telephone stops its ringing.
void PomlaStage14::setTelephoneStat(int s) {
    if (s == TELEPHONE_STAT_BELL) {
        playSE(SoundMaster::SELOOP_Kurodenwa);
        telephone_mc->gotoAndStop("FRAME_BELL");
    } else {
        if (soundMaster) soundMaster->stopSE(SoundMaster::SELOOP_Kurodenwa);
        telephone_mc->gotoAndStop("FRAME_DEFAULT");
    }
    telephoneStat = s;
}

void PomlaStage14::setClockStat(int s) {
    for (rt::MovieClip* clockHand : {tanshin_mc, choushin_mc}) {
        if (s == CLOCK_STAT_MOVE) clockHand->gotoAndPlay(2);
        else clockHand->stop();
    }
    clockStat = s;
}

// The mirror shows in the open drawer once the person has put it there, until it is taken.
void PomlaStage14::setHikidashiLeftStat(int s) {
    kagami_mc->setVisible(false);
    if (s == HIKIDASHI_STAT_OPENED) {
        hikidashi_left->gotoAndStop("FRAME_OPENED");
        if (putKagamiFlg && !kagamiGetFlg) kagami_mc->setVisible(true);
    } else {
        hikidashi_left->gotoAndStop("FRAME_CLOSED");
    }
    hikidashiLeftStat = s;
}

void PomlaStage14::setHikidashiRightStat(int s) {
    hikidashi_right->gotoAndStop(s == HIKIDASHI_STAT_OPENED ? "FRAME_OPENED" : "FRAME_CLOSED");
    hikidashiRightStat = s;
}

// ---- Call-backs of the clips

void PomlaStage14::putKagami() { putKagamiFlg = true; }

void PomlaStage14::call_endHito() { hitoMoveFlg = false; }

void PomlaStage14::call_endGhostBrashing() { setGhostStat(GHOST_STAT_KAERU); }

// She has gone home: the television shows her, and the staging counts to the clear.
void PomlaStage14::call_endGhostKaeru() {
    startStaging(clearEnshutsuFlg, clearEnshutsuCnt);
    tv_mc->gotoAndStop(2);
    if (auto* in = dynamic_cast<rt::MovieClip*>(tv_mc->getChildByName("_in"))) in->gotoAndPlay(2);
    setShStat(SH_STAT_CLEAR);
}

void PomlaStage14::call_openedShouji() { setShoujiStat(SHOUJI_STAT_OPENED); }

void PomlaStage14::call_closedShouji() { setShoujiStat(SHOUJI_STAT_CLOSED); }

// Whatever he was before, he comes back from the mirror at rest.
void PomlaStage14::call_EndKagamiSh() { setShStat(SH_STAT_DEFAULT); }

// ---- Taps

bool PomlaStage14::tapsBlocked() const { return hitoMoveFlg || !heroFree(); }

void PomlaStage14::_burashi_mc() {
    if (tapsBlocked() || burashHaveFlg) return;
    if (pickUp("BURASHI", burashHaveFlg, burashi_mc)) burashGetFlg = true;
}

void PomlaStage14::_kagami_mc() {
    if (tapsBlocked() || kagamiHaveFlg) return;
    if (pickUp("KAGAMI", kagamiHaveFlg, kagami_mc)) kagamiGetFlg = true;
}

void PomlaStage14::_salt_mc() {
    if (tapsBlocked() || saltHaveFlg) return;
    pickUp("SALT", saltHaveFlg, salt_mc);
}

// The first tap sets the clock going and sends the person in; every tap is a noise.
void PomlaStage14::_clock_mc() {
    if (tapsBlocked()) return;
    if (clockStat == CLOCK_STAT_DEFAULT) {
        setClockStat(CLOCK_STAT_MOVE);
        startHito();
        playSE(SoundMaster::SE_Bell4);
        scene->addStageCollectionNo(CARD_CLOCK);
    }
    ghost_toNext();
}

void PomlaStage14::_switch_mc() {
    if (tapsBlocked()) return;
    setAkariStat(akariStat == AKARI_STAT_ON ? AKARI_STAT_OFF : AKARI_STAT_ON);
    playSE(SoundMaster::SE_Kasuri1);
    ghost_toNext();
}

// The door's clip takes no press while it slides.
void PomlaStage14::_shouji_mc() {
    if (tapsBlocked()) return;
    if (shoujiStat == SHOUJI_STAT_CLOSED) setShoujiStat(SHOUJI_STAT_OPENING);
    else if (shoujiStat == SHOUJI_STAT_OPENED) setShoujiStat(SHOUJI_STAT_CLOSING);
    else return;
    ghost_toNext();
}

void PomlaStage14::_telephone_mc() {
    if (tapsBlocked()) return;
    setTelephoneStat(telephoneStat == TELEPHONE_STAT_DEFALT ? TELEPHONE_STAT_BELL : TELEPHONE_STAT_DEFALT);
    ghost_toNext();
}

// Lifting the cloth is a noise; looking into the mirror is not.
void PomlaStage14::_nuno_mc() {
    if (tapsBlocked()) return;
    if (nunoStat == NUNO_STAT_CLOSED) {
        setNunoStat(NUNO_STAT_OPENED);
        ghost_toNext();
        return;
    }
    setShStat(SH_STAT_KAGAMI);
    dresser_mc->gotoAndPlay(2);
    scene->addStageCollectionNo(CARD_KAGAMI);
}

void PomlaStage14::_hikidashi_left() {
    if (tapsBlocked()) return;
    if (hikidashiLeftStat == HIKIDASHI_STAT_OPENED) {
        playSE(SoundMaster::SE_TodanaClose);
        setHikidashiLeftStat(HIKIDASHI_STAT_CLOSED);
    } else {
        playSE(SoundMaster::SE_TodanaOpen);
        setHikidashiLeftStat(HIKIDASHI_STAT_OPENED);
    }
    ghost_toNext();
}

void PomlaStage14::_hikidashi_right() {
    if (tapsBlocked()) return;
    if (hikidashiRightStat == HIKIDASHI_STAT_OPENED) {
        playSE(SoundMaster::SE_TodanaClose);
        setHikidashiRightStat(HIKIDASHI_STAT_CLOSED);
    } else {
        playSE(SoundMaster::SE_TodanaOpen);
        setHikidashiRightStat(HIKIDASHI_STAT_OPENED);
    }
    ghost_toNext();
}
