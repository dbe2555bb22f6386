/*
 * Runs a beetle-catching stage in which the player's preparations decide how a tap on an insect
 * ends. Taps collect items and open the bush, and drops through useItem turn those items into
 * flags and a new boy state. A tap on an insect then goes to tapInsect, which fixes shTarget and
 * reads shStat and the bait flag to choose the clip and one of two game overs or two clears. The
 * clips' scripts call back at their ends to move the boy to his next state or finish the run, so
 * shTarget has to stay unchanged from the tap until that call-back.
 */
#include "pomlastage/PomlaStage5.h"

#include <stdexcept>
#include <string>

#include "play/GameScene.h"
#include "lib/SoundMaster.h"
#include "pomlastage/PomlaStage4.h"

// The walk toward the beetle is one symbol of both beetle stages; its script passes the
// attack state as one number to whichever of them it stands on.
static_assert(PomlaStage5::SEMI_STAT_ATTACK == PomlaStage4::SEMI_STAT_ATTACK,
              "the shared walk's setSemiStat argument means the attack in both stages");

namespace {
constexpr int GAMEOVER_COUNT = 2;
constexpr int CLEAR_COUNT = 2;
// Game overs and clears alternate here, 0 and 2 against 1 and 3, so a card number is not the
// outcome index: the second game over has index 1 but card 2.
constexpr int CARD_GAMEOVER0 = 0;
constexpr int CARD_CLEAR0 = 1;
constexpr int CARD_GAMEOVER1 = 2;
constexpr int CARD_CLEAR1 = 3;

constexpr const char* ITEM_FUKI = "FUKI";
constexpr const char* ITEM_SUIKA_MARU = "SUIKA_MARU";
constexpr const char* ITEM_SUIKA_CUT = "SUIKA_CUT";

}  // namespace

PomlaStage5::PomlaStage5(Main* main, GameScene* scene)
    : PomlaStageBase(CLASS_NAME, main, scene, GAMEOVER_COUNT, CLEAR_COUNT),
      sh_mc(need(*this, "sh_mc")),
      fkds_mc(need(*this, "fkds_mc")),
      sh_bad0_mc(need(*this, "sh_bad0_mc")),
      sh_semiClear_mc(need(*this, "sh_semiClear_mc")),
      sh_clear_mc(need(*this, "sh_clear_mc")),
      sh_kabutofail_mc(need(*this, "sh_kabutofail_mc")),
      sh_kuwafail_mc(need(*this, "sh_kuwafail_mc")),
      sh_clear2_mc(need(*this, "sh_clear2_mc")),
      kabuto_mc(need(*this, "kabuto_mc")),
      kabuto_move_mc(need(*this, "kabuto_move_mc")),
      kuwa_mc(need(*this, "kuwa_mc")),
      mushi_battle_mc(need(*this, "mushi_battle_mc")),
      semi_mc(need(*this, "semi_mc")),
      fuki_mc(need(*this, "fuki_mc")),
      suika_mc(need(*this, "suika_mc")),
      bachan_mc(need(*this, "bachan_mc")),
      cutAnime_mc(need(*this, "cutAnime_mc")),
      chabudai_mc(need(*this, "chabudai_mc")),
      suikaCut_mc(need(*this, "suikaCut_mc")),
      suikaPut_area1(need(*this, "suikaPut_area1")),
      suikaPut_area2(need(*this, "suikaPut_area2")),
      suikaCut_set_mc1(need(*this, "suikaCut_set_mc1")),
      suikaCut_set_mc2(need(*this, "suikaCut_set_mc2")),
      shigemi_mc(need(*this, "shigemi_mc")) {
    // What its clips' frame scripts call (assets/library/stage5.json); bound first, so that a
    // clip set going below already finds its host.
    hostScripts(this, {
        {"setSemiStat", &PomlaStage5::setSemiStat},
        {"call_endSuikaCutMC", &PomlaStage5::call_endSuikaCutMC},
        {"call_KabutoMoveEnd", &PomlaStage5::call_KabutoMoveEnd},
        {"call_getKabuto", &PomlaStage5::call_getKabuto},
        {"call_endShKabutoFail", &PomlaStage5::call_endShKabutoFail},
        {"call_getKabutoAndKuwa", &PomlaStage5::call_getKabutoAndKuwa},
        {"call_semiClearEnd", &PomlaStage5::call_semiClearEnd},
        {"gameover", &PomlaStage5::gameover},
    });
    setDecisionCards({{CARD_GAMEOVER0}, {CARD_GAMEOVER1}}, {{CARD_CLEAR0}, {CARD_CLEAR1}});
    // Clips the stage holds at a label or a frame must not run through their pictures
    // before the stage sets them.
    semi_mc->stop();
    suikaCut_mc->stop();
}

