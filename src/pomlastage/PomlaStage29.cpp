/*
 * Runs the stage in which the hero gets a crown past a guard, a lock panel and alarm beams and
 * leaves by the window. Tap and drop handlers test shStat and call setShStat, which swaps the
 * hero's clip; frame scripts then call back into the methods registered in the constructor, and
 * those pick the next state. An ending is usually decided early, with toGameOver or toClear, and
 * carried out later, when a closing clip calls gameover or clear. play_loop adds what is timed:
 * the inner scroll, the panel's error wait, the skeleton's fall and the escape movies.
 * pickChildren must run before any setter, because the setters use the clips it fetches.
 */
#include "pomlastage/PomlaStage29.h"

#include <cmath>
#include <string>

#include "play/GameScene.h"
#include "play/ItemCtrl.h"

namespace {
// Constructing this object at program start enters the stage under CLASS_NAME, so no other code in
// this file has to mention the class to make it known.
const RegisterStage<PomlaStage29> registration(PomlaStage29::CLASS_NAME);

// Gives null when the clip is null, has no child called "_in", or that child is not a MovieClip,
// so callers test the result before they steer the inner timeline.
rt::MovieClip* inOf(rt::MovieClip* clip) {
    return clip ? dynamic_cast<rt::MovieClip*>(clip->getChildByName("_in")) : nullptr;
}

// The fossil item of fossil number 1 (leaf), 2 (fish) or 3 (shell).
const char* kasekiItem(int kaseki) {
    // Fossil number 0 stands for an empty pedestal and falls to the default, so _kaseki_mc can use
    // the null result to see that there is nothing to take.
    switch (kaseki) {
        case 1: return "KASEKI_LEAF";
        case 2: return "KASEKI_FISH";
        case 3: return "KASEKI_SHELL";
        default: return nullptr;
    }
}
}  // namespace

