/*
 * The bout turns on one number, gaugePoint. Before it, foods dropped through useItem() raise shLv
 * or rikishiLv, and the first tap on the start button announces the ending from shLv. After that
 * play_loop turns the gauge into a contact point, places both fighters by it and runs one step of
 * battleStat. BATTLE leads to shOut(), directly or by way of HOSEI, or for a fully fed hero to
 * SH_WIN, where call-backs of the clips finish the stage.
 */
#include "pomlastage/PomlaStage11.h"

#include <string>

#include "play/GameScene.h"
#include "common/MyUtil.h"
#include "lib/SoundMaster.h"
#include "system/MyClickManager.h"

namespace {
const RegisterStage<PomlaStage11> registration(PomlaStage11::CLASS_NAME);

// The five foods, in the order a drop tests them.
const char* const FOODS[] = {"ONIGIRI", "YAKITORI", "TAKOYAKI", "CHANKO", "FUTOMAKI"};

// A draw of a power's range: half of it to 1.2 times it, each end cut to an int.
int drawOfPower(int power) { return MyUtil::xGetRandom(int(power * 0.5), int(power * 1.2)); }
}  // namespace

PomlaStage11::PomlaStage11(Main* main, GameScene* scene) : PomlaStageBase(CLASS_NAME, main, scene, 3, 1) {
    sh_mc = need(*this, "sh_mc");
    sh_mc2 = need(*this, "sh_mc2");
    sh_mc3 = need(*this, "sh_mc3");
    rikishi_mc = need(*this, "rikishi_mc");
    rikishi2_mc = need(*this, "rikishi2_mc");
    sh_win_mc = need(*this, "sh_win_mc");
    rikishi_shiko_mc = need(*this, "rikishi_shiko_mc");
    butsukari_eff = need(*this, "butsukari_eff");
    gauge = need(*this, "gauge");
    battle_area = need(*this, "battle_area");
    start_btn = need(*this, "start_btn");
    onigiri_mc = need(*this, "onigiri_mc");
    takoyaki_mc = need(*this, "takoyaki_mc");
    chanko_mc = need(*this, "chanko_mc");
    yakitori_mc = need(*this, "yakitori_mc");
    retsu = needGroup(*this, "retsu", 1, 7, "_mc");
    sh = sh_mc;
    rikishi = rikishi_mc;

    // The full width has to be read before the first reloadGauge() in _start() narrows the bar:
    // the gauge begins at 100 of 200, which is half this width.
    GAUGE_WIDTH = int(need(*gauge, "_in")->width());
    const rt::Rectangle ring = battle_area->getBounds(this);
    BATTLE_AREA_WIDTH = int(ring.width);
    battleAreaLeftX = int(ring.x);
    battleAreaRightX = int(ring.x + ring.width);

    // Lost at level 1, lost at levels 2 to 5, the wrestler at level 6; won at level 6.
    setDecisionCards({{0}, {1}, {3}}, {{2}});
    hostScripts(this, {
                          {"call_EndShLvUpMC", &PomlaStage11::call_EndShLvUpMC},
                          {"call_EndShLvUpMC2", &PomlaStage11::call_EndShLvUpMC2},
                          {"call_EndRikishiLvUpMC", &PomlaStage11::call_EndRikishiLvUpMC},
                          {"startVib", &PomlaStage11::startVib},
                          {"endVib", &PomlaStage11::endVib},
                          {"call_endShikoBad", &PomlaStage11::call_endShikoBad},
                          {"setResultShWin", &PomlaStage11::setResultShWin},
                          {"startRetsuKansei", &PomlaStage11::startRetsuKansei},
                          {"call_endShWinMC", &PomlaStage11::call_endShWinMC},
                      });
}

void PomlaStage11::_start() {
    scene->setItemCtrl();
    addTap(*onigiri_mc, [this](rt::MouseEvent&) { pickUp("ONIGIRI", onigiriGetFlg, onigiri_mc); });
    addTap(*takoyaki_mc, [this](rt::MouseEvent&) { pickUp("TAKOYAKI", takoyakiGetFlg, takoyaki_mc); });
    addTap(*chanko_mc, [this](rt::MouseEvent&) { pickUp("CHANKO", chankoGetFlg, chanko_mc); });
    addTap(*yakitori_mc, [this](rt::MouseEvent&) { pickUp("YAKITORI", yakitoriGetFlg, yakitori_mc); });
    addTap(*rikishi_mc, [this](rt::MouseEvent& e) { _rikishi_mc(e); });
    // The pushes of the bout come after its ending is decided, so the decision does not block
    // the button.
    addButton(*start_btn, [this](rt::MouseEvent& e) { _start_btn(e); }, false);
    setShStat(SH_STAT_DEFAULT);
    setRikishiStat(RIKISHI_STAT_DEFAULT);
    gauge->setVisible(false);
    reloadGauge();
    playSE(SoundMaster::SELOOP_Yosedaiko);
}