void PomlaStage5::_start() {
    scene->setItemCtrl();
    // The beetle has two clips, one at rest and one that layBaitOnArea1 swaps in, so both need the
    // same handler.
    auto beetle = [this](rt::MouseEvent& e) { _kabuto_mc(e); };
    addTap(*kabuto_mc, beetle);
    addTap(*kabuto_move_mc, beetle);
    addTap(*kuwa_mc, [this](rt::MouseEvent& e) { _kuwa_mc(e); });
    addTap(*mushi_battle_mc, [this](rt::MouseEvent& e) { _mushi_battle_mc(e); });
    addTap(*fuki_mc, [this](rt::MouseEvent& e) { _fuki_mc(e); });
    addTap(*suika_mc, [this](rt::MouseEvent& e) { _suika_mc(e); });
    addTap(*suikaCut_mc, [this](rt::MouseEvent& e) { _suikaCut_mc(e); });
    addTap(*shigemi_mc, [this](rt::MouseEvent& e) { _shigemi_mc(e); });
    setShStat(SH_STAT_DEFAULT);
    setSemiStat(SEMI_STAT_DEFAULT);
    // Each of these appears later: the cut melon when call_endSuikaCutMC runs, the two laid slices
    // when bait goes down on their area.
    hideClips({suikaCut_mc, suikaCut_set_mc1, suikaCut_set_mc2});
}

// The stage keeps no clock: taps, drops and its clips' call-backs drive it.
void PomlaStage5::play_loop(rt::Event&) {
    if (isEnded()) return;
}

void PomlaStage5::onDecided() { scene->lockStageMove(); }

void PomlaStage5::gameover() {
    // Clip scripts can call this as well, so the check comes before the base call and keeps the
    // sound from playing for a run that has already ended.
    if (isEnded()) return;
    PomlaStageBase::gameover();
    playSE(SoundMaster::SE_Boke);
}

// ---- Drops ---------------------------------------------------------------------------------

bool PomlaStage5::useItem(int item, int x, int y) {
    // True is returned only when the drop changed something; an empty point, a wrong target or a
    // step already done gives false.
    std::optional<rt::Point> p = dropPrologue(x, y);
    if (!p) return false;
    if (item == itemNo(ITEM_FUKI) && hits(*sh_mc, *p)) {
        // The leaf works only from the first pose. After a failed catch the boy is in
        // SH_STAT_KABUTO_FAIL2, which already counts as prepared in tapInsect.
        if (shStat != SH_STAT_DEFAULT) return false;
        setShStat(SH_STAT_HASU);
        return true;
    }
    if (item == itemNo(ITEM_SUIKA_MARU) && hits(*bachan_mc, *p)) {
        if (suikaUseFlg) return false;
        suikaUseFlg = true;
        startSuikaCutMC();
        return true;
    }
    if (item == itemNo(ITEM_SUIKA_CUT) && baitCanBeLaid()) {
        // Area 2 is tested first: a slice in it while the bush is closed is refused, even
        // where area 1 lies under the same point.
        if (hits(*suikaPut_area2, *p)) {
            if (!shigemiOpenFlg || suikaCutUseFlg) return false;
            layBaitOnArea2();
            return true;
        }
        if (hits(*suikaPut_area1, *p)) {
            if (suikaCutUseFlg) return false;
            layBaitOnArea1();
            return true;
        }
    }
    return false;
}

// These are the three states from which tapInsect can start a catch. Refusing bait in between
// matters because tapInsect reads suikaCutUseFlg at the tap and call_semiClearEnd reads it again
// when the walk ends; bait laid during the walk would show the catch without toClear(0) having
// been called.
bool PomlaStage5::baitCanBeLaid() const {
    return shStat == SH_STAT_DEFAULT || shStat == SH_STAT_HASU || shStat == SH_STAT_KABUTO_FAIL2;
}

void PomlaStage5::layBaitOnArea1() {
    // One flag serves both areas, so a slice on either rules out the other for the rest of the
    // run.
    suikaCutUseFlg = true;
    suikaCut_set_mc1->setVisible(true);
    kabuto_mc->setVisible(false);
    showPlay(kabuto_move_mc);
    // The moving clip is tappable at once, so this flag makes _kabuto_mc ignore taps until
    // call_KabutoMoveEnd clears it.
    kabutoMoveFlg = true;
}

