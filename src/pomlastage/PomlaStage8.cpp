/*
 * Counts the player's actions as steps, each of the first six moving Kenta one stage closer.
 * Flowers, the strawberry, a tap on the resting bush and a gift dropped on Kenta all go through
 * takeStep(), and further input waits until the walking clip reports back through
 * call_endKentaMove(). The sixth arrival decides the stage: with both gifts given the bush rustles
 * and can be opened, otherwise the game is lost. After kentaKizuki() the frame loop takes over and
 * counts through the clear scene. The gift flags link the halves, since drops set them and the
 * setters read them to choose frames.
 */
#include "pomlastage/PomlaStage8.h"

#include <cstdint>

#include "lib/SoundMaster.h"
#include "play/GameScene.h"
#include "play/ItemCtrl.h"

namespace {
const RegisterStage<PomlaStage8> registration(PomlaStage8::CLASS_NAME);

// Indexed directly by Kenta's state, which during the approach equals the step count: tapCnt 3
// selects "FRAME_COME3". The order here must follow the state constants.
const char* const KENTA_COME_LABELS[] = {"FRAME_START", "FRAME_COME1", "FRAME_COME2", "FRAME_COME3",
                                         "FRAME_COME4", "FRAME_COME5", "FRAME_COME6"};
}  // namespace

PomlaStage8::PomlaStage8(Main* main, GameScene* scene)
    : PomlaStageBase(CLASS_NAME, main, scene, GAMEOVER_NUM_STAGE8, CLEAR_NUM_STAGE8) {
    hostScripts(this, {
        {"call_endKentaMove", &PomlaStage8::call_endKentaMove},
        {"call_stopBird", &PomlaStage8::call_stopBird},
        {"startPinkEffect", &PomlaStage8::startPinkEffect},
        {"kentaKizuki", &PomlaStage8::kentaKizuki},
        {"gameover", &PomlaStage8::gameover},
    });
    setDecisionCards({{1}}, {{0}});
    sh_mc = need(*this, "sh_mc");
    kenta_mc = need(*this, "kenta_mc");
    kenta_tsuresari_mc = need(*this, "kenta_tsuresari_mc");
    mesu_mc = need(*this, "mesu_mc");
    pink_eff = need(*this, "pink_eff");
    kentaAndMesu_mc = need(*this, "kentaAndMesu_mc");
    bird_mc0 = need(*this, "bird_mc0");
    bird_mc1 = need(*this, "bird_mc1");
    bird_mc2 = need(*this, "bird_mc2");
    hana_mc0 = need(*this, "hana_mc0");
    hana_mc1 = need(*this, "hana_mc1");
    ichigo_mc = need(*this, "ichigo_mc");
    bush_mc = need(*this, "bush_mc");
    display_area = need(*this, "display_area");
    // The nested clips the setters drive live on every frame of their parents.
    need(*need(*kenta_mc, "_in"), "_in");
    // The results are dropped on purpose; the setters look these clips up again by the same names
    // whenever they change a state.
    need(*sh_mc, "_in");
    need(*bush_mc, "_in");
    auto* carried = need(*kenta_tsuresari_mc, "_in");
    need(*carried, "hana_mc");
    need(*carried, "ichigo_mc");
    need(*bird_mc0, "_in");
    for (const char* item : {"HANA", "HANAKAN", "ICHIGO"}) needItem(item);
}

// ---- Start and the stage loop