void PomlaStage11::play_loop(rt::Event&) {
    if (isEnded()) return;
    if (vibFlg) {
        ++vibCnt;
        setY(vibCnt % 2 == 1 ? 1 : -1);
    }
    // Taken before the step changes the gauge, so a push made in this frame moves the fighters in
    // the next one.
    const int contact = contactX();
    if (battleMoveFlg) placeFighters(contact);
    switch (battleStat) {
        case BATTLE_STAT_BATTLE: battleStep(contact); break;
        case BATTLE_STAT_HOSEI: hoseiStep(); break;
        case BATTLE_STAT_SH_WIN: shWinStep(); break;
        case BATTLE_STAT_RESULT: start_btn->setVisible(false); break;
        default: break;
    }
}

int PomlaStage11::contactX() const { return int(battleAreaLeftX + gaugePoint / GAUGE_POINT_MAX * BATTLE_AREA_WIDTH); }

void PomlaStage11::placeFighters(int contact) {
    // Bounds in each clip's own space put the hero's left edge at contact - 80 and the wrestler's
    // right edge at contact + 80, so they overlap by 160. With contact 250 and shBox.x -100, the
    // hero's x is 250 + 100 - 80 = 270 and his left edge lies at 170.
    const rt::Rectangle shBox = sh->getBounds(sh);
    sh->setX(contact - shBox.x - CONTACT_REACH);
    const rt::Rectangle rikishiBox = rikishi->getBounds(rikishi);
    rikishi->setX(contact - (rikishiBox.x + rikishiBox.width) + CONTACT_REACH);
    butsukari_eff->setX(contact);
}

void PomlaStage11::battleStep(int contact) {
    if (shLv == SH_LV_MAX) {
        battleTimeCnt = 0;
        battleStat = BATTLE_STAT_SH_WIN;
        sh->setVisible(false);
        rikishi->setVisible(false);
        sh_win_mc->setX(contact);
        sh_win_mc->gotoAndStop(2);
        butsukari_eff->gotoAndStop(1);
        butsukari_eff->setVisible(false);
        start_btn->setVisible(false);
        return;
    }
    // After 120 frames, or when the wrestler reaches the left edge below, the bout passes to the
    // correction. This keeps a hero under level 6 from winning by fast tapping.
    if (battleTimeCnt >= BATTLE_TIME_CNT_MAX) {
        battleTimeCnt = 0;
        battleStat = BATTLE_STAT_HOSEI;
        return;
    }
    ++battleTimeCnt;
    addGaugePoint(rikishiPush(rikishiDraw(), shLv));
    reloadGauge();
    // The out tests read the places set at the start of this frame, before this push.
    if (shIsOut()) {
        shOut();
    } else if (rikishi->x() <= battleAreaLeftX) {
        battleTimeCnt = 0;
        battleStat = BATTLE_STAT_HOSEI;
    }
}

// The correction: the gauge climbs without the bar showing it, until the hero is out.
void PomlaStage11::hoseiStep() {
    addGaugePoint(10);
    if (shIsOut()) shOut();
}

void PomlaStage11::shWinStep() {
    start_btn->setVisible(false);
    // For 30 frames both sides push and the gauge trembles: with the wrestler at level 1 both draw
    // from power 5, that is from 2 to 6. The next frame takes 20 and starts the clip from frame 3,
    // and each later one takes 2.
    if (winMCTaikiCnt < WIN_MC_TAIKI_CNT_MAX) {
        addGaugePoint(drawOfPower(RIKISHI_LV_POWER_ARRAY[rikishiLv]));
        addGaugePoint(-shDraw());
        reloadGauge();
        ++winMCTaikiCnt;
    } else if (winMCTaikiCnt == WIN_MC_TAIKI_CNT_MAX) {
        addGaugePoint(-20);
        reloadGauge();
        sh_win_mc->gotoAndPlay(3);
        ++winMCTaikiCnt;
    } else {
        addGaugePoint(-2);
        reloadGauge();
    }
}

bool PomlaStage11::shIsOut() const { return battleAreaRightX <= sh->x(); }