void PomlaStage5::layBaitOnArea2() {
    suikaCutUseFlg = true;
    suikaCut_set_mc2->setVisible(true);
    showPlay(mushi_battle_mc);
    // With both single insects hidden, the fighting pair is the only target left, so the next
    // catch is SH_TARGET_DOUBLE.
    hideClips({kabuto_mc, kuwa_mc});
}

void PomlaStage5::startSuikaCutMC() {
    bachan_mc->setVisible(false);
    showPlay(cutAnime_mc);
    chabudai_mc->setVisible(false);
}

// ---- States --------------------------------------------------------------------------------

void PomlaStage5::setShStat(int s) {
    hideClips({sh_mc, sh_bad0_mc, sh_clear_mc, sh_clear2_mc, sh_semiClear_mc, sh_kabutofail_mc, sh_kuwafail_mc});
    // The balloon is stopped as well: left playing, a balloon hidden before its frame 11 would
    // show itself there in whatever state the boy is by then.
    hideAndStop({fkds_mc});
    switch (s) {
        case SH_STAT_DEFAULT:
            sh_mc->setVisible(true);
            fkds_mc->gotoAndPlay(2);
            break;
        case SH_STAT_BAD0:
            showPlay(sh_bad0_mc);
            setWalkBalloon(sh_bad0_mc);
            break;
        case SH_STAT_HASU:
            sh_semiClear_mc->setVisible(true);
            // The waiting pose is frame 1 of the same clip that SH_STAT_SEMICLEAR later plays.
            sh_semiClear_mc->gotoAndStop(1);
            fkds_mc->gotoAndPlay(2);
            break;
        case SH_STAT_SEMICLEAR:
            showPlay(sh_semiClear_mc);
            setWalkBalloon(sh_semiClear_mc);
            break;
        case SH_STAT_CLEAR: showPlay(sh_clear_mc); break;
        case SH_STAT_KABUTO_FAIL:
            // A second miss starts its balloon over, hidden until the clip plays it again.
            if (auto* balloon = sh_kabutofail_mc->part<rt::MovieClip>("fkds_mc")) hideAndStop({balloon});
            showPlay(sh_kabutofail_mc);
            break;
        case SH_STAT_KABUTO_FAIL2:
            sh_kabutofail_mc->setVisible(true);
            // The pose after a miss is the last frame of the failure clip, held there so that the
            // boy can be tapped into another try.
            sh_kabutofail_mc->gotoAndStop(sh_kabutofail_mc->totalFrames());
            break;
        case SH_STAT_KUWA_FAIL: showPlay(sh_kuwafail_mc); break;
        case SH_STAT_CLEAR2: showPlay(sh_clear2_mc); break;
        default: break;
    }
    shStat = s;
}

// Picks the balloon's picture by target and starts it. The balloon sits inside the walk clip's
// "_in" and holds its picture in an "_in" of its own; if one of these is missing, nothing is
// changed.
void PomlaStage5::setWalkBalloon(rt::MovieClip* walkClip) {
    auto* in = walkClip->part<rt::MovieClip>("_in");
    auto* balloon = in ? in->part<rt::MovieClip>("fkds_mc") : nullptr;
    auto* content = balloon ? balloon->part<rt::MovieClip>("_in") : nullptr;
    if (!content) return;
    hideAndStop({balloon});
    if (shTarget == SH_TARGET_KABUTO) content->gotoAndStop("FRAME_KABUTO");
    else if (shTarget == SH_TARGET_KUWA) content->gotoAndStop("FRAME_KUWA");
    else return;  // the fighting pair: no balloon
    balloon->gotoAndPlay(2);
}

// Any value other than default or attack leaves the cicada hidden but is still stored in semiStat.
void PomlaStage5::setSemiStat(int s) {
    hideClips({semi_mc});
    if (s == SEMI_STAT_DEFAULT) {
        showHold(semi_mc, "FRAME_DEFAULT");
    } else if (s == SEMI_STAT_ATTACK) {
        showHold(semi_mc, "FRAME_ATTACK");
        if (auto* attack = semi_mc->part<rt::MovieClip>("_in")) attack->gotoAndPlay(2);
        playSE(SoundMaster::SE_Semi4);
    }
    semiStat = s;
}

// ---- Taps ----------------------------------------------------------------------------------

void PomlaStage5::_kabuto_mc(rt::MouseEvent&) {
    if (kabutoMoveFlg) return;
    tapInsect(SH_TARGET_KABUTO);
}

void PomlaStage5::_kuwa_mc(rt::MouseEvent&) { tapInsect(SH_TARGET_KUWA); }

void PomlaStage5::_mushi_battle_mc(rt::MouseEvent&) { tapInsect(SH_TARGET_DOUBLE); }

