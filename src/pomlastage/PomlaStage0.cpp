/*
 * Runs a stage with three figures whose states are each changed through one setter, which hides
 * the figure's clips and shows the one for the new state. play_loop drives the sleeper's doze and
 * wake counters and the pause before the principal bows. Taps on the sleeper set his clock back,
 * taps on the wig move the speech on, and the switch item can be dropped on the sleeper. The rest
 * of the story is called in from the clips' frame scripts through the methods bound in the
 * constructor, and it ends in clear or gameover.
 */
#include "pomlastage/PomlaStage0.h"

#include <stdexcept>

#include "play/GameScene.h"
#include "app/Main.h"
#include "lib/SoundMaster.h"

namespace {
const RegisterStage<PomlaStage0> registration(PomlaStage0::CLASS_NAME);


// The sleep clock's events, at quarters of its length.
constexpr int SLEEP2_AT = PomlaStage0::SH_SLEEP_CNT_MAX / 4;
constexpr int SLEEP3_AT = PomlaStage0::SH_SLEEP_CNT_MAX / 4 * 2;
constexpr int SLEEP4_AT = PomlaStage0::SH_SLEEP_CNT_MAX / 4 * 3;
// Half a quarter after SLEEP4_AT: with a limit of 384, which the clock's stop at 385 gives, that
// is 336 against 288.
constexpr int DASH_AT = int(PomlaStage0::SH_SLEEP_CNT_MAX / 4 * 3.5);

// Each wake tap sets the clock back less far and keeps him awake less long; the last one only
// for the frame of the tap (a length of 0.3 frames, cut to 0).
struct WakeTap {
    int sleepCnt;
    int wakeCntMax;
};
// With the same limit the rows restart the clock at 0, 0, 48 and 144. The fourth tap thus skips
// SLEEP2: he goes back to the SLEEP1 pose, and the next mark the clock meets is SLEEP3 at 192.
constexpr WakeTap WAKE_TAPS[PomlaStage0::SH_TAP_CNT_MAX] = {
    {0, Main::DEFALT_FPS * 3},
    {0, int(Main::DEFALT_FPS * 1.5)},
    {int(PomlaStage0::SH_SLEEP_CNT_MAX / 4 * 0.5), int(Main::DEFALT_FPS * 0.7)},
    {int(PomlaStage0::SH_SLEEP_CNT_MAX / 4 * 1.5), int(0.3)},
};
}  // namespace

PomlaStage0::PomlaStage0(Main* main, GameScene* scene) : PomlaStageBase(CLASS_NAME, main, scene, 2, 1) {
    // What its clips' frame scripts call (assets/library/stage0.json); bound first, so that a
    // clip set going below already finds its host.
    hostScripts(this, {
        {"startRay", &PomlaStage0::startRay},
        {"startShMabusii", &PomlaStage0::startShMabusii},
        {"startKouchoTaijou", &PomlaStage0::startKouchoTaijou},
        {"startShClear", &PomlaStage0::startShClear},
        {"call_endTaijou", &PomlaStage0::call_endTaijou},
        {"startKyoutoDash", &PomlaStage0::startKyoutoDash},
        {"startShObie", &PomlaStage0::startShObie},
        {"startFallKatsura", &PomlaStage0::startFallKatsura},
        {"startMikiwame", &PomlaStage0::startMikiwame},
        {"startTsuresari", &PomlaStage0::startTsuresari},
        {"call_TsuresariEnd", &PomlaStage0::call_TsuresariEnd},
    });
    sh_mc = need(*this, "sh_mc");
    ibiki_mc = need(*sh_mc, "ibiki_mc");
    seito_mc = need(*this, "seito_mc");
    switch_mc = need(*this, "switch_mc");
    switch_mc2 = need(*this, "switch_mc2");
    koucho_mc = need(*this, "koucho_mc");
    zura_mc = need(*this, "zura_mc");
    katsura_mc = need(*this, "katsura_mc");
    katsura_mc2 = need(*this, "katsura_mc2");
    koucho_ojigi = need(*this, "koucho_ojigi");
    ray_eff = need(*this, "ray_eff");
    koucho_clear_mc = need(*this, "koucho_clear_mc");
    koucho_rocket_mc = need(*this, "koucho_rocket_mc");
    koucho_rocket_in = need(*koucho_rocket_mc, "_in");
    sensei_mc = need(*this, "sensei_mc");
    tsuresari_mc = need(*this, "tsuresari_mc");
}