void PomlaStage8::_start() {
    scene->setItemCtrl();
    // The flag goes in by reference, so one handler serves both ground flowers while each keeps
    // its own taken state.
    addTap(*hana_mc0, [this](rt::MouseEvent&) { _hana_mc(hana0GetFlg, hana_mc0); }, false);
    addTap(*hana_mc1, [this](rt::MouseEvent&) { _hana_mc(hana1GetFlg, hana_mc1); }, false);
    addTap(*bird_mc0, [this](rt::MouseEvent&) { _bird_mc0(); }, false);
    addTap(*ichigo_mc, [this](rt::MouseEvent&) { _ichigo_mc(); }, false);
    addTap(*bush_mc, [this](rt::MouseEvent&) { _bush_mc(); }, false);
    setShStat(SH_STAT_DEFAULT);
    setKentaStat(KENTA_STAT_START);
    setBirdStat(BIRD_STAT_NONE);
    setBushStat(BUSH_STAT_DEFAULT);
    kentaAndMesu_mc->setVisible(false);
}

void PomlaStage8::play_loop(rt::Event&) {
    if (isEnded()) return;
    stepClearEnshutsu();
}

// Each phase counts up to its limit and moves on in the call after that. With a limit of 3, calls
// one to three only count and the fourth switches. The count must return to 0 between phases,
// because the next phase starts from it.
void PomlaStage8::stepClearEnshutsu() {
    switch (clearEnshutsuStat) {
        case CLEAR_ENSHUTSU_STAT_KIZUKI:
            if (clearEnshutsuCnt < KIZUKI_ENSHUTSU_CNT_MAX) {
                ++clearEnshutsuCnt;
                return;
            }
            clearEnshutsuCnt = 0;
            clearEnshutsuStat = CLEAR_ENSHUTSU_STAT_TSUGAI;
            scene->startFade();
            return;
        case CLEAR_ENSHUTSU_STAT_TSUGAI:
            // Its first step is the one the white fade lets through, at full white.
            if (clearEnshutsuCnt == 0) {
                // Runs once per phase, as the count leaves 0 in this same call. The joint clip
                // replaces the separate ones: setKentaStat() has no branch for this state, so it
                // just leaves Kenta's own clips hidden.
                kentaAndMesu_mc->setVisible(true);
                kentaAndMesu_mc->gotoAndPlay(2);
                setKentaStat(KENTA_STAT_TSUGAI);
                mesu_mc->setVisible(false);
                pink_eff->setVisible(false);
            }
            if (clearEnshutsuCnt < TSUGAI_ENSHUTSU_CNT_MAX) {
                ++clearEnshutsuCnt;
                return;
            }
            clearEnshutsuCnt = 0;
            clearEnshutsuStat = CLEAR_ENSHUTSU_STAT_SH_CLEAR;
            setShStat(SH_STAT_CLEAR);
            return;
        case CLEAR_ENSHUTSU_STAT_SH_CLEAR:
            if (clearEnshutsuCnt < SH_CLEAR_ENSHUTSU_CNT_MAX) {
                ++clearEnshutsuCnt;
                return;
            }
            // Set before clear(), so a later pass falls to the default case and cannot clear
            // twice.
            clearEnshutsuStat = CLEAR_ENSHUTSU_STAT_END;
            clear();
            return;
        default: return;
    }
}

// ---- Drops: the two gifts, on what Kenta shows on screen

bool PomlaStage8::useItem(int item, int x, int y) {
    auto p = dropPrologue(x, y);
    if (!p) return false;
    if (kentaMoveFlg || birdStat == BIRD_STAT_COME) return false;
    if (kentaStat == KENTA_STAT_TSURESARI || kentaStat == KENTA_STAT_KIZUKI || kentaStat == KENTA_STAT_TSUGAI) return false;
    if (item == itemNo("ICHIGO") && hitsBox(*kenta_mc, *p)) {
        if (ichigoUseFlg) return false;
        // Must be set before takeStep(), which changes Kenta's frame at once and picks it from the
        // gift flags.
        ichigoUseFlg = true;
        takeStep();
        return true;
    }
    if (item == itemNo("HANAKAN") && hitsBox(*kenta_mc, *p)) {
        if (hanakanUseFlg) return false;
        hanakanUseFlg = true;
        takeStep();
        return true;
    }
    return false;
}

// ---- Steps

void PomlaStage8::takeStep() {
    ++tapCnt;
    startKentaMove();
}

