#include "pomlastage/PomlaStage9.h"

#include "play/GameScene.h"
#include "play/ItemCtrl.h"
#include "lib/SoundMaster.h"

namespace {
const RegisterStage<PomlaStage9> registration(PomlaStage9::CLASS_NAME);
}  // namespace

PomlaStage9::PomlaStage9(Main* main, GameScene* scene)
    : PomlaStageBase(CLASS_NAME, main, scene, GAMEOVER_NUM_STAGE9, CLEAR_NUM_STAGE9) {
    sh_mc = need(*this, "sh_mc");
    kasaGreen_mc = need(*this, "kasaGreen_mc");
    kasaYellow_mc = need(*this, "kasaYellow_mc");
    kasaRed_mc = need(*this, "kasaRed_mc");
    kumo_mc = need(*this, "kumo_mc");
    mizutamari_mc = need(*this, "mizutamari_mc");
    car_mc = need(*this, "car_mc");
    mizutamari_shibuki_mc = need(*this, "mizutamari_shibuki_mc");
    rainbow_mc = need(*this, "rainbow_mc");
    greenKasa_fall_mc = need(*this, "greenKasa_fall_mc");
    kasaYellow_fall_mc = need(*this, "kasaYellow_fall_mc");
    display_area = need(*this, "display_area");
    need(*need(*kumo_mc, "_in"), "ame_mc");
    needItem(ITEM_KASAGREEN);
    needItem(ITEM_KASAYELLOW);
    setDecisionCards({{0}, {3}, {}}, {{1}});
    // Nothing is hidden here: each clip that is not in view at first hides itself at its frame 1.
    hostScripts(this, {
        {"startCheckAmeGameover", &PomlaStage9::startCheckAmeGameover},
        {"startMizutamari", &PomlaStage9::startMizutamari},
        {"endCheckAmeGameover", &PomlaStage9::endCheckAmeGameover},
        {"call_endKumo", &PomlaStage9::call_endKumo},
        {"startShClearPause", &PomlaStage9::startShClearPause},
        {"toujouCar", &PomlaStage9::toujouCar},
        {"mizuhane", &PomlaStage9::mizuhane},
        {"startMizuGameover", &PomlaStage9::startMizuGameover},
    });
}

// ---- Start and the stage loop

void PomlaStage9::_start() {
    scene->setItemCtrl();
    addTap(*kasaGreen_mc, [this](rt::MouseEvent& e) { _kasaGreen_mc(e); });
    addTap(*kasaYellow_mc, [this](rt::MouseEvent& e) { _kasaYellow_mc(e); });
    // The cloud's timeline is the clock from here on.
    kumo_mc->gotoAndPlay(2);
}

// One staging at most runs a frame, and it ends the frame: the car delay that the rainbow's
// second run sets during the clear's staging therefore never starts a second car.
void PomlaStage9::play_loop(rt::Event&) {
    if (isEnded()) return;
    if (clearEnshutsuFlg) {
        if (stagingStep(clearEnshutsuFlg, clearEnshutsuCnt, CLEAR_ENSHUTSU_CNT_MAX)) {
            setShStat(SH_STAT_COMPLETE);
            clear();
        }
        return;
    }
    if (bad2Flg) {
        if (stagingStep(bad2Flg, bad2Cnt, BAD2_CNT_MAX)) gameover();
        return;
    }
    if (bad1Flg) {
        if (stagingStep(bad1Flg, bad1Cnt, BAD1_CNT_MAX)) gameover();
        return;
    }
    if (stagingStep(carToujouFlg, carToujouCnt, CAR_TOUJOU_CNT_MAX)) startCar();
    checkAme();
}

// Only the green umbrella shelters him: with none, or with the limp yellow one alone, the
// rain soaks him.
void PomlaStage9::checkAme() {
    if (!checkGameoverFlg || (shStat != SH_STAT_DEFAULT && shStat != SH_STAT_YELLOW)) return;
    toGameOver(0);
    endCheckAmeGameover();
    setShStat(SH_STAT_BAD1);
    bad1Flg = true;
}

void PomlaStage9::clear() {
    if (isEnded()) return;
    PomlaStageBase::clear();
    playSE(SoundMaster::SE_Shine);
}