void PomlaStage0::_start() {
    scene->setItemCtrl();
    addTap(*sh_mc, [this](rt::MouseEvent& e) { _sh_mc(e); });
    addTap(*zura_mc, [this](rt::MouseEvent& e) { _zura_mc(e); });
    addTap(*seito_mc, [this](rt::MouseEvent& e) { _seito_mc(e); });
    addTap(*switch_mc, [this](rt::MouseEvent& e) { _switch_mc(e); });
    // The setters hide the clips of the other states, so these calls also settle the opening
    // picture.
    setKyoutoStat(KYOUTO_STAT_NONE);
    setKouchoStat(KOUCHO_STAT_SPEECH1);
    setShStat(SHSTAT_SLEEP1);
}

void PomlaStage0::play_loop(rt::Event&) {
    if (isEnded()) return;
    // Raised by the switch or the light, and nothing here lowers it; from then on neither the doze
    // clock nor the wake counter runs.
    if (!shWakeFlg2) {
        if (shWakeFlg) stepWake();
        else stepSleepClock();
    }
    if (kouchoStat == KOUCHO_STAT_SPEECH5) stepSpeech5();
}

void PomlaStage0::stepWake() {
    // The count is tested before it is raised, so a length of 0 ends at the first call.
    if (shWakeCnt < shWakeCntMax) {
        ++shWakeCnt;
        return;
    }
    shWakeCnt = 0;
    shWakeFlg = false;
    // Only the pose goes back to SLEEP1; the clock goes on from the value the tap gave it.
    setShStat(SHSTAT_SLEEP1);
}

// Compared first, then raised: the first stage frame compares 0, and after 385 it stands.
void PomlaStage0::stepSleepClock() {
    if (shSleepCnt > SH_SLEEP_CNT_MAX) return;
    // The marks are met by equality, so a pose is set once per pass, and a clock set back by a tap
    // can meet them again.
    if (shSleepCnt == SLEEP2_AT) {
        setShStat(SHSTAT_SLEEP2);
    } else if (shSleepCnt == SLEEP3_AT) {
        setShStat(SHSTAT_SLEEP3);
    } else if (shSleepCnt == SLEEP4_AT) {
        setShStat(SHSTAT_SLEEP4);
    } else if (shSleepCnt == DASH_AT) {
        // Once the wig is off the principal's speech is over: nobody comes for the sleeper.
        bool speechEnding = kouchoStat == KOUCHO_STAT_SPEECH5 || kouchoStat == KOUCHO_STAT_OJIGI;
        // A frame script may have turned SLEEP4 into WAKEUP2 through startMikiwame by now, and
        // then this mark sends nobody.
        if (shStat == SHSTAT_SLEEP4 && !speechEnding) setKyoutoStat(KYOUTO_STAT_DASH);
    }
    ++shSleepCnt;
}

void PomlaStage0::stepSpeech5() {
    if (kouchoOjigiTimeCnt < KOUCHO_OJIGI_TIME_CNT_MAX) {
        ++kouchoOjigiTimeCnt;
        return;
    }
    // Reached one call after the count is full; the bow then starts and its clip plays.
    kouchoOjigiTimeCnt = 0;
    if (!switchUseFlg) setKouchoStat(KOUCHO_STAT_OJIGI);
}

bool PomlaStage0::isDozing() const {
    // SLEEP4 is left out: in that state a tap no longer wakes him and the switch is refused.
    return shStat == SHSTAT_SLEEP1 || shStat == SHSTAT_SLEEP2 || shStat == SHSTAT_SLEEP3;
}

bool PomlaStage0::isSpeaking() const {
    return kouchoStat >= KOUCHO_STAT_SPEECH1 && kouchoStat <= KOUCHO_STAT_SPEECH5;
}

