#include "pomlastage/PomlaStage24.h"

#include <vector>

#include "play/GameScene.h"

namespace {
const RegisterStage<PomlaStage24> registration(PomlaStage24::CLASS_NAME);

const char* shLabel(int s) {
    switch (s) {
        case PomlaStage24::SH_STAT_ATTACK: return "FRAME_ATTACK";
        case PomlaStage24::SH_STAT_KIZUKI: return "FRAME_KIZUKI";
        case PomlaStage24::SH_STAT_WALK: return "FRAME_WALK";
        case PomlaStage24::SH_STAT_BAD: return "FRAME_BAD";
        case PomlaStage24::SH_STAT_CLEAR: return "FRAME_CLEAR";
        default: return nullptr;
    }
}
}  // namespace

PomlaStage24::PomlaStage24(Main* main, GameScene* scene) : PomlaStageBase(CLASS_NAME, main, scene, 1, 1) {
    const std::vector<rt::MovieClip*> takes = needGroup(*this, "take", 1, TAKE_NUM);
    for (int n = 1; n <= TAKE_NUM; ++n) {
        rt::MovieClip* take = takes[std::size_t(n - 1)];
        takeArray[std::size_t(n)] = take;
        takeStatArray[std::size_t(n)] = TAKE_STAT_DEFAULT;
        growArray[std::size_t(n)] = need(*take, "grow_mc");
        tapAreaArray[std::size_t(n)] = need(*take, "tapArea_mc");
    }
    rt::MovieClip* take4 = takeArray[4];
    sasanoha_mc = need(*take4, "sasanoha_mc");
    barubuArea = need(*take4, "barubu_mc");
    take4In = need(*take4, "_in");
    barubuPicture = need(*take4In, "barubu_mc");
    grow_nigeru_mc = need(*take4, "grow_nigeru_mc");
    grow_tojikome_mc = need(*take4, "grow_tojikome_mc");
    take4_open_mc = need(*this, "take4_open_mc");
    need(*take4_open_mc, "kaguya_mc");
    sh_start_mc = need(*this, "sh_start_mc");
    sh_mc = need(*this, "sh_mc");
    haikei1 = need(*this, "haikei1");
    haikei2 = need(*this, "haikei2");
    haikei3 = need(*this, "haikei3");
    display_area = need(*this, "display_area");
    // Game over 0 (the glow escaped) reports card 0, clear 0 (the figure found) card 1.
    setDecisionCards({{0}}, {{1}});
    hostScripts(this, {
        {"call_endShStart", &PomlaStage24::call_endShStart},
        {"growNigeru", &PomlaStage24::growNigeru},
        {"cutTake", &PomlaStage24::cutTake},
        {"call_endShAttack", &PomlaStage24::call_endShAttack},
        {"call_endShKizuki", &PomlaStage24::call_endShKizuki},
        {"call_endGrowMoveToNext", &PomlaStage24::call_endGrowMoveToNext},
        {"call_endGrowMove", &PomlaStage24::call_endGrowMove},
        {"call_endGrowExit", &PomlaStage24::call_endGrowExit},
        {"call_endOpenTake4", &PomlaStage24::call_endOpenTake4},
        {"setShStat", &PomlaStage24::setShStat},
    });
}

// ---- Start and the stage loop

void PomlaStage24::_start() {
    scene->setItemCtrl();
    std::vector<rt::MovieClip*> tapAreas(tapAreaArray.begin() + 1, tapAreaArray.end());
    addGroupTap(tapAreas, 1, [this](int takeNo, rt::MouseEvent&) { _grow_mc(takeNo); });
    addTap(*sasanoha_mc, [this](rt::MouseEvent&) { _sasanoha_mc(); });
    addTap(*barubuArea, [this](rt::MouseEvent&) { _barubu_mc(); });
    setShStat(SH_STAT_NONE);
    setGrowStat(GROW_STAT_TAKE, 1);
    setBarubuStat(BARUBU_STAT_OPENED);
}

void PomlaStage24::play_loop(rt::Event&) {
    if (isEnded()) return;
    if (stageStartStep()) setShStat(SH_STAT_START);
    if (moveFlg) walkStep();
}

// The grove slides past the hero: the bamboos, the nearest layer and the opening bamboo at full
// speed, the two far layers at two thirds and one third of it.
void PomlaStage24::walkStep() {
    if (moveCnt < MOVE_CNT_MAX) {
        for (int n = 1; n <= TAKE_NUM; ++n) takeArray[std::size_t(n)]->setX(takeArray[std::size_t(n)]->x() - MOVE_SPEED);
        haikei1->setX(haikei1->x() - MOVE_SPEED);
        take4_open_mc->setX(take4_open_mc->x() - MOVE_SPEED);
        haikei2->setX(haikei2->x() - MOVE_SPEED / 3 * 2);
        haikei3->setX(haikei3->x() - MOVE_SPEED / 3);
        ++moveCnt;
        return;
    }
    moveCnt = 0;
    moveFlg = false;
    setShStat(SH_STAT_KAMAE);
}