// Decides the outcome at the tap, before the clips have played. Take the leaf in hand and no bait:
// tapping the beetle starts the walk but decides nothing, call_semiClearEnd turns it into
// SH_STAT_KABUTO_FAIL, and call_endShKabutoFail leads to SH_STAT_KABUTO_FAIL2 with the target
// freed. If bait is then laid on area 1, the next beetle tap, once its move has ended, gives
// SH_STAT_CLEAR and toClear(0).
void PomlaStage5::tapInsect(int target) {
    // The first insect tapped locks out the others; only call_endShKabutoFail releases the lock.
    if (shTarget != SH_TARGET_NONE) return;
    shTarget = target;
    if (shStat == SH_STAT_DEFAULT) {
        setShStat(SH_STAT_BAD0);
        toGameOver(0);
    } else if (shStat == SH_STAT_HASU) {
        setShStat(SH_STAT_SEMICLEAR);
        if (target == SH_TARGET_KABUTO) {
            // Without bait this is a miss that can be retried, so no outcome is chosen.
            if (suikaCutUseFlg) toClear(0);
        } else if (target == SH_TARGET_KUWA) {
            toGameOver(1);
        } else {
            toClear(1);
        }
    } else if (shStat == SH_STAT_KABUTO_FAIL2) {
        if (target == SH_TARGET_KABUTO) {
            if (suikaCutUseFlg) {
                setShStat(SH_STAT_CLEAR);
                toClear(0);
            } else {
                // Still no bait, so the miss repeats and comes back to the same state, as often as
                // the player tries.
                setShStat(SH_STAT_KABUTO_FAIL);
            }
        } else if (target == SH_TARGET_KUWA) {
            setShStat(SH_STAT_KUWA_FAIL);
            toGameOver(1);
        } else {
            setShStat(SH_STAT_CLEAR2);
            toClear(1);
        }
    }
}

void PomlaStage5::_fuki_mc(rt::MouseEvent&) {
    // The clip stays on the screen after the pick-up, so the flag alone prevents a second item.
    if (fukiGetFlg) return;
    fukiGetFlg = true;
    scene->registGetItem(itemNo(ITEM_FUKI));
}

void PomlaStage5::_suika_mc(rt::MouseEvent&) {
    if (suikaGetFlg) return;
    suikaGetFlg = true;
    scene->registGetItem(itemNo(ITEM_SUIKA_MARU));
    suika_mc->setVisible(false);
}

void PomlaStage5::_suikaCut_mc(rt::MouseEvent&) {
    if (suikaCutGetFlg) return;
    suikaCutGetFlg = true;
    scene->registGetItem(itemNo(ITEM_SUIKA_CUT));
    suikaCut_mc->gotoAndStop(2);
}

void PomlaStage5::_shigemi_mc(rt::MouseEvent&) {
    if (shigemiOpenFlg) return;
    // The flag is set at the tap, so area 2 takes a slice as soon as the bush begins to open.
    shigemiOpenFlg = true;
    shigemi_mc->gotoAndPlay(2);
    playSE(SoundMaster::SE_Bush2);
}

// ---- Call-backs ----------------------------------------------------------------------------

void PomlaStage5::call_semiClearEnd() {
    if (shTarget == SH_TARGET_KABUTO) setShStat(suikaCutUseFlg ? SH_STAT_CLEAR : SH_STAT_KABUTO_FAIL);
    else if (shTarget == SH_TARGET_KUWA) setShStat(SH_STAT_KUWA_FAIL);
    else if (shTarget == SH_TARGET_DOUBLE) setShStat(SH_STAT_CLEAR2);
}

void PomlaStage5::call_endShKabutoFail() {
    // A call arriving in another state is ignored, as it would otherwise free the target and put
    // the boy back in the retry pose.
    if (shStat != SH_STAT_KABUTO_FAIL) return;
    setShStat(SH_STAT_KABUTO_FAIL2);
    shTarget = SH_TARGET_NONE;
}

// Makes the cut melon available to tap. The table hidden by startSuikaCutMC is not shown again.
void PomlaStage5::call_endSuikaCutMC() {
    bachan_mc->setVisible(true);
    cutAnime_mc->setVisible(false);
    suikaCut_mc->setVisible(true);
}

void PomlaStage5::call_KabutoMoveEnd() { kabutoMoveFlg = false; }

void PomlaStage5::call_getKabuto() { clear(); }

void PomlaStage5::call_getKabutoAndKuwa() { clear(); }

namespace {
// Constructed during static initialisation, which registers the stage under its class name without
// a call from elsewhere in this file.
const RegisterStage<PomlaStage5> registration(PomlaStage5::CLASS_NAME);
}