void PomlaStage11::shOut() {
    start_btn->setVisible(false);
    battleStat = BATTLE_STAT_RESULT;
    setShStat(SH_STAT_LOSE);
    setRikishiStat(RIKISHI_STAT_WIN);
    addGaugePoint(GAUGE_POINT_MAX);
    reloadGauge();
    butsukari_eff->gotoAndStop(1);
    butsukari_eff->setVisible(false);
    gameover();
    battleMoveFlg = false;
}

// Level 1 gives (6 / 5 + 4.8) / 6 = 1, the whole push. Each further level takes off 1/30, so level
// 5 gives about 0.867.
double PomlaStage11::shFactor(int shLv) { return (double(6 - (shLv - 1)) / 5 + 6.0 / 5 * 4) / 6; }

// A draw of 24 against a level 5 hero comes to 20.8 and is applied as 20.
int PomlaStage11::rikishiPush(int r, int shLv) { return int(r * shFactor(shLv)); }

int PomlaStage11::rikishiDraw() const { return drawOfPower(RIKISHI_LV_POWER_ARRAY[rikishiLv]); }

int PomlaStage11::shDraw() { return drawOfPower(SH_LV_POWER_ARRAY[SH_LV_MAX]); }

void PomlaStage11::addGaugePoint(double points) {
    gaugePoint += points;
    // Below level 6 a gauge pushed under 0 goes back to 3: at level 5 a tap takes 14, so 5 becomes
    // -9 and then 3. At level 6 it stops at 0, which setResultShWin() relies on.
    if (gaugePoint < 0) gaugePoint = shLv < SH_LV_MAX ? 3 : 0;
    if (gaugePoint >= GAUGE_POINT_MAX) gaugePoint = GAUGE_POINT_MAX;
}

void PomlaStage11::reloadGauge() {
    if (gaugePoint < 0) gaugePoint = 0;
    if (gaugePoint > GAUGE_POINT_MAX) gaugePoint = GAUGE_POINT_MAX;
    need(*gauge, "_in")->setWidth(gaugePoint / GAUGE_POINT_MAX * GAUGE_WIDTH);
}

bool PomlaStage11::useItem(int itemNo, int x, int y) {
    auto p = dropPrologue(x, y);
    if (!p) return false;
    for (const char* food : FOODS) {
        // The parameter hides the method of the same name, so this-> is needed to call it.
        if (itemNo != this->itemNo(food)) continue;
        if (hits(*sh, *p)) {
            // A food given while he balloons would move his clip off the ballooning, whose end
            // is what shows his new size and frees the start button: refused until it ends.
            if (shLvupFlg) return false;
            if (shStat == SH_STAT_DEFAULT) {
                shLvUp();
                playSE(SoundMaster::SE_Eat);
                return true;
            }
        }
        // The hero is tested first, so a food dropped where both overlap goes to him while he can
        // take it.
        if (hits(*rikishi, *p) && rikishiStat == RIKISHI_STAT_DEFAULT) {
            rikishiLvUp();
            playSE(SoundMaster::SE_Eat);
            return true;
        }
    }
    return false;
}

void PomlaStage11::shLvUp() {
    if (shStat != SH_STAT_DEFAULT || shLv >= SH_LV_MAX) return;
    // These are the steps to levels 3 and 6, where setShStat() changes to a bigger clip, so the
    // two sets of thresholds must match. The level rises at once, but sh stays the old clip until
    // call_EndShLvUpMC() runs.
    if (shLv == 2 || shLv == 5) {
        showHoldPlayIn(sh, "FRAME_LVUP");
        shLvupFlg = true;
    } else {
        showHoldPlayIn(sh, "FRAME_DEFAULT");
    }
    ++shLv;
}

void PomlaStage11::rikishiLvUp() {
    if (rikishiStat != RIKISHI_STAT_DEFAULT || rikishiLv >= RIKISHI_LV_MAX) return;
    // The wrestler's fifth food announces the loss here, before any bout. Until his clip ends,
    // rikishiLvupFlg keeps the start button from starting a bout that would announce another
    // ending.
    if (rikishiLv == 5) {
        showHoldPlayIn(rikishi, "FRAME_LVUP");
        rikishiLvupFlg = true;
        toGameOver(2);
    } else {
        showHoldPlayIn(rikishi, "FRAME_DEFAULT");
    }
    ++rikishiLv;
}

void PomlaStage11::_start_btn(rt::MouseEvent&) {
    if (shLvupFlg || rikishiLvupFlg) return;
    if (!startBtnTapFlg) {
        startBattle();
    } else if (battleStat == BATTLE_STAT_BATTLE) {
        addGaugePoint(-SH_LV_POWER_ARRAY[shLv]);
        reloadGauge();
    }
}