bool PomlaStage0::useItem(int itemNo, int x, int y) {
    auto p = dropPrologue(x, y);
    if (!p) return false;
    if (itemNo != this->itemNo("SWITCH") || !isSpeaking() || !isDozing() || !hits(*sh_mc, *p)) return false;
    // Freezes the doze clock, so that no later mark replaces the SWITCH pose or sends the dash.
    shWakeFlg2 = true;
    setShStat(SHSTAT_SWITCH);
    setKouchoStat(KOUCHO_STAT_ROCKET);
    switchUseFlg = true;
    toGameOver(1);
    return true;
}

void PomlaStage0::_sh_mc(rt::MouseEvent&) {
    if (shWakeFlg2) return;
    // Tested before the pose, so a tap past the limit sounds even while he is awake.
    if (shTapCnt >= SH_TAP_CNT_MAX) {
        playSE(SoundMaster::SE_Buyo);
        return;
    }
    if (!isDozing()) return;
    setShStat(SHSTAT_WAKEUP1);
    shSleepCnt = WAKE_TAPS[shTapCnt].sleepCnt;
    shWakeCntMax = WAKE_TAPS[shTapCnt].wakeCntMax;
    ++shTapCnt;
    shWakeCnt = 0;
    shWakeFlg = true;
}

void PomlaStage0::_zura_mc(rt::MouseEvent&) {
    bool talking = kouchoStat >= KOUCHO_STAT_SPEECH1 && kouchoStat <= KOUCHO_STAT_SPEECH4;
    if (!talking || zuraTapCnt >= ZURA_TAP_CNT_MAX) return;
    ++zuraTapCnt;
    // The first tap gives SPEECH2, and a fourth gives SPEECH5, where stepSpeech5 takes over.
    setKouchoStat(KOUCHO_STAT_SPEECH1 + zuraTapCnt);
    if (zuraTapCnt == ZURA_TAP_CNT_MAX) scene->addStageCollectionNo(1);
}

void PomlaStage0::_seito_mc(rt::MouseEvent&) {
    if (seitoTapFlg) return;
    seitoTapFlg = true;
    seito_mc->gotoAndPlay(2);
}

void PomlaStage0::_switch_mc(rt::MouseEvent&) {
    // The switch can be taken only after the pupil has been tapped, and only once.
    if (!seitoTapFlg || switchGetFlg) return;
    // A full panel leaves the switch where it lies, to be tapped again.
    if (!scene->registGetItem(itemNo("SWITCH"))) return;
    switchGetFlg = true;
    switch_mc->setVisible(false);
    scene->addStageCollectionNo(3);
}

void PomlaStage0::setShStat(int s) {
    shStat = s;
    hideClips({sh_mc});
    // ibiki_mc plays in SLEEP4 alone, so each change stops it first.
    hideAndStop({ibiki_mc});
    switch (s) {
        case SHSTAT_SLEEP1: showHold(sh_mc, "FRAME_SLEEP1"); break;
        case SHSTAT_SLEEP2: showHold(sh_mc, "FRAME_SLEEP2"); break;
        case SHSTAT_SLEEP3: showHold(sh_mc, "FRAME_SLEEP3"); break;
        case SHSTAT_SLEEP4:
            showHold(sh_mc, "FRAME_SLEEP4");
            showPlay(ibiki_mc);
            scene->addStageCollectionNo(0);
            break;
        case SHSTAT_WAKEUP1:
            showHold(sh_mc, "FRAME_WAKEUP1");
            playSE(SoundMaster::SE_Bubble);
            break;
        case SHSTAT_WAKEUP2:
            showHold(sh_mc, "FRAME_WAKEUP2");
            playSE(SoundMaster::SE_Bubble);
            break;
        case SHSTAT_BAD: showHold(sh_mc, "FRAME_BAD"); break;
        case SHSTAT_MABUSHII: showHold(sh_mc, "FRAME_MABUSHII"); break;
        case SHSTAT_CLEAR: showHold(sh_mc, "FRAME_CLEAR"); break;
        case SHSTAT_SWITCH:
            showHold(sh_mc, "FRAME_SWITCH");
            playSE(SoundMaster::SE_Switch);
            break;
        default: break;  // SHSTAT_TSURESARI: the drag-out clip shows him
    }
}