// ---- Drops: on the hero only

bool PomlaStage9::useItem(int item, int x, int y) {
    auto point = dropPrologue(x, y);
    if (!point || carStartFlg || !hitsBox(*sh_mc, *point)) return false;
    if (item == itemNo(ITEM_KASAGREEN)) {
        if (shStat != SH_STAT_DEFAULT && shStat != SH_STAT_YELLOW) return false;
        giveGreen();
        return true;
    }
    if (item == itemNo(ITEM_KASAYELLOW)) {
        // The card is found by trying, so a refused umbrella reports it as well.
        scene->addStageCollectionNo(CARD_YELLOW_GIVEN);
        return giveYellow();
    }
    return false;
}

void PomlaStage9::giveGreen() {
    kasaGreenUseFlg = true;
    setShStat(shStat == SH_STAT_DEFAULT ? SH_STAT_GREEN : SH_STAT_YELLOW_GREEN);
}

bool PomlaStage9::giveYellow() {
    if (shStat != SH_STAT_DEFAULT && shStat != SH_STAT_GREEN) return false;
    kasaYellowUseFlg = true;
    setShStat(shStat == SH_STAT_DEFAULT ? SH_STAT_YELLOW : SH_STAT_YELLOW_GREEN);
    return true;
}

// ---- The hero

const char* PomlaStage9::shLabel(int s) {
    switch (s) {
        case SH_STAT_BAD1: return "FRAME_BAD1";
        case SH_STAT_YELLOW: return "FRAME_YELLOW";
        case SH_STAT_GREEN: return "FRAME_GREEN";
        case SH_STAT_YELLOW_GREEN: return "FRAME_YELLOW_GREEN";
        case SH_STAT_CLEAR: return "FRAME_CLEAR";
        case SH_STAT_BAD2: return "FRAME_BAD2";
        case SH_STAT_CLEAR2: return "FRAME_CLEAR2";
        case SH_STAT_POMLA: return "FRAME_POMLA";
        case SH_STAT_COMPLETE: return "FRAME_COMPLETE";
        default: return "FRAME_DEFAULT";
    }
}

rt::MovieClip* PomlaStage9::heldGreen() const {
    auto* in = sh_mc->part<rt::MovieClip>("_in");
    return in ? in->part<rt::MovieClip>("kasaGreen_mc") : nullptr;
}

rt::MovieClip* PomlaStage9::heldYellow() const {
    auto* in = sh_mc->part<rt::MovieClip>("_in");
    return in ? in->part<rt::MovieClip>("yellowKasa_mc") : nullptr;
}

void PomlaStage9::setShStat(int s) {
    sh_mc->setVisible(false);
    // Each label holds its own umbrella clip: remember where the limp one stands before it goes.
    if (holdsYellowClip())
        if (rt::MovieClip* yellow = heldYellow()) kasaYellowFrame = yellow->currentFrame();
    sh_mc->gotoAndStop(shLabel(s));
    sh_mc->setVisible(true);
    switch (s) {
        case SH_STAT_BAD1:
            if (kasaYellowUseFlg) kasaYellow_fall_mc->gotoAndPlay(2);
            break;
        case SH_STAT_YELLOW:
            holdYellowFromMemory();
            playSE(SoundMaster::SE_Umbrella);
            registerHeldYellow();
            break;
        case SH_STAT_GREEN:
            playSE(SoundMaster::SE_Umbrella);
            registerHeldGreen();
            break;
        case SH_STAT_YELLOW_GREEN:
            holdYellowFromMemory();
            playSE(SoundMaster::SE_Umbrella);
            registerHeldGreen();
            registerHeldYellow();
            break;
        case SH_STAT_CLEAR:
        case SH_STAT_CLEAR2:
        case SH_STAT_POMLA:
        case SH_STAT_COMPLETE:
            if (rt::MovieClip* green = heldGreen()) green->setVisible(kasaGreenUseFlg);
            break;
        default:
            break;
    }
    shStat = s;
}

// Played on from where it stood: once it has gone limp (its frame 20) it shows limp and
// tappable at once, without the animation or its sound.
void PomlaStage9::holdYellowFromMemory() {
    if (rt::MovieClip* yellow = heldYellow()) yellow->gotoAndPlay(kasaYellowFrame);
}