// Callers check kentaMoveFlg before takeStep(); otherwise the count would rise here without a walk
// to match it.
void PomlaStage8::startKentaMove() {
    if (kentaMoveFlg) return;
    kentaMoveFlg = true;
    // From the seventh step on nothing walks, so no step ends and the flag stays set.
    if (tapCnt < KENTA_STAT_COME1 || tapCnt > KENTA_STAT_COME6) return;
    setKentaStat(tapCnt);
    if (tapCnt == 2) sh_mc->gotoAndPlay(2);
    if (tapCnt == 4) startGoneBird();
}

// A flower taken from the bird as the fourth step already has its flag set when this runs, so the
// bird leaves without it.
void PomlaStage8::startGoneBird() { setBirdStat(hana2GetFlg ? BIRD_STAT_GONE : BIRD_STAT_GONE_HANA); }

// The walking hold is released first. After the third step the arriving bird takes over as the
// hold until call_stopBird(), so there is no gap in which a tap gets through.
void PomlaStage8::call_endKentaMove() {
    kentaMoveFlg = false;
    if (kentaStat == KENTA_STAT_COME3) setBirdStat(BIRD_STAT_COME);
    else if (kentaStat == KENTA_STAT_COME6) endStep6();
}

// With only the strawberry given, six steps end in the loss. With both gifts Kenta stays where he
// is and the stage waits for a tap on the bush.
void PomlaStage8::endStep6() {
    if (ichigoUseFlg && hanakanUseFlg) {
        setBushStat(BUSH_STAT_GASAGOSO);
        return;
    }
    setKentaStat(KENTA_STAT_TSURESARI);
    setShStat(SH_STAT_BAD);
    toGameOver(0);
}

// ---- Taps

bool PomlaStage8::tapsHeld() const { return isEnded() || kentaMoveFlg || birdStat == BIRD_STAT_COME; }

void PomlaStage8::_hana_mc(bool& getFlg, rt::MovieClip* flower) {
    if (tapsHeld() || getFlg) return;
    scene->registGetItem(itemNo("HANA"));
    flower->setVisible(false);
    getFlg = true;
    ++hanaCnt;
    takeStep();
    checkHanakan();
}

void PomlaStage8::_bird_mc0() {
    if (tapsHeld() || hana2GetFlg) return;
    scene->registGetItem(itemNo("HANA"));
    // Set before takeStep(), because the fourth step reads it to choose how the bird leaves.
    hana2GetFlg = true;
    ++hanaCnt;
    takeStep();
    checkHanakan();
}

void PomlaStage8::_ichigo_mc() {
    // The strawberry cannot be the first step: Kenta must have left his starting state.
    if (tapsHeld() || ichigoGetFlg || kentaStat == KENTA_STAT_START) return;
    scene->registGetItem(itemNo("ICHIGO"));
    ichigo_mc->setVisible(false);
    ichigoGetFlg = true;
    takeStep();
}

// A resting bush stays in its default state when tapped, so every such tap costs another step.
// Once it rustles, a tap opens it without using a step.
void PomlaStage8::_bush_mc() {
    if (tapsHeld() || bushStat == BUSH_STAT_OPEN) return;
    if (bushStat == BUSH_STAT_DEFAULT) {
        need(*bush_mc, "_in")->gotoAndPlay(2);
        takeStep();
        playSE(SoundMaster::SE_Bush2);
    } else {
        setBushStat(BUSH_STAT_OPEN);
        // She has rested at frame 2 since the start; playing on from there does not stop her
        // there again.
        mesu_mc->gotoAndPlay(2);
        playSE(SoundMaster::SE_Bush);
    }
}