void PomlaStage11::startBattle() {
    startBtnTapFlg = true;
    // Leaving the DEFAULT states makes useItem() refuse foods, so the level that decides the
    // ending below holds for the whole bout.
    setRikishiStat(RIKISHI_STAT_ATTACK);
    setShStat(SH_STAT_ATTACK);
    gauge->setVisible(true);
    battleStat = BATTLE_STAT_BATTLE;
    battleMoveFlg = true;
    butsukari_eff->gotoAndPlay(2);
    if (shLv == SH_LV_MAX) {
        toClear(0);
    } else if (shLv == 1) {
        toGameOver(0);
    } else {
        toGameOver(1);
    }
}

void PomlaStage11::_rikishi_mc(rt::MouseEvent&) {
    if (!rikishiMageFlg || rikishiStat != RIKISHI_STAT_DEFAULT || futomakiGetFlg) return;
    // If the pick-up fails the topknot stays on. No clip is passed, because lowering
    // rikishiMageFlg makes setRikishiStat() show rikishi2_mc in place of rikishi_mc.
    if (!pickUp("FUTOMAKI", futomakiGetFlg, nullptr)) return;
    rikishiMageFlg = false;
    setRikishiStat(RIKISHI_STAT_DEFAULT);
}

void PomlaStage11::setShStat(int s) {
    hideClips({sh_mc, sh_mc2, sh_mc3});
    sh = shLv >= SH_LV_MAX ? sh_mc3 : shLv >= 3 ? sh_mc2 : sh_mc;
    switch (s) {
        case SH_STAT_DEFAULT: showHold(sh, "FRAME_DEFAULT"); break;
        case SH_STAT_ATTACK: showHold(sh, "FRAME_ATTACK"); break;
        case SH_STAT_LOSE: showHold(sh, "FRAME_LOSE"); break;
        default: sh->setVisible(true); break;
    }
    shStat = s;
}

void PomlaStage11::setRikishiStat(int s) {
    hideClips({rikishi_mc, rikishi2_mc});
    rikishi = rikishiMageFlg ? rikishi_mc : rikishi2_mc;
    switch (s) {
        case RIKISHI_STAT_DEFAULT: showHold(rikishi, "FRAME_DEFAULT"); break;
        case RIKISHI_STAT_ATTACK: showHold(rikishi, "FRAME_ATTACK"); break;
        case RIKISHI_STAT_WIN:
            // The attack pose is kept, but the clip inside it is stopped so that he stands still.
            showHold(rikishi, "FRAME_ATTACK");
            if (auto* in = dynamic_cast<rt::MovieClip*>(rikishi->getChildByName("_in"))) in->stop();
            break;
        default: rikishi->setVisible(true); break;
    }
    rikishiStat = s;
}

void PomlaStage11::call_EndShLvUpMC() {
    shLvupFlg = false;
    setShStat(SH_STAT_DEFAULT);
}

void PomlaStage11::call_EndShLvUpMC2() { call_EndShLvUpMC(); }

void PomlaStage11::call_EndRikishiLvUpMC() {
    // Lowering the flag would free the start button, so startShikoBAD() has to hide the button in
    // this same call.
    rikishiLvupFlg = false;
    setRikishiStat(RIKISHI_STAT_DEFAULT);
    startShikoBAD();
}

void PomlaStage11::startShikoBAD() {
    sh->setVisible(false);
    rikishi->setVisible(false);
    rikishi_shiko_mc->gotoAndPlay(2);
    start_btn->setVisible(false);
}

void PomlaStage11::startVib() {
    vibFlg = true;
    vibCnt = 0;
}

void PomlaStage11::endVib() {
    vibFlg = false;
    setY(0);
}

void PomlaStage11::call_endShikoBad() { gameover(); }

void PomlaStage11::setResultShWin() {
    // Leaving SH_WIN stops shWinStep() from moving the gauge. Taking 200 from a value of at most
    // 200 gives 0 or less, and for the level 6 hero that ends as 0.
    battleStat = BATTLE_STAT_RESULT;
    addGaugePoint(-GAUGE_POINT_MAX);
    reloadGauge();
}

void PomlaStage11::startRetsuKansei() {
    playSE(SoundMaster::SE_Kansei);
    for (rt::MovieClip* row : retsu) row->gotoAndPlay(2);
    gauge->setVisible(false);
}

void PomlaStage11::call_endShWinMC() { clear(); }

void PomlaStage11::gameover() {
    // Both shOut() and the end of the stamping come through here, and the guard keeps the sound
    // from playing twice.
    if (isEnded()) return;
    PomlaStageBase::gameover();
    playSE(SoundMaster::SE_Boke);
}