bool PomlaStage24::useItem(int, int x, int y) {
    // The grove takes no items; the guards still run, as for every stage.
    dropPrologue(x, y);
    return false;
}

// ---- Setters

void PomlaStage24::setShStat(int s) {
    hideClips({sh_mc, sh_start_mc});
    if (s == SH_STAT_START) showPlay(sh_start_mc);
    else if (s == SH_STAT_KAMAE) showHold(sh_mc, "FRAME_KAMAE");
    else if (const char* label = shLabel(s)) showHoldPlayIn(sh_mc, label);
    shStat = s;
}

void PomlaStage24::setTakeStat(int s, int takeNo) {
    if (!isTakeNo(takeNo)) return;
    takeArray[std::size_t(takeNo)]->gotoAndStop(s == TAKE_STAT_CUT ? "FRAME_CUT" : "FRAME_DEFAULT");
    takeStatArray[std::size_t(takeNo)] = s;
}

// Only one glow is ever shown: every bamboo's glow goes back to rest, hidden, first.
void PomlaStage24::setGrowStat(int s, int takeNo) {
    if (!isTakeNo(takeNo)) return;
    for (int n = 1; n <= TAKE_NUM; ++n) {
        rt::MovieClip* grow = growArray[std::size_t(n)];
        grow->gotoAndStop(1);
        grow->setVisible(false);
    }
    hideAndStop({grow_nigeru_mc, grow_tojikome_mc});
    rt::MovieClip* grow = growArray[std::size_t(takeNo)];
    switch (s) {
        case GROW_STAT_TAKE: showHold(grow, "FRAME_DEFAULT"); break;
        case GROW_STAT_TAKE_OUT: showHoldPlayIn(grow, "FRAME_OUT"); break;
        case GROW_STAT_TAKE_IN: showHoldPlayIn(grow, "FRAME_IN"); break;
        case GROW_STAT_EXIT: showPlay(grow_nigeru_mc); break;
        case GROW_STAT_TOJIKOME: showPlay(grow_tojikome_mc); break;
        default: break;
    }
    growTakeNo = takeNo;
    growStat = s;
}

// The valve's pictures are played by its tap.
void PomlaStage24::setBarubuStat(int s) { barubuStat = s; }

// ---- Call-backs of the clips

void PomlaStage24::call_endShStart() { setShStat(SH_STAT_KAMAE); }

// The glow leaves the bamboo being sawn before the cut; from the last bamboo it has nowhere to go.
void PomlaStage24::growNigeru() {
    if (growTakeNo == TAKE_NUM) return;
    setGrowStat(GROW_STAT_TAKE_OUT, growTakeNo);
    playSE("SE_Warp1");
    ++growTakeNo;
}

void PomlaStage24::cutTake() {
    if (targetTakeNo != TAKE_NUM) {
        setTakeStat(TAKE_STAT_CUT, targetTakeNo);
        return;
    }
    toClear(0);
    takeArray[TAKE_NUM]->setVisible(false);
    showPlay(take4_open_mc);
    setShStat(SH_STAT_CLEAR);
}

void PomlaStage24::call_endShAttack() {
    if (targetTakeNo != TAKE_NUM) setShStat(SH_STAT_KIZUKI);
}

// The valve decides when the hero has noticed that the glow has fled into the last bamboo.
void PomlaStage24::call_endShKizuki() {
    if (growTakeNo == TAKE_NUM) {
        if (barubuStat == BARUBU_STAT_OPENED) {
            toGameOver(0);
            setGrowStat(GROW_STAT_EXIT, TAKE_NUM);
            playSE("SE_Warp2");
            return;
        }
        setGrowStat(GROW_STAT_TOJIKOME, TAKE_NUM);
    }
    setShStat(SH_STAT_WALK);
    moveFlg = true;
}

void PomlaStage24::call_endGrowMoveToNext() { setGrowStat(GROW_STAT_TAKE_IN, growTakeNo); }
void PomlaStage24::call_endGrowMove() { setGrowStat(GROW_STAT_TAKE, growTakeNo); }
void PomlaStage24::call_endGrowExit() { gameover(); }
void PomlaStage24::call_endOpenTake4() { clear(); }

// ---- Taps

void PomlaStage24::_grow_mc(int takeNo) {
    if (shStat != SH_STAT_KAMAE || takeNo != growTakeNo) return;
    setShStat(SH_STAT_ATTACK);
    targetTakeNo = growTakeNo;
}

// The leaves stop taking taps from their own frame 2 on, so they rustle once.
void PomlaStage24::_sasanoha_mc() {
    sasanoha_mc->gotoAndPlay(2);
    playSE("SE_Kusa");
}

void PomlaStage24::_barubu_mc() {
    if (barubuStat != BARUBU_STAT_OPENED) return;
    setBarubuStat(BARUBU_STAT_CLOSED);
    take4In->gotoAndPlay(2);
    barubuPicture->gotoAndPlay(2);
    playSE("SE_Valve");
}
