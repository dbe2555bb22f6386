#include "pomlastage/PomlaStage4.h"

#include <stdexcept>
#include <string>

#include "play/GameScene.h"
#include "lib/SoundMaster.h"

namespace {
constexpr int GAMEOVER_COUNT = 2;
constexpr int CLEAR_COUNT = 1;
constexpr int CARD_GAMEOVER0 = 0;
constexpr int CARD_GAMEOVER1 = 1;
constexpr int CARD_CLEAR0 = 2;
constexpr int CARD_CLEAR0_EXTRA = 3;

}  // namespace

PomlaStage4::PomlaStage4(Main* main, GameScene* scene)
    : PomlaStageBase(CLASS_NAME, main, scene, GAMEOVER_COUNT, CLEAR_COUNT),
      sh_mc(need(*this, "sh_mc")),
      sh_bad0_mc(need(*this, "sh_bad0_mc")),
      sh_bad0_mc2(need(*this, "sh_bad0_mc2")),
      sh_bad1_mc(need(*this, "sh_bad1_mc")),
      sh_semiget_mc(need(*this, "sh_semiget_mc")),
      sh_clear_mc(need(*this, "sh_clear_mc")),
      semi_mc(need(*this, "semi_mc")),
      kabuto_mc(need(*this, "kabuto_mc")),
      ami_tap(need(*this, "ami_tap")),
      fkds_mc(need(*this, "fkds_mc")) {
    // What its clips' frame scripts call (assets/library/stage4.json); bound first, so that a
    // clip set going below already finds its host.
    hostScripts(this, {
        {"setSemiStat", &PomlaStage4::setSemiStat},
        {"call_semigetEnd", &PomlaStage4::call_semigetEnd},
        {"call_getKabuto", &PomlaStage4::call_getKabuto},
        {"gameover", &PomlaStage4::gameover},
    });
    setDecisionCards({{CARD_GAMEOVER0}, {CARD_GAMEOVER1}}, {{CARD_CLEAR0, CARD_CLEAR0_EXTRA}});
    // The boy and the cicada are held at labels; until _start sets them they must not run
    // through their pictures.
    sh_mc->stop();
    semi_mc->stop();
}

void PomlaStage4::_start() {
    scene->setItemCtrl();
    addTap(*semi_mc, [this](rt::MouseEvent& e) { _semi_mc(e); });
    addTap(*kabuto_mc, [this](rt::MouseEvent& e) { _kabuto_mc(e); });
    addTap(*ami_tap, [this](rt::MouseEvent& e) { _ami_tap(e); });
    setShStat(SH_STAT_DEFAULT);
    setSemiStat(SEMI_STAT_DEFAULT);
}

// The stage keeps no clock: only taps and its clips' call-backs drive it.
void PomlaStage4::play_loop(rt::Event&) {
    if (isEnded()) return;
}

// No item is ever used on this stage.
bool PomlaStage4::useItem(int, int x, int y) {
    dropPrologue(x, y);
    return false;
}

void PomlaStage4::gameover() {
    if (isEnded()) return;
    PomlaStageBase::gameover();
    playSE(SoundMaster::SE_Boke);
}

void PomlaStage4::setShStat(int s) {
    hideClips({sh_mc, sh_bad0_mc, sh_bad0_mc2, sh_bad1_mc, sh_semiget_mc, sh_clear_mc});
    // The bubble is stopped as well: left playing, a bubble hidden before its frame 11 would
    // show itself there in whatever state the boy is by then.
    hideAndStop({fkds_mc});
    switch (s) {
        case SH_STAT_DEFAULT:
            showHold(sh_mc, amiRepairFlg ? "FRAME_REPAIR" : "FRAME_DEFAULT");
            // Restarted hidden: the bubble shows itself at its frame 11.
            fkds_mc->gotoAndPlay(2);
            break;
        case SH_STAT_BAD0: showPlay(amiRepairFlg ? sh_bad0_mc2 : sh_bad0_mc); break;
        case SH_STAT_BAD1: showPlay(sh_bad1_mc); break;
        case SH_STAT_SEMIGET: showPlay(sh_semiget_mc); break;
        case SH_STAT_CLEAR: showPlay(sh_clear_mc); break;
        default: break;
    }
    shStat = s;
}

void PomlaStage4::setSemiStat(int s) {
    hideClips({semi_mc});
    switch (s) {
        case SEMI_STAT_DEFAULT: showHold(semi_mc, "FRAME_DEFAULT"); break;
        case SEMI_STAT_ATTACK:
            showHold(semi_mc, "FRAME_ATTACK");
            if (auto* attack = semi_mc->part<rt::MovieClip>("_in")) attack->gotoAndPlay(2);
            playSE(SoundMaster::SE_Semi1);
            break;
        default: break;  // in the cage or drawn in the boy's clip
    }
    semiStat = s;
}

void PomlaStage4::call_semigetEnd() {
    semiGetFlg = true;
    setSemiStat(SEMI_STAT_INCASE);
}

void PomlaStage4::call_getKabuto() { clear(); }

void PomlaStage4::_ami_tap(rt::MouseEvent&) {
    if (amiRepairFlg || shStat != SH_STAT_DEFAULT) return;
    amiRepairFlg = true;
    setShStat(SH_STAT_DEFAULT);
    playSE(SoundMaster::SE_Musubi);
}

void PomlaStage4::_semi_mc(rt::MouseEvent&) {
    if (shStat != SH_STAT_DEFAULT) return;
    if (amiRepairFlg) {
        setShStat(SH_STAT_SEMIGET);
    } else {
        setShStat(SH_STAT_BAD1);
        toGameOver(1);
    }
}

void PomlaStage4::_kabuto_mc(rt::MouseEvent&) {
    if (shStat == SH_STAT_DEFAULT) {
        setShStat(SH_STAT_BAD0);
        toGameOver(0);
    } else if (shStat == SH_STAT_SEMIGET && semiGetFlg) {
        setShStat(SH_STAT_CLEAR);
        toClear(0);
    }
}

namespace {
const RegisterStage<PomlaStage4> registration(PomlaStage4::CLASS_NAME);
}