void PomlaStage0::setKouchoStat(int s) {
    // The launched principal keeps the pose he had when the switch was pressed.
    int speechFrame = koucho_mc->currentFrame();
    kouchoStat = s;
    // katsura_mc is not in this list: once SPEECH5 shows it, later states leave it up, and
    // startFallKatsura tests that.
    hideClips({koucho_mc, koucho_clear_mc, koucho_rocket_mc, koucho_ojigi});
    switch (s) {
        case KOUCHO_STAT_SPEECH1:
        case KOUCHO_STAT_SPEECH2:
        case KOUCHO_STAT_SPEECH3:
        // The state's number is the label's suffix, so these states must keep the values that the
        // labels carry.
        case KOUCHO_STAT_SPEECH4: showHold(koucho_mc, "FRAME_SPEECH" + std::to_string(s)); break;
        case KOUCHO_STAT_SPEECH5:
            showHold(koucho_mc, "FRAME_SPEECH5");
            showPlay(katsura_mc);
            break;
        case KOUCHO_STAT_OJIGI: showPlay(koucho_ojigi); break;
        case KOUCHO_STAT_TAIJOU: showPlay(koucho_clear_mc); break;
        case KOUCHO_STAT_ROCKET:
            koucho_rocket_mc->setVisible(true);
            koucho_rocket_in->gotoAndStop(speechFrame);
            koucho_rocket_mc->gotoAndPlay(2);
            playSE(SoundMaster::SE_Rocket);
            break;
        default: break;
    }
}

void PomlaStage0::setKyoutoStat(int s) {
    kyoutoStat = s;
    hideClips({sensei_mc, tsuresari_mc});
    switch (s) {
        case KYOUTO_STAT_DASH:
            sensei_mc->setVisible(true);
            sensei_mc->gotoAndPlay("FRAME_DASH");
            toGameOver(0);
            break;
        case KYOUTO_STAT_HIKIZURI: showPlay(tsuresari_mc); break;
        default: break;
    }
}

void PomlaStage0::startRay() {
    showPlay(ray_eff);
    playSE(SoundMaster::SE_Shine3);
    scene->addStageCollectionNo(2);
}

void PomlaStage0::startShMabusii() {
    // A dash or drag-out already under way wins over the clear.
    if (kyoutoStat != KYOUTO_STAT_NONE) return;
    shWakeFlg2 = true;
    setShStat(SHSTAT_MABUSHII);
    toClear(0);
}

void PomlaStage0::startKouchoTaijou() { setKouchoStat(KOUCHO_STAT_TAIJOU); }

void PomlaStage0::startShClear() {
    // Does nothing when startShMabusii was refused, because the pose is then not MABUSHII.
    if (shStat == SHSTAT_MABUSHII) setShStat(SHSTAT_CLEAR);
}

void PomlaStage0::call_endTaijou() { clear(); }

void PomlaStage0::startKyoutoDash() { setKyoutoStat(KYOUTO_STAT_DASH); }

void PomlaStage0::startShObie() {
    showPlay(switch_mc2);
    setShStat(SHSTAT_BAD);
}

void PomlaStage0::startFallKatsura() {
    // A visible katsura_mc means the wig already came off in SPEECH5, so the second fall is
    // skipped.
    if (katsura_mc->visible()) return;
    showPlay(katsura_mc2);
    scene->addStageCollectionNo(1);
}

void PomlaStage0::startMikiwame() {
    if (shStat == SHSTAT_SLEEP4) setShStat(SHSTAT_WAKEUP2);
}

void PomlaStage0::startTsuresari() {
    // Shows tsuresari_mc, while the next call hides sh_mc and shows no pose in its place, so he is
    // not drawn twice.
    setKyoutoStat(KYOUTO_STAT_HIKIZURI);
    setShStat(SHSTAT_TSURESARI);
}

void PomlaStage0::call_TsuresariEnd() { gameover(); }