PomlaStage29::PomlaStage29(Main* main, GameScene* scene) : PomlaStageBase(CLASS_NAME, main, scene, 10, 1) {
    // The strings are the names by which the clips' frame scripts reach the stage. Renaming a
    // method is harmless as long as its string stays the same; changing a string cuts the clip off
    // from it.
    hostScripts(this, {
        {"moveStage", &PomlaStage29::moveStage},
        {"moveUpStage", &PomlaStage29::moveUpStage},
        {"moveDownStage", &PomlaStage29::moveDownStage},
        {"setKeibiinStat", &PomlaStage29::setKeibiinStat},
        {"setOukanStat", &PomlaStage29::setOukanStat},
        {"keibifukuUseFlg", &PomlaStage29::isKeibifukuUse},
        {"call_endKyouryuHeadDown", &PomlaStage29::call_endKyouryuHeadDown},
        {"kyouryu_fallStart", &PomlaStage29::kyouryu_fallStart},
        {"kyouryu_break", &PomlaStage29::kyouryu_break},
        {"call_endKyouryuFall", &PomlaStage29::call_endKyouryuFall},
        {"call_endPanelKidou", &PomlaStage29::call_endPanelKidou},
        {"sh_breakPanel", &PomlaStage29::sh_breakPanel},
        {"releaseLockPanel", &PomlaStage29::releaseLockPanel},
        {"call_endOriOpen", &PomlaStage29::call_endOriOpen},
        {"call_endTsuriDown", &PomlaStage29::call_endTsuriDown},
        {"call_endTsuriUp", &PomlaStage29::call_endTsuriUp},
        {"call_endShToujou", &PomlaStage29::call_endShToujou},
        {"call_endShLopeUp", &PomlaStage29::call_endShLopeUp},
        {"call_endShLopeDown", &PomlaStage29::call_endShLopeDown},
        {"call_endShYaneuraEnter", &PomlaStage29::call_endShYaneuraEnter},
        {"call_endShYaneuraOut", &PomlaStage29::call_endShYaneuraOut},
        {"call_endShSusumu", &PomlaStage29::call_endShSusumu},
        {"call_endShSusumuHensou", &PomlaStage29::call_endShSusumuHensou},
        {"call_endShModoruHensou", &PomlaStage29::call_endShModoruHensou},
        {"call_endShSusumuYaneura", &PomlaStage29::call_endShSusumuYaneura},
        {"call_endShModoruYaneura", &PomlaStage29::call_endShModoruYaneura},
        {"call_endShPanel1", &PomlaStage29::call_endShPanel1},
        {"call_endShPanel2", &PomlaStage29::call_endShPanel2},
        {"call_endShPanel4", &PomlaStage29::call_endShPanel4},
        {"call_endShKakaeru", &PomlaStage29::call_endShKakaeru},
        {"call_endShOukanModoru", &PomlaStage29::call_endShOukanModoru},
        {"startKeibiinGinmi", &PomlaStage29::startKeibiinGinmi},
        {"call_endKeibiinGinmi", &PomlaStage29::call_endKeibiinGinmi},
        {"call_endKeibiinGinmi2", &PomlaStage29::call_endKeibiinGinmi2},
        {"call_endKeibiinDash", &PomlaStage29::call_endKeibiinDash},
        {"checkPendantBad", &PomlaStage29::checkPendantBad},
        {"checkSusumu1", &PomlaStage29::checkSusumu1},
        {"checkYaneuraSusumu1", &PomlaStage29::checkYaneuraSusumu1},
        {"checkOriLockKaijo", &PomlaStage29::checkOriLockKaijo},
        {"checkSekigaisen1", &PomlaStage29::callSekigaisen1},  // its clip does not use the answer
        {"checkSekigaisen2", &PomlaStage29::checkSekigaisen2},
        {"checkMadoTap", &PomlaStage29::checkMadoTap},
        {"sh_getPendant", &PomlaStage29::sh_getPendant},
        {"call_endShTaihoBad", &PomlaStage29::call_endShTaihoBad},
        {"call_endShTaihoBad2", &PomlaStage29::call_endShTaihoBad2},
        {"call_endTaihoBad4", &PomlaStage29::call_endTaihoBad4},
        {"call_endShNezumiBad", &PomlaStage29::call_endShNezumiBad},
        {"call_endShKakaeModoru", &PomlaStage29::call_endShKakaeModoru},
        {"call_endShPendant", &PomlaStage29::call_endShPendant},
        {"call_endShYaneuraFall", &PomlaStage29::call_endShYaneuraFall},
        {"call_endAmiMC", &PomlaStage29::call_endAmiMC},
        {"call_endHeriMC", &PomlaStage29::call_endHeriMC},
        {"call_endShWindow", &PomlaStage29::call_endShWindow},
        {"call_endMovie1", &PomlaStage29::call_endMovie1},
        {"call_endMovie2", &PomlaStage29::call_endMovie2},
        {"call_endNezumiCheese", &PomlaStage29::call_endNezumiCheese},
        {"call_endNezumiToujou", &PomlaStage29::call_endNezumiToujou},
    });
    // Game over i reports card i; the fishing alarm (game over 9) shares card 7 with the
    // beams' alarm and adds card 10; the escape reports card 9.
    setDecisionCards({{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {7, 10}}, {{9}});
    // useItem and the pick-up handlers look items up by these same names through itemNo, so an
    // item added to either of them belongs in this list too.
    for (const char* item : {"KEY2", "KAGINAWA", "KEIBIFUKU", "CHEESE", "KASEKI_LEAF", "KASEKI_FISH", "KASEKI_SHELL",
                             "UDE_L", "UDE_R", "PUMPKIN", "PENDANT"})
        needItem(item);
    // What the stage's own first frame does when it is built: it holds there until the escape.
    stop();
    // The order matters: reloadBtnDisp hides buttons through the pointers that pickChildren fills
    // in.
    pickChildren();
    reloadBtnDisp();
}

// Fetches the clips once, parents before children: inner_mc before everything read through `in`,
// kyouryu_mc before its key, vinus_mc before the arms and the pendant. Some instance names lack
// the "_mc" ending of their neighbours, such as sh_heri_bad and sh_modoru_yaneura, and have to be
// spelled that way.
void PomlaStage29::pickChildren() {
    display_area = need(*this, "display_area");
    inner_mc = need(*this, "inner_mc");
    susumu_btn1 = need(*this, "susumu_btn1");
    susumu_btn2 = need(*this, "susumu_btn2");
    modoru_btn1 = need(*this, "modoru_btn1");
    modoru_btn2 = need(*this, "modoru_btn2");
    const rt::MovieClip& in = *inner_mc;
    sh_toujou_mc = need(in, "sh_toujou_mc");
    sh_mc = need(in, "sh_mc");
    sh_susumu_mc = need(in, "sh_susumu_mc");
    sh_susumu_hensou_mc = need(in, "sh_susumu_hensou_mc");
    sh_lope_up_mc = need(in, "sh_lope_up_mc");
    sh_lope_down_mc = need(in, "sh_lope_down_mc");
    sh_yaneura_enter_mc = need(in, "sh_yaneura_enter_mc");
    sh_yaneura_out_mc = need(in, "sh_yaneura_out_mc");
    sh_yaneura_mc = need(in, "sh_yaneura_mc");
    sh_yaneura_susumu_mc = need(in, "sh_yaneura_susumu_mc");
    sh_yaneura_susumu_hensou_mc = need(in, "sh_yaneura_susumu_hensou_mc");
    sh_taiho_bad_mc = need(in, "sh_taiho_bad_mc");
    sh_taiho_bad_mc2 = need(in, "sh_taiho_bad_mc2");
    sh_taiho_bad_mc3 = need(in, "sh_taiho_bad_mc3");
    sh_taiho_bad_mc4 = need(in, "sh_taiho_bad_mc4");
    sh_nezumi_bad_mc = need(in, "sh_nezumi_bad_mc");
    sh_standby2_mc = need(in, "sh_standby2_mc");
    sh_panel_mc1 = need(in, "sh_panel_mc1");
    sh_panel_mc2 = need(in, "sh_panel_mc2");
    sh_panel_mc3 = need(in, "sh_panel_mc3");
    sh_panel_mc4 = need(in, "sh_panel_mc4");
    sh_kabai_mc = need(in, "sh_kabai_mc");
    sh_modoru_hensou_mc = need(in, "sh_modoru_hensou_mc");
    sh_kakaeru_mc = need(in, "sh_kakaeru_mc");
    sh_modoru_bad_mc = need(in, "sh_modoru_bad_mc");
    sh_tsuri_standby_mc = need(in, "sh_tsuri_standby_mc");
    sh_tsuri_standby2_mc = need(in, "sh_tsuri_standby2_mc");
    sh_modoru_yaneura = need(in, "sh_modoru_yaneura");
    sh_modoru_yaneura_hensou_mc = need(in, "sh_modoru_yaneura_hensou_mc");
    sh_tsuri_mc = need(in, "sh_tsuri_mc");
    sh_heri_bad = need(in, "sh_heri_bad");
    sh_oukan_modoru_mc = need(in, "sh_oukan_modoru_mc");
    sh_oukan_modoru_standby_mc = need(in, "sh_oukan_modoru_standby_mc");
    sh_yaneura_fall_mc = need(in, "sh_yaneura_fall_mc");
    sh_window_mc = need(in, "sh_window_mc");
    sh_pendant_mc = need(in, "sh_pendant_mc");
    ami_bad_mc = need(in, "ami_bad_mc");
    keibiin_mc = need(in, "keibiin_mc");
    keibiin_dash_mc = need(in, "keibiin_dash_mc");
    keibiin_dash_end_mc = need(in, "keibiin_dash_end_mc");
    keibiin_ginmi_mc = need(in, "keibiin_ginmi_mc");
    keibiin_ginmi2_mc = need(in, "keibiin_ginmi2_mc");
    keibiin_onedari_mc = need(in, "keibiin_onedari_mc");
    oukan_mc = need(in, "oukan_mc");
    oukan_daiza_mc = need(in, "oukan_daiza_mc");
    sekigaisen_mc = need(in, "sekigaisen_mc");
    ori_mc = need(in, "ori_mc");
    lockpanel_mc = need(in, "lockpanel_mc");
    pumpkin_set_mc = need(in, "pumpkin_set_mc");
    oukan_yaneura_mc = need(in, "oukan_yaneura_mc");
    tsuriito_down_mc = need(in, "tsuriito_down_mc");
    tsuriito_up_mc = need(in, "tsuriito_up_mc");
    kyouryu_mc = need(in, "kyouryu_mc");
    key_mc = need(*kyouryu_mc, "key_mc");
    kyouryu_fall_mc = need(in, "kyouryu_fall_mc");
    // The falling skeleton carries its own copy of the key inside its head, apart from key_mc on
    // the standing one. play_loop hides this copy when the key has already been taken.
    fallKey_mc = need(*need(*kyouryu_fall_mc, "head_mc"), "key_mc");
    kaginawa_mc1 = need(in, "kaginawa_mc1");
    kaginawa_mc2 = need(in, "kaginawa_mc2");
    vinus_mc = need(in, "vinus_mc");
    rt::MovieClip* vinusIn = need(*vinus_mc, "_in");
    ude_left_mc = need(*vinusIn, "ude_left_mc");
    ude_right_mc = need(*vinusIn, "ude_right_mc");
    pendant_mc = need(*vinusIn, "pendant_mc");
    // The pedestals are numbered from 1 to match the fossil numbers, so a fossil belongs on the
    // pedestal with its own number. Slot 0 is not filled here, and the loops over this array start
    // at 1.
    kasekiDaizaArray[1] = need(in, "kaseki_leaf_daiza_mc");
    kasekiDaizaArray[2] = need(in, "kaseki_fish_daiza_mc");
    kasekiDaizaArray[3] = need(in, "kaseki_shell_daiza_mc");
    kaseki_mc1 = need(*need(*kasekiDaizaArray[1], "_in"), "kaseki_mc");
    kaseki_mc2 = need(*need(*kasekiDaizaArray[2], "_in"), "kaseki_mc");
    kaseki_mc3 = need(*need(*kasekiDaizaArray[3], "_in"), "kaseki_mc");
    kaiga1_mc = need(in, "kaiga1_mc");
    pumpkin_mc = need(in, "pumpkin_mc");
    pumpkin_get_area = need(in, "pumpkin_get_area");
    sandwitch_mc = need(in, "sandwitch_mc");
    keibi_door_closed = need(in, "keibi_door_closed");
    keibi_door_opened = need(in, "keibi_door_opened");
    locker_mc = need(in, "locker_mc");
    keibifuku_mc = need(in, "keibifuku_mc");
    nezumi_mc = need(in, "nezumi_mc");
    kabe_ana_mc = need(in, "kabe_ana_mc");
    nezumi_toujou_mc = need(in, "nezumi_toujou_mc");
    tsukikou_mc = need(in, "tsukikou_mc");
    kaginawa_useArea = need(in, "kaginawa_useArea");
    kaginawa_nobori_mc = need(in, "kaginawa_nobori_mc");
    kaginawa_yaneura_mc = need(in, "kaginawa_yaneura_mc");
    up_btn = need(in, "up_btn");
    down_btn = need(in, "down_btn");
    mado_mc = need(in, "mado_mc");
    ami_mc = need(in, "ami_mc");
    heri_mc = need(in, "heri_mc");
    heriLight_mc = need(in, "heriLight_mc");
    keihou_mc = need(in, "keihou_mc");
    yaneura_mekakushi_mc = need(in, "yaneura_mekakushi_mc");
    mekakushi_mc = need(in, "mekakushi_mc");
}

// ---- Start and the stage loop

void PomlaStage29::_start() {
    // Comes ahead of the setters below, because setShStat ends in reloadBtnDisp, which opens or
    // closes the scene's itemCtrl.
    scene->setItemCtrl();
    addTap(*ude_left_mc, [this](rt::MouseEvent&) { _ude_left_mc(); });
    addTap(*ude_right_mc, [this](rt::MouseEvent&) { _ude_right_mc(); });
    addTap(*pendant_mc, [this](rt::MouseEvent&) { _pendant_mc(); });
    addTap(*sandwitch_mc, [this](rt::MouseEvent&) { _sandwitch_mc(); });
    addTap(*key_mc, [this](rt::MouseEvent&) { _key_mc(); });
    addTap(*kaginawa_mc1, [this](rt::MouseEvent&) { _kaginawa_mc1(); });
    addTap(*kaginawa_mc2, [this](rt::MouseEvent&) { _kaginawa_mc2(); });
    addTap(*lockpanel_mc, [this](rt::MouseEvent&) { _lockpanel_mc(); });
    addTap(*pumpkin_mc, [this](rt::MouseEvent&) { _pumpkin_mc(); });
    addTap(*kaginawa_nobori_mc, [this](rt::MouseEvent&) { _kaginawa_nobori_mc(); });
    // The rope shows both at the bottom and in the attic; a tap on either clip takes the same hook
    // back, so both share one handler.
    addTap(*kaginawa_yaneura_mc, [this](rt::MouseEvent&) { _kaginawa_nobori_mc(); });
    addTap(*tsukikou_mc, [this](rt::MouseEvent&) { _tsukikou_mc(); });
    addTap(*keibifuku_mc, [this](rt::MouseEvent&) { _keibifuku_mc(); });
    addTap(*locker_mc, [this](rt::MouseEvent&) { _locker_mc(); });
    addTap(*keibiin_mc, [this](rt::MouseEvent&) { _keibiin_mc(); });
    addTap(*mado_mc, [this](rt::MouseEvent&) { _mado_mc(); });
    addTap(*oukan_mc, [this](rt::MouseEvent&) { _oukan_mc(); });
    // The 1 is the number given to the first clip of the group, so the handler gets 1, 2 or 3, the
    // pedestal numbers used by the fossil arrays.
    addGroupTap({kaseki_mc1, kaseki_mc2, kaseki_mc3}, 1, [this](int pedestal, rt::MouseEvent&) { _kaseki_mc(pedestal); });
    addButton(*up_btn, [this](rt::MouseEvent&) { _up_btn(); });
    addButton(*down_btn, [this](rt::MouseEvent&) { _down_btn(); });
    addButton(*susumu_btn1, [this](rt::MouseEvent&) { _susumu_btn1(); });
    addButton(*susumu_btn2, [this](rt::MouseEvent&) { _susumu_btn2(); });
    addButton(*modoru_btn1, [this](rt::MouseEvent&) { _modoru_btn1(); });
    addButton(*modoru_btn2, [this](rt::MouseEvent&) { _modoru_btn2(); });
    hideClips({susumu_btn1, susumu_btn2, modoru_btn1, modoru_btn2, kaginawa_nobori_mc, kaginawa_yaneura_mc});
    // From here on the stage is put into its opening state through the setters and not by touching
    // the clips, so that each state field and the picture belonging to it start out in agreement.
    setKaginawaStat(KAGINAWA_STAT_NONE);
    setLockpanelStat(LOCKPANEL_STAT_OFF);
    setKeibiDoorStat(KEIBI_DOOR_STAT_CLOSED);
    setLockerStat(LOCKER_STAT_CLOSED);
    setShStat(SH_STAT_TOUJOU);
    setKeibiinStat(KEIBIIN_DEFAULT_LEFT);
    reloadKaseki();
    // Nothing scrolls at the start; this call only gives the two covers the look they have when
    // the view rests at the bottom.
    call_moveStageBottom();
    hideClips({pumpkin_set_mc, oukan_yaneura_mc});
}

void PomlaStage29::play_loop(rt::Event&) {
    if (isEnded()) return;
    stageStartStep();
    // The scroll is stepped ahead of the staging branch below, whose early return would otherwise
    // freeze a scroll already under way.
    verticalMoveStep();
    if (tsuriBadEnshutsuFlg) {
        // Counts out the delay that checkOriLockKaijo started after the failed fishing. When it is
        // over, the view goes up to the attic, the hero is shown caught by the helicopter and the
        // helicopter clips start.
        if (stagingStep(tsuriBadEnshutsuFlg, tsuriBadEnshutsuCnt, TSURIBAD_ENSHUTSU_CNT_MAX)) {
            moveUpStage();
            setShStat(SH_STAT_HERI_BAD);
            startHeli();
        }
        // While this staging is on, the escape, the panel's wait and the skeleton's fall below are
        // all held back.
        return;
    }
    escapeStep();
    // Setting the NG state zeroed the counter, so with a maximum of N the panel counts for N
    // frames and returns to STANDBY on frame N+1. Until then taps and arms on the panel are
    // refused, because those handlers ask for STANDBY.
    if (lockpanelStat == LOCKPANEL_STAT_NG) {
        if (lockpanelCnt < LOCKPANEL_CNT_MAX) ++lockpanelCnt;
        else setLockpanelStat(LOCKPANEL_STAT_STANDBY);
    }
    // The fall waits for both hooks and for the end of the head-down clip, so taking the second
    // hook quickly does not cut that clip short. The first flag makes the fall start only once, as
    // the other conditions stay true afterwards.
    if (!kyouryuFallStartFlg && kyouryuHeadDownFlg && kaginawa1GetFlg && kaginawa2GetFlg) {
        kyouryuFallStartFlg = true;
        kyouryu_mc->setVisible(false);
        showPlay(kyouryu_fall_mc);
        // The falling clip has its own key, which must not reappear if the player holds the real
        // one or has opened the door with it.
        if (keyHaveFlg || keyUseFlg) fallKey_mc->setVisible(false);
    }
}

// Moves inner_mc one step per frame and cross-fades the two covers. Looking up means pushing the
// content down, so y grows on the way to the top and shrinks on the way to the bottom.
void PomlaStage29::verticalMoveStep() {
    if (stageVerticalMoveStat == STAGE_VERTIVAL_MOVE_UP) {
        inner_mc->setY(inner_mc->y() + STAGE_VERTICAL_MOVE_TANNI);
        yaneura_mekakushi_mc->setAlpha(yaneura_mekakushi_mc->alpha() - STAGE_ALPHA_TANNI);
        mekakushi_mc->setAlpha(mekakushi_mc->alpha() + STAGE_ALPHA_TANNI2);
        // The last step may overshoot, so y is clamped. With a limit of 100, a step of 30 and y at
        // 90, the step gives 120 and the clamp 100. The end call then sets the covers to their
        // final values, whatever the fade steps added up to.
        if (inner_mc->y() >= STAGE_Y_MAX) {
            inner_mc->setY(STAGE_Y_MAX);
            stageVerticalMoveStat = STAGE_VERTIVAL_MOVE_TOP;
            call_moveStageTop();
        }
    } else if (stageVerticalMoveStat == STAGE_VERTIVAL_MOVE_DOWN) {
        inner_mc->setY(inner_mc->y() - STAGE_VERTICAL_MOVE_TANNI);
        yaneura_mekakushi_mc->setAlpha(yaneura_mekakushi_mc->alpha() + STAGE_ALPHA_TANNI);
        mekakushi_mc->setAlpha(mekakushi_mc->alpha() - STAGE_ALPHA_TANNI2);
        if (inner_mc->y() <= STAGE_Y_MIN) {
            inner_mc->setY(STAGE_Y_MIN);
            stageVerticalMoveStat = STAGE_VERTIVAL_MOVE_BOTTOM;
            call_moveStageBottom();
        }
    }
}

// The stage holds its own frame of the due movie and starts it, once per movie.
void PomlaStage29::escapeStep() {
    // A count of 0 means a movie is due and 1 that it has been started. call_endShWindow and
    // call_endMovie1 set the count back to 0 together with the movie's number.
    if (clearEnshutsuCnt != 0 || (clearEnshutsuStat != 1 && clearEnshutsuStat != 2)) return;
    // Movie 1 lies on stage frame 2 and movie 2 on frame 3. The "_in" child is looked up after the
    // jump because it has to be the one on the frame just reached.
    gotoAndStop(clearEnshutsuStat + 1);
    frameCnt = clearEnshutsuStat + 1;
    if (rt::MovieClip* movie = inOf(this)) movie->gotoAndPlay(2);
    clearEnshutsuCnt = 1;
}

// The states in which the hero stands and waits. Drops are accepted and the item box is open only
// in these, so a new waiting state has to be added here as well as to the button choice in
// reloadBtnDisp.
bool PomlaStage29::isIdle() const {
    switch (shStat) {
        case SH_STAT_STANDBY: case SH_STAT_YANEURA: case SH_STAT_STANDBY2: case SH_STAT_TSURI_STANDBY:
        case SH_STAT_TSURI_STANDBY2: case SH_STAT_OUKAN_MODORU_STATDBY:
            return true;
        default:
            return false;
    }
}

void PomlaStage29::onDecided() {
    // reloadBtnDisp returns before it reaches itemCtrl once an ending is decided, so later changes
    // of state do not open the box again.
    if (scene && scene->itemCtrl) scene->itemCtrl->_close();
}

// ---- Drops

bool PomlaStage29::useItem(int itemNo, int x, int y) {
    auto dropped = dropPrologue(x, y);
    if (!dropped) return false;
    // Targets lie inside inner_mc, which the inner scroll moves.
    rt::Point p{dropped->x, std::trunc(y - inner_mc->y())};
    if (!isIdle()) return false;
    if (itemNo == this->itemNo("KEY2")) return useKey(p);
    if (itemNo == this->itemNo("KAGINAWA")) return useKaginawa(p);
    if (itemNo == this->itemNo("KEIBIFUKU")) return useKeibifuku(p);
    if (itemNo == this->itemNo("CHEESE")) return useCheese(p);
    // A fossil that met no pedestal runs on through the loop and the remaining rules. One that met
    // a pedestal ends here, even if the pedestal was occupied and refused it.
    for (int kaseki = 1; kaseki <= 3; ++kaseki) {
        if (itemNo != this->itemNo(kasekiItem(kaseki))) continue;
        bool matched = false;
        bool used = useKaseki(kaseki, p, matched);
        if (matched) return used;
    }
    if (itemNo == this->itemNo("UDE_R")) return useUdeRight(p);
    if (itemNo == this->itemNo("UDE_L")) return useUdeLeft(p);
    if (itemNo == this->itemNo("PUMPKIN")) return usePumpkin(p);
    if (itemNo == this->itemNo("PENDANT")) return usePendant(p);
    return false;
}

// The door opens once and has no way back to closed. keyUseFlg takes over from keyHaveFlg, and
// play_loop reads both, so the falling skeleton stays without its key.
bool PomlaStage29::useKey(const rt::Point& p) {
    if (keibiDoorStat != KEIBI_DOOR_STAT_CLOSED || !hits(*keibi_door_closed, p)) return false;
    setKeibiDoorStat(KEIBI_DOOR_STAT_OPENED);
    keyUseFlg = true;
    keyHaveFlg = false;
    playSE("SE_DoorOpen");
    return true;
}

// The hook has two uses. Thrown at the opened tsukikou_mc or the use area it becomes the rope that
// _up_btn and _down_btn need; dropped on the hero at the fishing place it starts the first
// fishing, the one for the crown.
bool PomlaStage29::useKaginawa(const rt::Point& p) {
    if ((tsukikouStat == TSUKIKOU_STAT_OPENED && hits(*tsukikou_mc, p)) || hits(*kaginawa_useArea, p)) {
        setKaginawaStat(KAGINAWA_STAT_NOBORI);
        kaginawaUseFlg = true;
        // The hero's state has not changed here, so the up or down button, which depends on
        // kaginawaUseFlg, has to be refreshed by hand.
        reloadBtnDisp();
        return true;
    }
    if (hits(*sh_tsuri_standby_mc, p) && shStat == SH_STAT_TSURI_STANDBY) {
        setShStat(SH_STAT_TSURI);
        startTsuriDown();
        return true;
    }
    return false;
}

bool PomlaStage29::useKeibifuku(const rt::Point& p) {
    // A clip's area alone is not enough, since the hit test is paired with the state in which that
    // clip is the one on show.
    if ((hits(*sh_mc, p) && shStat == SH_STAT_STANDBY) || (hits(*sh_yaneura_mc, p) && shStat == SH_STAT_YANEURA)) {
        keibifukuUseFlg = true;
        // Sets the same state again on purpose: the setter then picks the frame for the new
        // costume.
        setShStat(shStat);
        return true;
    }
    // The uniform can be hung back only with the locker open. Both flags are cleared because
    // setLockerStat shows the uniform only when it is neither held nor worn.
    if (hits(*keibi_door_opened, p) && lockerStat == LOCKER_STAT_OPENED) {
        keibifukuUseFlg = false;
        keibifukuHaveFlg = false;
        keibifuku_mc->setVisible(true);
        return true;
    }
    return false;
}

// Back on the sandwich, the cheese is as if it had not been taken. Given to the mouse, it sets
// cheeseUseFlg, which lets the hero cross the attic without game over 6.
bool PomlaStage29::useCheese(const rt::Point& p) {
    if (hits(*sandwitch_mc, p)) {
        cheeseUseFlg = false;
        cheeseHaveFlg = false;
        sandwitch_mc->gotoAndStop("FRAME_CHEESE");
        return true;
    }
    if (hits(*nezumi_mc, p)) {
        cheeseUseFlg = true;
        nezumi_mc->gotoAndPlay(2);
        return true;
    }
    return false;
}

// `matched` tells whether the fossil rule applies at all: a drop under no pedestal leaves the
// later rules to be tried.
bool PomlaStage29::useKaseki(int kaseki, const rt::Point& p, bool& matched) {
    int pedestal = 0;
    // The search stops at the first pedestal hit, so where areas overlap the lower number wins.
    for (int d = 1; d <= 3 && pedestal == 0; ++d)
        if (hits(*kasekiDaizaArray[std::size_t(d)], p)) pedestal = d;
    matched = pedestal != 0;
    // An occupied pedestal counts as matched but refuses the drop: the fossil already there must
    // be tapped off first.
    if (!matched || kasekiSetArray[std::size_t(pedestal)] != 0) return false;
    kasekiSetArray[std::size_t(pedestal)] = kaseki;
    rt::MovieClip* picture = kasekiPicture(pedestal);
    picture->gotoAndStop(kaseki);
    picture->setVisible(true);
    // The leaf (1) on pedestal 2 is shown there but not locked, and a tap takes it back. On
    // pedestal 1 it is locked for good, and the check for all three locks follows.
    if (kaseki == pedestal) {
        kasekiLockFlgArray[std::size_t(pedestal)] = 1;
        playSE("SE_Metal6");
        checkKasekiLockRelease();
    }
    return true;
}

// On the statue the arm is put back. On the panel, which must be in STANDBY, it is the right hand
// and gives the OK state; a drop on the hero standing beside the panel counts as well.
bool PomlaStage29::useUdeRight(const rt::Point& p) {
    if (hits(*vinus_mc, p)) {
        udeRightHaveFlg = false;
        ude_right_mc->setVisible(true);
        return true;
    }
    if (lockpanelStat != LOCKPANEL_STAT_STANDBY) return false;
    if (!hits(*lockpanel_mc, p) && !hits(*sh_standby2_mc, p)) return false;
    setShStat(SH_STAT_PANEL4);
    setLockpanelStat(LOCKPANEL_STAT_OK);
    return true;
}

// Works like the right arm on the statue, but on the panel it is the wrong hand and decides game
// over 3. The panel is left in STANDBY here and turns BROKEN when a clip calls sh_breakPanel.
bool PomlaStage29::useUdeLeft(const rt::Point& p) {
    if (hits(*vinus_mc, p)) {
        udeLeftHaveFlg = false;
        ude_left_mc->setVisible(true);
        return true;
    }
    if (lockpanelStat != LOCKPANEL_STAT_STANDBY) return false;
    if (!hits(*lockpanel_mc, p) && !hits(*sh_standby2_mc, p)) return false;
    setShStat(SH_STAT_PANEL3);
    toGameOver(3);
    return true;
}

// Put back in its place, the pumpkin can be picked up again. At the fishing place it is accepted
// only in TSURI_STANDBY2, that is once the crown is up, and is lowered onto the empty pedestal in
// the crown's stead.
bool PomlaStage29::usePumpkin(const rt::Point& p) {
    if (hits(*pumpkin_get_area, p)) {
        pumpkinUseFlg = false;
        pumpkinHaveFlg = false;
        pumpkin_mc->setVisible(true);
        return true;
    }
    if (shStat != SH_STAT_TSURI_STANDBY2 || !hits(*sh_tsuri_standby2_mc, p)) return false;
    setShStat(SH_STAT_TSURI);
    // Must be set before startTsuriDown, which picks the picture on the hook by this flag;
    // startTsuriUp later reads it to tell the pumpkin's trip from the crown's.
    pumpkinUseFlg = true;
    startTsuriDown();
    return true;
}

bool PomlaStage29::usePendant(const rt::Point& p) {
    // Giving the pendant back to the statue clears pendantHaveFlg, and without it the next walk
    // toward the guard decides game over 1.
    if (!hits(*vinus_mc, p)) return false;
    pendantHaveFlg = false;
    pendant_mc->setVisible(true);
    return true;
}

// ---- The hero and the guard

std::string PomlaStage29::costumeLabel() const { return keibifukuUseFlg ? "FRAME_KEIBIFUKU" : "FRAME_DEFAULT"; }

// The outer clip holds the movement and its "_in" child the costume, so the child is set to its
// frame first and the movement is then played. A clip without such a child simply plays.
void PomlaStage29::showPlayInCostume(rt::MovieClip* clip) {
    if (rt::MovieClip* in = inOf(clip)) in->gotoAndStop(costumeLabel());
    showPlay(clip);
}

// The setter does not look at the old state: setting the same state again shows it afresh.
void PomlaStage29::setShStat(int s) {
    // Every hero clip is hidden first, so a new clip must be added to one of these two lists or it
    // stays on screen beside the next one. The second list also stops its clips.
    hideClips({sh_panel_mc1, sh_panel_mc2, sh_panel_mc3, sh_panel_mc4, sh_taiho_bad_mc2, sh_taiho_bad_mc3, sh_taiho_bad_mc4,
               sh_standby2_mc, sh_kabai_mc, sh_kakaeru_mc, sh_modoru_bad_mc, sh_tsuri_standby_mc, sh_tsuri_standby2_mc,
               sh_modoru_yaneura, sh_modoru_yaneura_hensou_mc, sh_tsuri_mc, sh_heri_bad, sh_oukan_modoru_mc,
               sh_yaneura_fall_mc, sh_window_mc, sh_pendant_mc, ami_bad_mc});
    hideAndStop({sh_toujou_mc, sh_mc, sh_susumu_mc, sh_susumu_hensou_mc, sh_lope_up_mc, sh_lope_down_mc,
                 sh_yaneura_enter_mc, sh_yaneura_out_mc, sh_yaneura_mc, sh_taiho_bad_mc, sh_nezumi_bad_mc,
                 sh_yaneura_susumu_mc, sh_yaneura_susumu_hensou_mc, sh_modoru_hensou_mc, sh_oukan_modoru_standby_mc});
    switch (s) {
        case SH_STAT_TOUJOU: showPlay(sh_toujou_mc); break;
        case SH_STAT_STANDBY: showHold(sh_mc, costumeLabel()); break;
        case SH_STAT_SUSUMU: showPlay(keibifukuUseFlg ? sh_susumu_hensou_mc : sh_susumu_mc); break;
        case SH_STAT_LOPE_UP: showPlayInCostume(sh_lope_up_mc); break;
        case SH_STAT_LOPE_DOWN: showPlayInCostume(sh_lope_down_mc); break;
        case SH_STAT_YANEURA_ENTER: showPlayInCostume(sh_yaneura_enter_mc); break;
        case SH_STAT_YANEURA_OUT: showPlayInCostume(sh_yaneura_out_mc); break;
        case SH_STAT_YANEURA: showHold(sh_yaneura_mc, costumeLabel()); break;
        case SH_STAT_TAIHO_BAD: showPlay(sh_taiho_bad_mc); playSE("SE_Metal3"); break;
        case SH_STAT_NEZUMI_BAD: showPlayInCostume(sh_nezumi_bad_mc); break;
        case SH_STAT_YANEURA_SUSUMU: showPlay(keibifukuUseFlg ? sh_yaneura_susumu_hensou_mc : sh_yaneura_susumu_mc); break;
        case SH_STAT_STANDBY2: sh_standby2_mc->setVisible(true); break;
        case SH_STAT_PANEL1: showPlay(sh_panel_mc1); break;
        case SH_STAT_PANEL2: showPlay(sh_panel_mc2); break;
        case SH_STAT_PANEL3: showPlay(sh_panel_mc3); break;
        case SH_STAT_PANEL4: showPlay(sh_panel_mc4); break;
        case SH_STAT_TAIHO_BAD2: showPlay(sh_taiho_bad_mc2); playSE("SE_Metal3"); break;
        case SH_STAT_TAIHO_BAD3: showPlayInCostume(sh_taiho_bad_mc3); playSE("SE_Metal3"); break;
        case SH_STAT_TAIHO_BAD4: sh_taiho_bad_mc4->setVisible(true); playSE("SE_Metal3"); break;
        case SH_STAT_KABAI: showHold(sh_kabai_mc, costumeLabel()); break;
        case SH_STAT_MODORU: showPlay(sh_modoru_hensou_mc); break;
        case SH_STAT_KAKAERU: showPlay(sh_kakaeru_mc); break;
        case SH_STAT_KAKAE_MODORU: showPlay(sh_modoru_bad_mc); break;
        case SH_STAT_TSURI_STANDBY: showHold(sh_tsuri_standby_mc, costumeLabel()); break;
        case SH_STAT_MODORU_YANEURA: showPlay(keibifukuUseFlg ? sh_modoru_yaneura_hensou_mc : sh_modoru_yaneura); break;
        case SH_STAT_TSURI: showHoldPlayIn(sh_tsuri_mc, costumeLabel()); break;
        case SH_STAT_HERI_BAD: showHold(sh_heri_bad, costumeLabel()); break;
        // The crown in the attic is not in the lists above, so it outlives a change of state. This
        // state shows it, and the two states in which the hero has it with him hide it.
        case SH_STAT_TSURI_STANDBY2:
            showHold(sh_tsuri_standby2_mc, costumeLabel());
            oukan_yaneura_mc->setVisible(true);
            break;
        case SH_STAT_OUKAN_MODORU:
            oukan_yaneura_mc->setVisible(false);
            showPlay(sh_oukan_modoru_mc);
            break;
        case SH_STAT_YANEURA_FALL: showPlay(sh_yaneura_fall_mc); break;
        case SH_STAT_WINDOW:
            showPlay(sh_window_mc);
            mado_mc->setVisible(false);
            break;
        case SH_STAT_OUKAN_MODORU_STATDBY:
            oukan_yaneura_mc->setVisible(false);
            showPlay(sh_oukan_modoru_standby_mc);
            break;
        case SH_STAT_PENDANT: showPlay(sh_pendant_mc); break;
        default: break;
    }
    // Stored before the refresh, because reloadBtnDisp chooses the buttons and the item box by
    // shStat.
    shStat = s;
    reloadBtnDisp();
}

// Shows at most one clip of the guard and then stores the state. Like setShStat it ignores the old
// state, so setting a state again restarts its clip.
void PomlaStage29::setKeibiinStat(int s) {
    hideClips({keibiin_mc, keibiin_dash_mc, keibiin_dash_end_mc, keibiin_ginmi_mc, keibiin_ginmi2_mc, keibiin_onedari_mc});
    switch (s) {
        case KEIBIIN_DEFAULT_LEFT: showHold(keibiin_mc, "FRAME_LEFT"); break;
        case KEIBIIN_DEFAULT_RIGHT: showHold(keibiin_mc, "FRAME_RIGHT"); break;
        case KEIBIIN_DASH: showPlay(keibiin_dash_mc); break;
        case KEIBIIN_DASH_END: keibiin_dash_end_mc->setVisible(true); break;
        case KEIBIIN_GINMI: showPlay(keibiin_ginmi_mc); break;
        case KEIBIIN_ONEDARI: showPlay(keibiin_onedari_mc); break;
        case KEIBIIN_GINMI2: showPlay(keibiin_ginmi2_mc); break;
        default: break;  // KEIBIIN_PENDANT shows none
    }
    keibiinStat = s;
}

// The climb runs from _up_btn through LOPE_UP and YANEURA_ENTER to YANEURA, and the descent from
// _down_btn through YANEURA_OUT and LOPE_DOWN to STANDBY. Each of these end calls hands the hero
// to the next link of the chain.
void PomlaStage29::call_endShToujou() { setShStat(SH_STAT_STANDBY); }
void PomlaStage29::call_endShLopeUp() { setShStat(SH_STAT_YANEURA_ENTER); }
void PomlaStage29::call_endShLopeDown() { setShStat(SH_STAT_STANDBY); }
void PomlaStage29::call_endShYaneuraEnter() { setShStat(SH_STAT_YANEURA); }
void PomlaStage29::call_endShYaneuraOut() { setShStat(SH_STAT_LOPE_DOWN); }

// One of two ends of the walk to the guard: this one is the arrest, while call_endShSusumuHensou
// brings the hero to STANDBY2 beside the panel.
void PomlaStage29::call_endShSusumu() {
    setShStat(SH_STAT_TAIHO_BAD);
    setKeibiinStat(KEIBIIN_DEFAULT_LEFT);
}

void PomlaStage29::call_endShSusumuHensou() {
    // Arriving starts the panel up afresh, whatever state it was left in. It takes no input until
    // call_endPanelKidou puts it in STANDBY. An ori_mc already opened is remembered apart from
    // this, in oriOpenFlg.
    setShStat(SH_STAT_STANDBY2);
    setLockpanelStat(LOCKPANEL_STAT_KIDOU);
}

void PomlaStage29::call_endShModoruHensou() { setShStat(SH_STAT_STANDBY); }
void PomlaStage29::call_endShSusumuYaneura() { setShStat(SH_STAT_TSURI_STANDBY); }
void PomlaStage29::call_endShModoruYaneura() { setShStat(SH_STAT_YANEURA); }
void PomlaStage29::call_endShPanel1() { setShStat(SH_STAT_STANDBY2); }

void PomlaStage29::call_endShPanel2() {
    // The end of pestering the guard, whose game over 4 was decided at the tap. The guard turns to
    // the right, where the hero stands beside the panel.
    setShStat(SH_STAT_TAIHO_BAD2);
    setKeibiinStat(KEIBIIN_DEFAULT_RIGHT);
}

void PomlaStage29::call_endShPanel4() { setShStat(SH_STAT_STANDBY2); }
void PomlaStage29::call_endShKakaeru() { setShStat(SH_STAT_KAKAE_MODORU); }
void PomlaStage29::call_endShOukanModoru() { setShStat(SH_STAT_YANEURA_FALL); }
void PomlaStage29::startKeibiinGinmi() { setKeibiinStat(KEIBIIN_GINMI); }
void PomlaStage29::call_endKeibiinGinmi() { setKeibiinStat(KEIBIIN_DEFAULT_LEFT); }

// The guard's second look arrests only a hero still holding the crown in his arms.
void PomlaStage29::call_endKeibiinGinmi2() {
    if (shStat != SH_STAT_KAKAERU) return;
    setKeibiinStat(KEIBIIN_DEFAULT_RIGHT);
    setShStat(SH_STAT_TAIHO_BAD2);
    gameover();
}

// A run ends in the arrest only of a hero shielding himself from the skeleton; a run the
// alarm started stays where its clip stopped.
void PomlaStage29::call_endKeibiinDash() {
    if (shStat != SH_STAT_KABAI) return;
    setKeibiinStat(KEIBIIN_DASH_END);
    setShStat(SH_STAT_TAIHO_BAD3);
    gameover();
}

// ---- The inner scroll, the pages and the buttons

void PomlaStage29::moveUpStage() {
    // A scroll can start only from rest at the bottom, so a clip that calls this twice, or while
    // the view is moving, changes nothing. The cover was hidden at the bottom and must be made
    // visible for its fade to be seen.
    if (stageVerticalMoveStat != STAGE_VERTIVAL_MOVE_BOTTOM) return;
    stageVerticalMoveStat = STAGE_VERTIVAL_MOVE_UP;
    mekakushi_mc->setVisible(true);
}

void PomlaStage29::moveDownStage() {
    // The mirror of moveUpStage: ignored unless the view is at rest at the top.
    if (stageVerticalMoveStat != STAGE_VERTIVAL_MOVE_TOP) return;
    stageVerticalMoveStat = STAGE_VERTIVAL_MOVE_DOWN;
}

void PomlaStage29::call_moveStageTop() {
    // Sets the exact end values, since the steps of the fade need not add up to them: the attic's
    // cover is gone and the other stays at 0.7.
    yaneura_mekakushi_mc->setVisible(false);
    mekakushi_mc->setAlpha(0.7);
}

void PomlaStage29::call_moveStageBottom() {
    yaneura_mekakushi_mc->setVisible(true);
    yaneura_mekakushi_mc->setAlpha(1);
    mekakushi_mc->setAlpha(0);
    mekakushi_mc->setVisible(false);
}

void PomlaStage29::moveStage(int page) {
    if (scene) scene->moveStage(page);
}

// Rebuilds what the player may do from the current state: it first locks the pages and hides the
// six buttons, then gives back what the state allows. It must be called after any change to shStat
// or kaginawaUseFlg.
void PomlaStage29::reloadBtnDisp() {
    if (scene) scene->lockStageMove();
    hideClips({susumu_btn1, susumu_btn2, modoru_btn1, modoru_btn2, up_btn, down_btn});
    // Once an ending is decided, the stage keeps the pages locked and the buttons hidden.
    if (isDecided()) return;
    rt::MovieClip* button = nullptr;
    switch (shStat) {
        case SH_STAT_STANDBY: button = susumu_btn1; break;
        case SH_STAT_YANEURA: button = susumu_btn2; break;
        case SH_STAT_STANDBY2: button = modoru_btn1; break;
        case SH_STAT_TSURI_STANDBY: case SH_STAT_TSURI_STANDBY2: case SH_STAT_OUKAN_MODORU_STATDBY:
            button = modoru_btn2;
            break;
        default: break;
    }
    // The pages can be turned only in states that have a walking button, which are the same six
    // that isIdle accepts.
    if (button) {
        if (scene) scene->unlockStageMove();
        button->setVisible(true);
    }
    if (kaginawaUseFlg) {
        // The up and down buttons need the rope and a finished scroll. The end of a scroll does
        // not refresh them, so the view has to be at rest by the time the hero's state is set to
        // YANEURA or STANDBY.
        if (stageVerticalMoveStat == STAGE_VERTIVAL_MOVE_TOP && shStat == SH_STAT_YANEURA) down_btn->setVisible(true);
        if (stageVerticalMoveStat == STAGE_VERTIVAL_MOVE_BOTTOM && shStat == SH_STAT_STANDBY) up_btn->setVisible(true);
    }
    // The constructor calls this before _start has asked the scene for its item control, hence the
    // test.
    if (!scene || !scene->itemCtrl) return;
    if (isIdle()) scene->itemCtrl->_open();
    else scene->itemCtrl->_close();
}

// ---- The devices

void PomlaStage29::setLockpanelStat(int s) {
    // The state number is the index into this table, so the order of the labels must follow the
    // LOCKPANEL_STAT values from OFF to BROKEN. A number outside that range is ignored and the old
    // state kept.
    static const char* const LABELS[] = {"FRAME_OFF", "FRAME_KIDOU", "FRAME_STANDBY", "FRAME_OK", "FRAME_NG", "FRAME_BROKEN"};
    if (s < LOCKPANEL_STAT_OFF || s > LOCKPANEL_STAT_BROKEN) return;
    lockpanel_mc->gotoAndStop(LABELS[s]);
    if (rt::MovieClip* screen = inOf(lockpanel_mc)) screen->gotoAndPlay(2);
    lockpanelStat = s;
    // Zeroed on each change so that every NG state gets its full wait in play_loop.
    lockpanelCnt = 0;
}

// The crown weighs down a switch: in its place it keeps the beams off, and carried away or fished
// up it turns them on. Any other state hides the crown and leaves the switch as it was.
void PomlaStage29::setOukanStat(int s) {
    oukan_mc->setVisible(false);
    if (s == OUKAN_STAT_DEFAULT) {
        oukan_mc->setVisible(true);
        setSwitchStat(SWITCH_STAT_OFF);
    } else if (s == OUKAN_STAT_KAKAE || s == OUKAN_STAT_TSURI) {
        setSwitchStat(SWITCH_STAT_ON);
    }
    oukanStat = s;
}

// The beams show exactly while the switch is on.
void PomlaStage29::setSwitchStat(int s) {
    sekigaisen_mc->setVisible(false);
    if (s == SWITCH_STAT_OFF) {
        oukan_daiza_mc->gotoAndStop("FRAME_OFF");
    } else if (s == SWITCH_STAT_ON) {
        oukan_daiza_mc->gotoAndStop("FRAME_ON");
        if (rt::MovieClip* click = inOf(oukan_daiza_mc)) click->gotoAndPlay(2);
        sekigaisen_mc->setVisible(true);
    }
    switchStat = s;
}

// The locker stands behind the door, so it is visible, and thus open to taps, only while the door
// is open.
void PomlaStage29::setKeibiDoorStat(int s) {
    hideClips({keibi_door_opened, keibi_door_closed, locker_mc});
    if (s == KEIBI_DOOR_STAT_OPENED) {
        keibi_door_opened->setVisible(true);
        locker_mc->setVisible(true);
    } else if (s == KEIBI_DOOR_STAT_CLOSED) {
        keibi_door_closed->setVisible(true);
    }
    keibiDoorStat = s;
}

void PomlaStage29::setLockerStat(int s) {
    keibifuku_mc->setVisible(false);
    if (s == LOCKER_STAT_CLOSED) {
        locker_mc->gotoAndStop("FRAME_CLOSED");
    } else if (s == LOCKER_STAT_OPENED) {
        locker_mc->gotoAndStop("FRAME_OPENED");
        // An open locker shows the uniform only if the hero neither holds nor wears it; otherwise
        // closing and opening the locker would bring out a second one.
        keibifuku_mc->setVisible(!keibifukuHaveFlg && !keibifukuUseFlg);
    }
    lockerStat = s;
}

void PomlaStage29::setTsukikouStat(int s) {
    tsukikou_mc->gotoAndStop(s == TSUKIKOU_STAT_OPENED ? "FRAME_OPENED" : "FRAME_CLOSED");
    tsukikouStat = s;
}

void PomlaStage29::setKaigaStat(int s) {
    kaiga1_mc->gotoAndStop(s == KAIGA_STAT_OPENED ? "FRAME_OPENED" : "FRAME_CLOSED");
    kaigaStat = s;
}

// One hook makes both ends of the rope visible, at the bottom and in the attic. Other states hide
// both.
void PomlaStage29::setKaginawaStat(int s) {
    hideClips({kaginawa_nobori_mc, kaginawa_yaneura_mc});
    if (s == KAGINAWA_STAT_NOBORI) {
        kaginawa_nobori_mc->setVisible(true);
        kaginawa_yaneura_mc->setVisible(true);
    }
    kaginawaStat = s;
}

void PomlaStage29::call_endKyouryuHeadDown() { kyouryuHeadDownFlg = true; }

void PomlaStage29::kyouryu_fallStart() {
    // The last child index is drawn in front, so the skeleton falls over the hero and everything
    // else in inner_mc.
    inner_mc->setChildIndex(kyouryu_fall_mc, inner_mc->numChildren() - 1);
    vinus_mc->gotoAndPlay(2);
    // Where the hero stands decides how the fall ends: at STANDBY he shields himself, beside the
    // panel he goes to TAIHO_BAD4. call_endKyouryuFall reads this state back to choose what
    // follows.
    if (shStat == SH_STAT_STANDBY) setShStat(SH_STAT_KABAI);
    else if (shStat == SH_STAT_STANDBY2) setShStat(SH_STAT_TAIHO_BAD4);
}

void PomlaStage29::kyouryu_break() {
    for (int d = 1; d <= 3; ++d) kasekiDaizaArray[std::size_t(d)]->gotoAndPlay(2);
}

void PomlaStage29::call_endKyouryuFall() {
    // A hero shielding himself is caught by the running guard, and call_endKeibiinDash ends the
    // game. Beside the panel the view is brought to page 1 and the hero's own clip plays on, with
    // call_endTaihoBad4 for its end.
    if (shStat == SH_STAT_KABAI) {
        setKeibiinStat(KEIBIIN_DASH);
    } else if (shStat == SH_STAT_TAIHO_BAD4) {
        if (scene) scene->moveStage(1);
        setKeibiinStat(KEIBIIN_DEFAULT_RIGHT);
        sh_taiho_bad_mc4->gotoAndPlay(2);
    }
}

rt::MovieClip* PomlaStage29::kasekiPicture(int pedestal) const {
    switch (pedestal) {
        case 1: return kaseki_mc1;
        case 2: return kaseki_mc2;
        case 3: return kaseki_mc3;
        default: return nullptr;
    }
}

// Redraws the pedestals from kasekiSetArray: 0 leaves a pedestal empty, and 1 to 3 are also the
// frame numbers of the fossil pictures.
void PomlaStage29::reloadKaseki() {
    for (int d = 1; d <= 3; ++d) {
        rt::MovieClip* picture = kasekiPicture(d);
        picture->setVisible(false);
        int kaseki = kasekiSetArray[std::size_t(d)];
        if (kaseki >= 1 && kaseki <= 3) {
            picture->setVisible(true);
            picture->gotoAndStop(kaseki);
        }
    }
}

void PomlaStage29::checkKasekiLockRelease() {
    // Passes once, on the third right fossil: a locked pedestal neither gives its fossil back nor
    // accepts another, so with locks 1 and 3 set only fossil 2 on pedestal 2 remains to do it.
    if (kasekiLockFlgArray[1] != 1 || kasekiLockFlgArray[2] != 1 || kasekiLockFlgArray[3] != 1) return;
    setKaigaStat(KAIGA_STAT_OPENED);
    playSE("SE_DoorOpen");
}

// The panel goes from KIDOU to STANDBY here. After the right hand, releaseLockPanel plays ori_mc,
// and the lock counts as open only when call_endOriOpen sets the flag that checkOriLockKaijo
// reads.
void PomlaStage29::call_endPanelKidou() { setLockpanelStat(LOCKPANEL_STAT_STANDBY); }
void PomlaStage29::sh_breakPanel() { setLockpanelStat(LOCKPANEL_STAT_BROKEN); }
void PomlaStage29::releaseLockPanel() { ori_mc->gotoAndPlay(2); }
void PomlaStage29::call_endOriOpen() { oriOpenFlg = true; }

// The pumpkin hangs on the hook on the way down and the crown on the way up, so the first trip
// goes down empty and the second comes up empty.
void PomlaStage29::startTsuriDown() {
    if (rt::MovieClip* hook = inOf(tsuriito_down_mc)) hook->gotoAndStop(pumpkinUseFlg ? "FRAME_PUMPKIN" : "FRAME_DEFAULT");
    tsuriito_down_mc->gotoAndPlay(2);
}

void PomlaStage29::call_endTsuriDown() { startTsuriUp(); }

void PomlaStage29::startTsuriUp() {
    rt::MovieClip* hook = inOf(tsuriito_up_mc);
    if (!pumpkinUseFlg) {
        if (hook) hook->gotoAndStop("FRAME_OUKAN");
        // Lifting the crown releases the switch and the beams come on. On the second trip the
        // pumpkin takes over its weight, and the branch below turns them off again.
        setOukanStat(OUKAN_STAT_TSURI);
    } else {
        if (hook) hook->gotoAndStop("FRAME_DEFAULT");
        pumpkin_set_mc->setVisible(true);
        setSwitchStat(SWITCH_STAT_OFF);
    }
    tsuriito_up_mc->gotoAndPlay(2);
}

void PomlaStage29::call_endTsuriUp() {
    // The switch tells the two trips apart. After the crown alone it is on and the hero waits in
    // TSURI_STANDBY2, where the pumpkin is accepted; after the pumpkin it is off and he stands
    // ready to leave with the crown.
    setShStat(switchStat == SWITCH_STAT_OFF ? SH_STAT_OUKAN_MODORU_STATDBY : SH_STAT_TSURI_STANDBY2);
}

// ---- Taps

void PomlaStage29::_ude_left_mc() {
    if (standbyOrStandby2()) pickUp("UDE_L", udeLeftHaveFlg, ude_left_mc);
}

void PomlaStage29::_ude_right_mc() {
    if (standbyOrStandby2()) pickUp("UDE_R", udeRightHaveFlg, ude_right_mc);
}

void PomlaStage29::_pendant_mc() {
    if (standbyOrStandby2()) pickUp("PENDANT", pendantHaveFlg, pendant_mc);
}

void PomlaStage29::_sandwitch_mc() {
    // No clip is given to pickUp because the sandwich itself stays; only its frame changes, and
    // only if the cheese was really taken.
    if (standbyOrStandby2() && pickUp("CHEESE", cheeseHaveFlg, nullptr)) sandwitch_mc->gotoAndStop("FRAME_CHEESE_NONE");
}

void PomlaStage29::_key_mc() {
    if (standbyOrStandby2()) pickUp("KEY2", keyHaveFlg, key_mc);
}

void PomlaStage29::_kaginawa_mc1() {
    if (!standbyOrStandby2() || !pickUp("KAGINAWA", kaginawa1GetFlg, kaginawa_mc1)) return;
    // Only this hook makes the skeleton's head sink. If it is the second one taken, play_loop
    // still waits for call_endKyouryuHeadDown before the fall.
    kyouryu_mc->gotoAndPlay(2);
    if (kaginawa2GetFlg) decideBothHooks();
}

void PomlaStage29::_kaginawa_mc2() {
    if (!standbyOrStandby2() || !pickUp("KAGINAWA", kaginawa2GetFlg, kaginawa_mc2)) return;
    if (kaginawa1GetFlg) decideBothHooks();
}

// Both hooks taken: the skeleton will fall, and the view goes to the entrance to watch it.
void PomlaStage29::decideBothHooks() {
    // Taking both hooks is game over 0 from this moment, though the arrest comes only after the
    // fall. One hook is enough to play the stage.
    toGameOver(0);
    if (scene) {
        scene->moveStage(0);
        scene->lockStageMove();
    }
    reloadBtnDisp();
}

void PomlaStage29::_lockpanel_mc() {
    if (shStat != SH_STAT_STANDBY2) return;
    // The hero's own hand is refused: the panel shows NG and play_loop returns it to STANDBY after
    // the wait. It costs nothing but time.
    if (lockpanelStat == LOCKPANEL_STAT_STANDBY) {
        setShStat(SH_STAT_PANEL1);
        setLockpanelStat(LOCKPANEL_STAT_NG);
    }
    reloadBtnDisp();
}

void PomlaStage29::_pumpkin_mc() {
    // The painting must have been opened by the three fossils before the pumpkin behind it can be
    // taken.
    if (standbyOrStandby2() && kaigaStat == KAIGA_STAT_OPENED) pickUp("PUMPKIN", pumpkinHaveFlg, pumpkin_mc);
}

// Takes the rope down again, which frees the hook for the fishing. It works in the waiting states
// except STANDBY2, and from the attic as well as from below.
void PomlaStage29::_kaginawa_nobori_mc() {
    switch (shStat) {
        case SH_STAT_STANDBY: case SH_STAT_YANEURA: case SH_STAT_TSURI_STANDBY: case SH_STAT_TSURI_STANDBY2:
        case SH_STAT_OUKAN_MODORU_STATDBY:
            break;
        default:
            return;
    }
    // The item must be accepted first; if it is not, the rope stays up and in use.
    if (!scene || !scene->registGetItem(itemNo("KAGINAWA"))) return;
    setKaginawaStat(KAGINAWA_STAT_NONE);
    kaginawaUseFlg = false;
    reloadBtnDisp();
}

void PomlaStage29::_tsukikou_mc() {
    if (shStat != SH_STAT_STANDBY || tsukikouStat != TSUKIKOU_STAT_CLOSED) return;
    setTsukikouStat(TSUKIKOU_STAT_OPENED);
    playSE("SE_Open3");
}

void PomlaStage29::_keibifuku_mc() {
    if (shStat == SH_STAT_STANDBY) pickUp("KEIBIFUKU", keibifukuHaveFlg, keibifuku_mc);
}

void PomlaStage29::_locker_mc() {
    if (shStat != SH_STAT_STANDBY || keibiDoorStat != KEIBI_DOOR_STAT_OPENED) return;
    if (lockerStat == LOCKER_STAT_CLOSED) {
        setLockerStat(LOCKER_STAT_OPENED);
        playSE("SE_TodanaOpen");
    } else {
        setLockerStat(LOCKER_STAT_CLOSED);
        playSE("SE_TodanaClose");
    }
}

void PomlaStage29::_keibiin_mc() {
    // The guard can be pestered only from beside a panel that is ready, so not during its
    // start-up, its NG wait or after the right hand.
    if (shStat != SH_STAT_STANDBY2 || lockpanelStat != LOCKPANEL_STAT_STANDBY) return;
    setShStat(SH_STAT_PANEL2);
    setKeibiinStat(KEIBIIN_ONEDARI);
    reloadBtnDisp();
    toGameOver(4);
}

void PomlaStage29::_mado_mc() {
    // One tap is enough: the flag stays set, and checkMadoTap reads it later to send the walking
    // hero to the window instead of past it.
    if ((shStat != SH_STAT_TSURI_STANDBY2 && shStat != SH_STAT_OUKAN_MODORU_STATDBY) || madoTapFlg) return;
    madoTapFlg = true;
    setShStat(SH_STAT_OUKAN_MODORU);
    // With the pumpkin on the switch the escape is decided at once. With the beams still on
    // nothing is decided here, and checkSekigaisen1 turns the walk into game over 7.
    if (switchStat == SWITCH_STAT_OFF) toClear(0);
}

// Carrying the crown off by hand is game over 5 whatever the state of the lock. checkOriLockKaijo
// and the guard's second look only settle how the hero is caught.
void PomlaStage29::_oukan_mc() {
    if (shStat != SH_STAT_STANDBY2) return;
    setShStat(SH_STAT_KAKAERU);
    toGameOver(5);
    reloadBtnDisp();
}

void PomlaStage29::_kaseki_mc(int pedestal) {
    // The range is tested before the array is read. A locked fossil, one on its own pedestal, can
    // no longer be taken.
    if (!standbyOrStandby2() || pedestal < 1 || pedestal > 3 || kasekiLockFlgArray[std::size_t(pedestal)] != 0) return;
    const char* item = kasekiItem(kasekiSetArray[std::size_t(pedestal)]);
    // The pedestal is emptied only after the item has been accepted, so a refused item leaves the
    // fossil where it is.
    if (!item || !scene || !scene->registGetItem(itemNo(item))) return;
    kasekiSetArray[std::size_t(pedestal)] = 0;
    reloadKaseki();
}

void PomlaStage29::_up_btn() {
    if (shStat == SH_STAT_STANDBY && stageVerticalMoveStat == STAGE_VERTIVAL_MOVE_BOTTOM) setShStat(SH_STAT_LOPE_UP);
}

void PomlaStage29::_down_btn() {
    if (shStat == SH_STAT_YANEURA && stageVerticalMoveStat == STAGE_VERTIVAL_MOVE_TOP) setShStat(SH_STAT_YANEURA_OUT);
}

void PomlaStage29::_susumu_btn1() {
    if (shStat != SH_STAT_STANDBY) return;
    setShStat(SH_STAT_SUSUMU);
    // Without the pendant the outcome is fixed here, but the walk still plays; checkPendantBad
    // then switches it to the PENDANT clip, whose end call finishes the game.
    if (!pendantHaveFlg) toGameOver(1);
}

void PomlaStage29::_susumu_btn2() {
    if (shStat != SH_STAT_YANEURA) return;
    setShStat(SH_STAT_YANEURA_SUSUMU);
    // The hungry mouse is decided at the tap and appears later: checkYaneuraSusumu1 starts it,
    // call_endNezumiToujou shows the hero's fright, and call_endShNezumiBad ends the game.
    if (!cheeseUseFlg) toGameOver(6);
}

void PomlaStage29::_modoru_btn1() {
    if (shStat != SH_STAT_STANDBY2) return;
    setShStat(SH_STAT_MODORU);
    // Walking away switches the panel off unless the right hand has already been accepted.
    if (lockpanelStat != LOCKPANEL_STAT_OK) setLockpanelStat(LOCKPANEL_STAT_OFF);
}

void PomlaStage29::_modoru_btn2() {
    if (shStat == SH_STAT_TSURI_STANDBY) {
        setShStat(SH_STAT_MODORU_YANEURA);
    } else if (shStat == SH_STAT_TSURI_STANDBY2) {
        // The crown is up but the beams are on, so nothing needs deciding here: checkSekigaisen1
        // raises the alarm during the walk.
        setShStat(SH_STAT_OUKAN_MODORU);
    } else if (shStat == SH_STAT_OUKAN_MODORU_STATDBY) {
        setShStat(SH_STAT_OUKAN_MODORU);
        // The hero has the crown and the beams are off, but he walks back instead of using the
        // window. The net is laid out for him and game over 8 decided; he falls from the attic and
        // call_endAmiMC ends the game.
        ami_mc->setVisible(true);
        toGameOver(8);
    }
}

// ---- The checks of the hero's clips

bool PomlaStage29::checkPendantBad() {
    // The answer tells the calling clip whether the hero was diverted: false lets the walk go on,
    // true means another clip has already taken over.
    if (pendantHaveFlg) return false;
    setShStat(SH_STAT_PENDANT);
    return true;
}

void PomlaStage29::checkSusumu1() {
    // A walk that gets as far as this check is game over 2, and the guard takes his second look.
    toGameOver(2);
    setKeibiinStat(KEIBIIN_GINMI2);
}

bool PomlaStage29::checkYaneuraSusumu1() {
    if (cheeseUseFlg) return false;
    nezumi_toujou_mc->gotoAndPlay(2);
    return true;
}

bool PomlaStage29::checkOriLockKaijo() {
    // An opened lock answers true without side effects. Otherwise the alarm sounds, and what
    // follows depends on whether the hero was fishing for the crown or carrying it.
    if (oriOpenFlg) return true;
    keihou_mc->gotoAndPlay(2);
    playSE("SE_Keihou");
    if (shStat == SH_STAT_TSURI) {
        setKeibiinStat(KEIBIIN_DASH);
        // Starts the count that play_loop runs down before the view goes up and the helicopter
        // comes. From here until then the rest of play_loop is held back.
        startStaging(tsuriBadEnshutsuFlg, tsuriBadEnshutsuCnt);
        toGameOver(9);
    } else if (shStat == SH_STAT_KAKAERU) {
        setKeibiinStat(KEIBIIN_GINMI2);
        // The same clip of the guard is mirrored so that he looks toward the crown instead of the
        // other way.
        keibiin_ginmi2_mc->setScaleX(-1);
    }
    return false;
}

// Shared by both alarms, the beams' and the failed fishing's. The game ends only when
// call_endHeriMC reports the end of the helicopter clip.
void PomlaStage29::startHeli() {
    heri_mc->gotoAndPlay(2);
    heriLight_mc->gotoAndPlay(2);
    mado_mc->gotoAndPlay(2);
    playSE("SELOOP_Heri");
}

bool PomlaStage29::checkSekigaisen1() {
    // With the pumpkin in place the switch is off and the hero passes. Otherwise the alarm, the
    // running guard and the helicopter start together and game over 7 is decided, while the hero
    // walks on until checkSekigaisen2.
    if (switchStat != SWITCH_STAT_ON) return false;
    keihou_mc->gotoAndPlay(2);
    playSE("SE_Keihou");
    setKeibiinStat(KEIBIIN_DASH);
    startHeli();
    toGameOver(7);
    return true;
}

void PomlaStage29::callSekigaisen1() { checkSekigaisen1(); }

bool PomlaStage29::checkSekigaisen2() {
    if (switchStat != SWITCH_STAT_ON) return false;
    setShStat(SH_STAT_HERI_BAD);
    // OUKAN_MODORU hid the crown, and HERI_BAD does not bring it back, so it is shown here, after
    // the change of state.
    showPlay(oukan_yaneura_mc);
    return true;
}

bool PomlaStage29::checkMadoTap() {
    // Without a tap on the window the walk goes on past it, to the fall out of the attic.
    if (!madoTapFlg) return false;
    setShStat(SH_STAT_WINDOW);
    return true;
}

void PomlaStage29::sh_getPendant() { pendant_mc->setVisible(false); }

// ---- Endings

void PomlaStage29::call_endShTaihoBad() { gameover(); }
void PomlaStage29::call_endShTaihoBad2() { gameover(); }
void PomlaStage29::call_endTaihoBad4() { gameover(); }
void PomlaStage29::call_endShNezumiBad() { gameover(); }

void PomlaStage29::call_endShKakaeModoru() {
    // Puts the guard back to his usual stance before the closing picture, since the second look
    // may have left another clip of him on show.
    setKeibiinStat(KEIBIIN_DEFAULT_LEFT);
    gameover();
}

void PomlaStage29::call_endShPendant() { gameover(); }

void PomlaStage29::call_endShYaneuraFall() {
    // The view follows the falling hero down. The empty net is swapped for the clip of him caught
    // in it, and that clip's end finishes the game.
    moveDownStage();
    showPlay(ami_bad_mc);
    ami_mc->setVisible(false);
}

void PomlaStage29::call_endAmiMC() { gameover(); }
void PomlaStage29::call_endHeriMC() { gameover(); }

void PomlaStage29::call_endShWindow() {
    // Only marks the first movie as due; escapeStep starts it on the next pass of play_loop.
    // call_endMovie1 does the same for the second movie, and the stage is cleared when that one
    // ends, in call_endMovie2.
    clearEnshutsuStat = 1;
    clearEnshutsuCnt = 0;
    if (scene) scene->startFade();
}

void PomlaStage29::call_endMovie1() {
    clearEnshutsuStat = 2;
    clearEnshutsuCnt = 0;
    if (scene) scene->startFade();
}

void PomlaStage29::call_endMovie2() { clear(); }
void PomlaStage29::call_endNezumiCheese() { kabe_ana_mc->gotoAndStop("FRAME_CLOSED"); }
void PomlaStage29::call_endNezumiToujou() { setShStat(SH_STAT_NEZUMI_BAD); }