void PomlaStage9::registerHeldGreen() {
    if (rt::MovieClip* green = heldGreen()) addTapUp(*green, [this](rt::MouseEvent& e) { _heldGreen(e); });
}

void PomlaStage9::registerHeldYellow() {
    if (rt::MovieClip* yellow = heldYellow()) addTapUp(*yellow, [this](rt::MouseEvent& e) { _heldYellow(e); });
}

// ---- Taps

void PomlaStage9::takeUmbrella(rt::MovieClip* clip, bool& getFlg, const char* itemName) {
    if (getFlg) return;
    clip->setVisible(false);
    getFlg = true;
    // The stage hands out two items at most, so the five-slot panel always takes them.
    scene->registGetItem(itemNo(itemName));
}

void PomlaStage9::_kasaGreen_mc(rt::MouseEvent&) { takeUmbrella(kasaGreen_mc, kasaGreenGetFlg, ITEM_KASAGREEN); }

void PomlaStage9::_kasaYellow_mc(rt::MouseEvent&) { takeUmbrella(kasaYellow_mc, kasaYellowGetFlg, ITEM_KASAYELLOW); }

void PomlaStage9::_heldGreen(rt::MouseEvent&) {
    if (shStat != SH_STAT_GREEN && shStat != SH_STAT_YELLOW_GREEN) return;
    if (!scene->registGetItem(itemNo(ITEM_KASAGREEN))) return;
    kasaGreenUseFlg = false;
    if (rt::MovieClip* green = heldGreen()) removeTap(*green);
    setShStat(shStat == SH_STAT_GREEN ? SH_STAT_DEFAULT : SH_STAT_YELLOW);
}

void PomlaStage9::_heldYellow(rt::MouseEvent&) {
    if (!holdsYellowClip()) return;
    if (!scene->registGetItem(itemNo(ITEM_KASAYELLOW))) return;
    kasaYellowUseFlg = false;
    if (rt::MovieClip* yellow = heldYellow()) removeTap(*yellow);
    setShStat(shStat == SH_STAT_YELLOW ? SH_STAT_DEFAULT : SH_STAT_GREEN);
}

// ---- The clock and the clips' call-backs

void PomlaStage9::startCheckAmeGameover() { checkGameoverFlg = true; }

void PomlaStage9::startMizutamari() { mizutamari_mc->gotoAndPlay(2); }

void PomlaStage9::endCheckAmeGameover() { checkGameoverFlg = false; }

void PomlaStage9::call_endKumo() { rainbow_mc->gotoAndPlay(2); }

void PomlaStage9::startShClearPause() {
    if (isDecided()) return;
    if (shStat == SH_STAT_GREEN) setShStat(SH_STAT_CLEAR);
    else if (holdsYellowClip()) setShStat(SH_STAT_CLEAR2);
}

void PomlaStage9::toujouCar() {
    carToujouFlg = true;
    if (!kasaYellowUseFlg) return;
    toClear(0);
    setShStat(SH_STAT_POMLA);
}

void PomlaStage9::startCar() {
    carStartFlg = true;
    car_mc->gotoAndPlay(2);
    if (scene->itemCtrl) scene->itemCtrl->_close();
    playSE(SoundMaster::SE_Drive);
}

void PomlaStage9::mizuhane() {
    mizutamari_shibuki_mc->gotoAndPlay(2);
    rainbow_mc->setVisible(false);
    playSE(SoundMaster::SE_Water5);
    if (!kasaYellowUseFlg) {
        setShStat(SH_STAT_BAD2);
        bad2Flg = true;
        if (kasaGreenUseFlg) greenKasa_fall_mc->gotoAndPlay(2);
        toGameOver(1);
    } else {
        toClear(0);  // already decided when he held it as the car was announced
        if (rt::MovieClip* yellow = heldYellow()) yellow->gotoAndStop(2);
    }
    if (scene->itemCtrl) scene->itemCtrl->_close();
}

void PomlaStage9::startMizuGameover() {
    if (!kasaYellowUseFlg) return;
    clearEnshutsuFlg = true;
    rainbow_mc->gotoAndPlay(2);
}