// Trades the collected flowers for the can, once. Without an item control there is nothing to
// delete, but the can is still registered.
void PomlaStage8::checkHanakan() {
    if (hanakanGetFlg || hanaCnt < HANAKAN_HANA_NUM) return;
    hanakanGetFlg = true;
    const int hana = itemNo("HANA");
    if (scene->itemCtrl)
        for (int i = 0; i < HANAKAN_HANA_NUM; ++i) scene->itemCtrl->_del(std::uint32_t(hana));
    scene->registGetItem(itemNo("HANAKAN"));
}

// ---- Call-backs of the clips

void PomlaStage8::call_stopBird() { setBirdStat(BIRD_STAT_STOP); }

void PomlaStage8::startPinkEffect() { pink_eff->gotoAndPlay(2); }

// Entered from a clip's script; setting the phase here is what makes the frame loop start
// counting.
void PomlaStage8::kentaKizuki() {
    setKentaStat(KENTA_STAT_KIZUKI);
    clearEnshutsuStat = CLEAR_ENSHUTSU_STAT_KIZUKI;
    toClear(0);
}

// ---- Setters

void PomlaStage8::setShStat(int s) {
    sh_mc->setVisible(false);
    if (s == SH_STAT_DEFAULT || s == SH_STAT_CLEAR) {
        sh_mc->setVisible(true);
        need(*sh_mc, "_in")->gotoAndStop(s == SH_STAT_CLEAR ? "FRAME_CLEAR" : "FRAME_DEFAULT");
    }
    shStat = s;
}

const char* PomlaStage8::giftLabel() const {
    if (ichigoUseFlg && hanakanUseFlg) return "FRAME_HANA_ICHIGO";
    if (ichigoUseFlg) return "FRAME_ICHIGO";
    if (hanakanUseFlg) return "FRAME_HANAKAN";
    return "FRAME_DEFAULT";
}

void PomlaStage8::setKentaStat(int s) {
    hideClips({kenta_mc, kenta_tsuresari_mc});
    rt::MovieClip* gifts = need(*kenta_mc, "_in");
    if (s >= KENTA_STAT_START && s <= KENTA_STAT_COME6) {
        kenta_mc->setVisible(true);
        kenta_mc->gotoAndPlay(KENTA_COME_LABELS[s]);
        gifts->gotoAndStop(giftLabel());
    } else if (s == KENTA_STAT_TSURESARI) {
        // Only the gifts really given are shown on the clip that carries him off.
        rt::MovieClip* carried = need(*kenta_tsuresari_mc, "_in");
        need(*carried, "hana_mc")->setVisible(hanakanUseFlg);
        need(*carried, "ichigo_mc")->setVisible(ichigoUseFlg);
        showPlay(kenta_tsuresari_mc);
    } else if (s == KENTA_STAT_KIZUKI) {
        kenta_mc->setVisible(true);
        gifts->gotoAndStop("FRAME_KIZUKI");
    }
    kentaStat = s;
}

void PomlaStage8::setBirdStat(int s) {
    hideClips({bird_mc0, bird_mc1, bird_mc2});
    switch (s) {
        case BIRD_STAT_COME:
            showPlay(bird_mc0);
            playSE(SoundMaster::SE_Tori);
            break;
        case BIRD_STAT_STOP:
            // Where it already stands: its last frame's script does not run again.
            bird_mc0->setVisible(true);
            bird_mc0->gotoAndStop(bird_mc0->totalFrames());
            break;
        case BIRD_STAT_GONE: bird_mc2->gotoAndPlay(2); break;
        case BIRD_STAT_GONE_HANA: bird_mc1->gotoAndPlay(2); break;
        default: break;
    }
    birdStat = s;
}

// The state indexes the label table, so an out-of-range value is ignored and the old state stays.
void PomlaStage8::setBushStat(int s) {
    static const char* const labels[] = {"FRAME_DEFAULT", "FRAME_GASAGOSO", "FRAME_OPEN"};
    if (s < BUSH_STAT_DEFAULT || s > BUSH_STAT_OPEN) return;
    showHold(bush_mc, labels[s]);
    bushStat = s;
}
