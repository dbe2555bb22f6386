/*
 * Steps a four-runner race once a frame, with each runner's state deciding how far he moves.
 * play_loop sorts the clips by height, then runs raceFrame, or counts out the result staging once
 * the hero has finished. raceFrame fills one array of steps from the states, shifts it by the
 * scroll, trims it at the rivals' lines and only then applies it to the clips and the distance
 * counters, so this order matters. Taps switch a state through the setters, and the next frame
 * acts on it. goalFlgArray and goalJunbanArray carry the finishing order from finish to the result
 * panel.
 */
#include "pomlastage/PomlaStage15.h"

#include <string>

#include "app/DepthSort.h"
#include "app/Main.h"
#include "lib/SoundMaster.h"
#include "play/GameScene.h"

namespace {
const RegisterStage<PomlaStage15> registration(PomlaStage15::CLASS_NAME);

// Each table is indexed by the runner's stat constants, so the entries must keep their order. A
// label that appears twice means two states share one picture, as Akira's running and lane change
// do.
const char* const SH_LABELS[] = {"FRAME_DEFAULT", "FRAME_RUN", "FRAME_KOROBU"};
const char* const AKIRA_LABELS[] = {"FRAME_DEFAULT", "FRAME_RUN", "FRAME_RUN", "FRAME_AME"};
const char* const TAKEO_LABELS[] = {"FRAME_DEFAULT", "FRAME_RUN", "FRAME_RUN2", "FRAME_KOROBI"};
const char* const MATSUO_LABELS[] = {"FRAME_DEFAULT", "FRAME_RUN", "FRAME_RUN", "FRAME_KOROBI"};

// Takeo runs slowed from two thirds of his first speed on.
constexpr double TAKEO_RUN2_SPEED = 10.0 / 3 * 2;
// Applied again at each fall: 10 becomes 7, then 4.9. Only the second value is below the limit of
// about 6.67, so the slowed run first shows after two falls.
constexpr double TAKEO_KOROBI_SPEED_RATE = 0.7;
constexpr int TAKEO_KOROBI_CNT = int(Main::DEFALT_FPS * 1);
constexpr int MATSUO_KOROBI_CNT = int(Main::DEFALT_FPS * 5);
constexpr int MATSUO_RUN2_CNT = int(Main::DEFALT_FPS * 1.5);
constexpr double MATSUO_RUN2_STEP = 25;
constexpr double MATSUO_AFTER_KOROBI_SPEED = 9;
constexpr int AKIRA_AME_CNT = 160;
constexpr double AKIRA_LANE_SPEED = 10;
constexpr int AKIRA_LANE_SNAP = 5;
// Finished rivals slow down by this much a frame, to a stop.
constexpr double GOAL_SLOW_DOWN = 0.1;
constexpr double GOAL_RUN_ON_Y = 30;
// How far below the visible area the rivals run off after the hero's fall.
constexpr int RUN_OFF_Y = 100;
// The rivals' lines above the bottom of the stage, in character order from Akira.
constexpr int RIVAL_LINE_OFFSET[] = {100, 100 + 30, 100 + 50};

// A state outside the table falls back to the first label instead of reading past the array.
const char* label(const char* const labels[], int count, int s) { return s >= 0 && s < count ? labels[s] : labels[0]; }
}  // namespace

PomlaStage15::PomlaStage15(Main* main, GameScene* scene) : PomlaStageBase(CLASS_NAME, main, scene, 2, 3) {
    hostScripts(this, {
        {"akiraGetAme", &PomlaStage15::akiraGetAme},
        {"call_EndGoalTapeCut", &PomlaStage15::call_EndGoalTapeCut},
    });
    // The fourth place, the fall; the first, second and third places.
    setDecisionCards({{0}, {5}}, {{3}, {2}, {1}});
    sh_mc = need(*this, "sh_mc");
    akira_mc = need(*this, "akira_mc");
    takeo_mc = need(*this, "takeo_mc");
    matsuo_mc = need(*this, "matsuo_mc");
    start_btn = need(*this, "start_btn");
    startman_mc = need(*this, "startman_mc");
    haikei = need(*this, "haikei");
    startLine_mc = need(*this, "startLine_mc");
    goalLine_mc = need(*this, "goalLine_mc");
    goalTape_mc = need(*this, "goalTape_mc");
    ame_mc = need(*this, "ame_mc");
    gameover_mc = need(*this, "gameover_mc");
    display_area = need(*this, "display_area");
    // The results are dropped here; setGoalTapeStat and playEndEnshutsu look the same parts up
    // again by name, so these names must stay in step with theirs.
    for (const char* name : {"right_mc", "left_mc", "effect_mc"}) need(*goalTape_mc, name);
    for (const char* name : {"chara1", "chara2", "chara3", "startman_mc", "sh_bad_mc"}) need(*gameover_mc, name);

    haikeiStdPosY = int(haikei->y());
    stdLineY = int(takeMarker("stdLine_mc").y);
    // Everything here moves with the track by plain addition. The background is left out because
    // it wraps round in scroll.
    scrollMCArray = {startLine_mc, goalLine_mc, startman_mc, ame_mc, goalTape_mc};
    // The goal lies the race's length below the start; the tape keeps its place below the line.
    const double tapeBelowLine = goalTape_mc->y() - goalLine_mc->y();
    // The tape's distance from the line has to be measured before this move, or the tape would be
    // placed by the line's new position.
    goalLine_mc->setY(startLine_mc->y() + RUN_KYORI_CNT_MAX);
    goalTape_mc->setY(int(goalLine_mc->y() + tapeBelowLine));
    laneStdX0 = int(takeMarker("stdX_mc0").x);
    laneStdX1 = int(takeMarker("stdX_mc1").x);
    laneStdX2 = int(takeMarker("stdX_mc2").x);
    laneStdX3 = int(takeMarker("stdX_mc3").x);
    sortYArray = {sh_mc, akira_mc, takeo_mc, matsuo_mc};
}

// ---- Start and the stage loop

void PomlaStage15::_start() {
    scene->setItemCtrl();
    addButton(*start_btn, [this](rt::MouseEvent&) { _start_btn(); }, false);
    // The hero's tap leaves out the false that the other taps pass, and so it alone is held back
    // by the decision.
    addTap(*sh_mc, [this](rt::MouseEvent&) { _sh_mc(); });
    addTap(*akira_mc, [this](rt::MouseEvent&) { _akira_mc(); }, false);
    addTap(*takeo_mc, [this](rt::MouseEvent&) { _takeo_mc(); }, false);
    addTap(*matsuo_mc, [this](rt::MouseEvent&) { _matsuo_mc(); }, false);
    setGoalTapeStat(GOALTAPE_STAT_DEFAULT);
    setShStat(SH_STAT_DEFAULT);
    setAkiraStat(AKIRA_STAT_DEFAULT);
    setTakeoStat(TAKEO_STAT_DEFAULT);
    setMatsuoStat(MATSUO_STAT_DEFAULT);
    runStartFlg = false;
    gameover_mc->setVisible(false);
}

void PomlaStage15::play_loop(rt::Event&) {
    if (clearFlg) return;
    if (gameoverFlg) {
        // A loss by fourth place leaves the hero in the running state, so the stage freezes here.
        // Only a fall lets the frames below go on.
        if (shStat != SH_STAT_KOROBU) return;
        // After the fall the rivals run on until all three are well below the screen.
        const double offScreen = main->displaynHeight + RUN_OFF_Y;
        if (akira_mc->y() > offScreen && takeo_mc->y() > offScreen && matsuo_mc->y() > offScreen) {
            hideClips({akira_mc, takeo_mc, matsuo_mc});
            return;
        }
    }
    DepthSort::sortY(sortYArray, *this);
    // While the result is staged no race frame runs, so the runners stand where the hero's finish
    // left them.
    if (endEnshutsuStat == 1) return playEndEnshutsu();
    if (runStartFlg) raceFrame();
}

void PomlaStage15::_remove() {
    // Takes back the listener that _sh_mc adds after a fall, so that play_loop is not called for a
    // removed stage.
    removeEventListener(rt::Event::ENTER_FRAME, this);
    PomlaStageBase::_remove();
}

bool PomlaStage15::useItem(int, int x, int y) {
    dropPrologue(x, y);
    return false;
}

// ---- The race frame

void PomlaStage15::raceFrame() {
    const bool shFinished = goalFlgArray[CHARA_NO_SH];
    if (shStat == SH_STAT_RUN && !shFinished) shSpeed = SH_BASE_SPEED;
    // These are the runners' own paces, before any scrolling. The calls also advance the rivals'
    // states and counters, so each must run exactly once a frame.
    double steps[CHARA_NUM] = {shSpeed, akiraStep(), takeoStep(), matsuoStep()};
    if (scrollFlg) scroll(steps);
    // After the fall the lines no longer hold, since the rivals have to run off below the screen.
    if (!(gameoverFlg && shStat == SH_STAT_KOROBU)) holdRivalsAtTheirLines(steps);
    for (int c = 0; c < CHARA_NUM; ++c) runner(c)->setY(runner(c)->y() + steps[c]);
    shRunKyoriCnt = int(shRunKyoriCnt + shSpeed);
    for (int c = CHARA_NO_AKIRA; c < CHARA_NUM; ++c) {
        // Taking the scroll out again turns the screen step into distance run. With a scroll of
        // -6, Akira's pace of 10 is a screen step of 4 and counts 4 + 6 = 10; held at his line his
        // step is 0 and he counts 6, just the hero's pace. The sum is cut to a whole number every
        // frame, so Takeo at 4.9 gains only 4.
        int& kyori = kyoriOf(c);
        kyori = int(kyori + (scrollFlg ? steps[c] - scrollSpeed : steps[c]));
    }
    // The track scrolls from the next frame on; the hero stays at this height while he runs.
    if (!scrollFlg && sh_mc->y() >= stdLineY) scrollFlg = true;
    // After a fall no one finishes any more, so the order and the rivals' speeds stay as they are.
    if (gameoverFlg) return;
    finish();
}

double PomlaStage15::akiraStep() {
    switch (akiraStat) {
        case AKIRA_STAT_RUN: {
            const double ameY = ame_mc->y();
            const double half = AME_ATARI_HEIGHT / 2;
            // The candy counts as reached from 25 px above it to 25 px below, in its own lane
            // only. His pace of 10 px cannot carry him over that span in one frame, and the flag
            // lets him take it only once.
            if (!ameGetFlg && akiraLaneNo == AME_LANE && akira_mc->y() >= ameY - half && akira_mc->y() <= ameY + half) {
                setAkiraStat(AKIRA_STAT_AME);
                ameGetFlg = true;
            }
            return akiraSpeed;
        }
        case AKIRA_STAT_YOKERU: {
            const int gap = int(laneX(akiraNextLaneNo) - akira_mc->x());
            // Each frame halves the remaining gap, and the last 5 px are jumped. A gap of 80 goes
            // to 40, 20, 10 and 5, and the fifth frame puts him on the lane.
            if (gap >= -AKIRA_LANE_SNAP && gap <= AKIRA_LANE_SNAP) {
                akira_mc->setX(laneX(akiraNextLaneNo));
                // The old lane must be saved before it is overwritten, because _akira_mc reads it
                // to choose the way on from lane 2.
                akiraPrevLaneNo = akiraLaneNo;
                akiraLaneNo = akiraNextLaneNo;
                akiraSpeed = AKIRA_LANE_SPEED;
                setAkiraStat(AKIRA_STAT_RUN);
                return AKIRA_LANE_SPEED;
            }
            // He makes no headway while he changes lane, so on a scrolling track he drifts up the
            // screen at the hero's pace.
            akira_mc->setX(akira_mc->x() + gap / 2.0);
            return 0;
        }
        case AKIRA_STAT_AME:
            // He stands for 161 frames after the frame of the pick-up.
            if (akiraStatCnt < AKIRA_AME_CNT) ++akiraStatCnt;
            else setAkiraStat(AKIRA_STAT_RUN);
            return 0;
        default: return 0;
    }
}

double PomlaStage15::takeoStep() {
    switch (takeoStat) {
        case TAKEO_STAT_RUN:
            // The speed is tested here and not at the fall, so a finished Takeo who is slowing
            // down also changes picture: from 10, the 34th cut of 0.1 brings him to 6.6.
            if (takeoSpeed <= TAKEO_RUN2_SPEED) setTakeoStat(TAKEO_STAT_RUN2);
            return takeoSpeed;
        case TAKEO_STAT_RUN2: return takeoSpeed;
        case TAKEO_STAT_KOROBI:
            if (takeoStatCnt < TAKEO_KOROBI_CNT) {
                ++takeoStatCnt;
                return 0;
            }
            takeoSpeed *= TAKEO_KOROBI_SPEED_RATE;
            setTakeoStat(TAKEO_STAT_RUN);
            return takeoSpeed;
        default: return 0;
    }
}

double PomlaStage15::matsuoStep() {
    switch (matsuoStat) {
        case MATSUO_STAT_RUN: return matsuoSpeed;
        case MATSUO_STAT_RUN2:
            // Fall and sprint share one counter, which works because setMatsuoStat sets it to zero
            // at each change.
            if (matsuoStatCnt < MATSUO_RUN2_CNT) {
                ++matsuoStatCnt;
                return MATSUO_RUN2_STEP;
            }
            setMatsuoStat(MATSUO_STAT_RUN);
            return matsuoSpeed;
        case MATSUO_STAT_KOROBI:
            if (matsuoStatCnt < MATSUO_KOROBI_CNT) {
                ++matsuoStatCnt;
                return 0;
            }
            matsuoSpeed = MATSUO_AFTER_KOROBI_SPEED;
            setMatsuoStat(MATSUO_STAT_RUN2);
            playSE(SoundMaster::SE_Move2);
            return MATSUO_AFTER_KOROBI_SPEED;
        default: return 0;
    }
}

// The background is set back by half its height, so the track never runs out.
void PomlaStage15::scroll(double steps[CHARA_NUM]) {
    // The track moves up exactly as fast as the hero runs down, so his own step comes to 0 and he
    // stays at his height.
    if (shStat == SH_STAT_RUN && shSpeed > 0) scrollSpeed = -shSpeed;
    double haikeiY = haikei->y() + scrollSpeed;
    // For example, with a start at 0 and a height of 1200, the step from -594 to -600 puts it back
    // at 0. The jump goes unseen only if the two halves of the picture match.
    if (haikeiY <= haikeiStdPosY - haikei->height() / 2) haikeiY = haikeiStdPosY;
    haikei->setY(haikeiY);
    for (rt::MovieClip* obj : scrollMCArray) obj->setY(obj->y() + scrollSpeed);
    if (startLine_mc->y() < main->stdY) startLine_mc->setVisible(false);
    for (int c = 0; c < CHARA_NUM; ++c) steps[c] += scrollSpeed;
}

// A rival who runs ahead stands at his line until he has finished.
void PomlaStage15::holdRivalsAtTheirLines(double steps[CHARA_NUM]) {
    for (int c = CHARA_NO_AKIRA; c < CHARA_NUM; ++c) {
        if (goalFlgArray[std::size_t(c)]) continue;
        const int line = Main::stageHeight - RIVAL_LINE_OFFSET[c - CHARA_NO_AKIRA];
        // Only the part beyond the line is cut off: with the line at 500, a step of 4 from 498
        // overshoots by 2 and is shortened to 2. The cut to a whole number lets an excess of less
        // than one pixel through.
        const int overshoot = int(runner(c)->y() + steps[c] - line);
        if (overshoot > 0) steps[c] -= overshoot;
    }
}

// ---- Finishing

void PomlaStage15::finish() {
    const std::vector<bool> finishedBefore = goalFlgArray;
    // The hero is judged before the rivals, so he takes the better place when he arrives in the
    // same frame as one of them. At 6 px a frame he passes 3500 in his 584th race frame, at 3504.
    if (!goalFlgArray[CHARA_NO_SH] && shRunKyoriCnt >= RUN_KYORI_CNT_MAX) finishHero();
    for (int c = CHARA_NO_AKIRA; c < CHARA_NUM; ++c) {
        // The copy from before this frame's finishes is asked, so a rival starts to slow down on
        // the frame after he arrives.
        if (finishedBefore[std::size_t(c)]) {
            double* speed = rivalSpeed(c);
            *speed = *speed - GOAL_SLOW_DOWN < 0 ? 0 : *speed - GOAL_SLOW_DOWN;
        } else if (!goalFlgArray[std::size_t(c)] && kyoriOf(c) >= RUN_KYORI_CNT_MAX) {
            finishRival(c);
        }
    }
}

void PomlaStage15::finishHero() {
    goalFlgArray[CHARA_NO_SH] = true;
    goalJunbanArray.push_back(CHARA_NO_SH);
    // He has just been added himself, so the length of the list is his place.
    const int place = int(goalJunbanArray.size());
    endEnshutsuCnt = 0;
    endEnshutsuStat = 1;
    if (place == 1) {
        cutGoalTapeAt(sh_mc);
        toClear(0);
        scene->startFade();
        sh_mc->setY(sh_mc->y() + GOAL_RUN_ON_Y);
    } else if (place <= 3) {
        toClear(place - 1);
        scene->startFade();
    } else {
        toGameOver(0);
        scene->startFade();
    }
    // The panel needs three names, so rivals still on the track are placed by distance. In fourth
    // place there is nobody left to add.
    if (place <= 3)
        for (int c : rankRunningRivals()) goalJunbanArray.push_back(c);
}

void PomlaStage15::finishRival(int c) {
    goalFlgArray[std::size_t(c)] = true;
    goalJunbanArray.push_back(c);
    // Only the first to arrive cuts the tape and is set a little further on.
    if (goalJunbanArray.front() != c) return;
    cutGoalTapeAt(runner(c));
    runner(c)->setY(runner(c)->y() + GOAL_RUN_ON_Y);
}

void PomlaStage15::cutGoalTapeAt(rt::MovieClip* who) {
    // The tape is moved to the runner's lane so that it tears where he crosses.
    goalTape_mc->setX(who->x());
    setGoalTapeStat(GOALTAPE_STAT_CUT);
}

std::vector<int> PomlaStage15::rankRunningRivals() const {
    std::vector<int> rivals;
    std::vector<int> kyori;
    const int all[] = {akiraRunKyoriCnt, takeoRunKyoriCnt, matsuoRunKyoriCnt};
    for (int c = CHARA_NO_AKIRA; c < CHARA_NUM; ++c) {
        if (goalFlgArray[std::size_t(c)]) continue;
        rivals.push_back(c);
        kyori.push_back(all[c - CHARA_NO_AKIRA]);
    }
    // Distances of 3000, 3200 and 3100 for Akira, Takeo and Matsuo first swap Akira with Takeo,
    // then Akira with Matsuo, giving Takeo, Matsuo, Akira.
    for (std::size_t i = 0; i < rivals.size(); ++i)
        for (std::size_t j = i + 1; j < rivals.size(); ++j)
            if (kyori[i] < kyori[j]) {
                std::swap(rivals[i], rivals[j]);
                std::swap(kyori[i], kyori[j]);
            }
    return rivals;
}

// ---- The result staging: the panel under full white, the end 36 calls later

void PomlaStage15::playEndEnshutsu() {
    if (endEnshutsuCnt == 0) {
        gameover_mc->setVisible(true);
        // Runner numbers start at 0 and frames at 1, so the hero is shown by frame 1 and Matsuo by
        // frame 4.
        for (std::size_t k = 0; k < 3 && k < goalJunbanArray.size(); ++k)
            need(*gameover_mc, "chara" + std::to_string(k + 1))->gotoAndStop(goalJunbanArray[k] + 1);
        need(*gameover_mc, "startman_mc")->gotoAndPlay(2);
        need(*gameover_mc, "sh_bad_mc")->setVisible(!isToClear());
    }
    // The first 36 calls only count, the first of them also filling the panel; the 37th goes on to
    // the ending.
    if (endEnshutsuCnt < END_ENSHUTSU_CNT_MAX) {
        ++endEnshutsuCnt;
        return;
    }
    endEnshutsuStat = 2;
    if (isToClear()) {
        clear();
    } else {
        gameover();
        playSE(SoundMaster::SE_Boke);
    }
}

// ---- The hero's fall

void PomlaStage15::shKorobu() {
    setShStat(SH_STAT_KOROBU);
    // raceFrame turns scrollFlg on again if the hero lies at or below the marker line. scroll then
    // keeps the last speed, since he is not running, and only this zero holds the track still.
    scrollSpeed = 0;
    shSpeed = 0;
    scrollFlg = false;
    toGameOver(1);
}

// ---- Setters

void PomlaStage15::setShStat(int s) {
    hideClips({sh_mc});
    showHold(sh_mc, label(SH_LABELS, 3, s));
    shStat = s;
}

void PomlaStage15::setAkiraStat(int s) {
    hideClips({akira_mc});
    // The card is withheld after a game over, because the rivals still run on then and Akira can
    // reach the candy.
    if (s == AKIRA_STAT_AME) {
        showHoldPlayIn(akira_mc, label(AKIRA_LABELS, 4, s));
        if (!gameoverFlg) scene->addStageCollectionNo(CARD_AME);
    } else {
        showHold(akira_mc, label(AKIRA_LABELS, 4, s));
    }
    akiraStat = s;
    // Each change of state restarts the count, so a timed state always begins at zero.
    akiraStatCnt = 0;
}

void PomlaStage15::setTakeoStat(int s) {
    hideClips({takeo_mc});
    showHold(takeo_mc, label(TAKEO_LABELS, 4, s));
    takeoStat = s;
    takeoStatCnt = 0;
}

void PomlaStage15::setMatsuoStat(int s) {
    hideClips({matsuo_mc});
    showHold(matsuo_mc, label(MATSUO_LABELS, 4, s));
    matsuoStat = s;
    matsuoStatCnt = 0;
}

void PomlaStage15::setGoalTapeStat(int s) {
    for (const char* name : {"right_mc", "left_mc", "effect_mc"}) {
        rt::MovieClip* part = need(*goalTape_mc, name);
        if (s == GOALTAPE_STAT_CUT) part->gotoAndPlay(2);
        else part->gotoAndStop(1);
    }
    goalTapeStat = s;
}

// ---- Call-backs of the clips

void PomlaStage15::akiraGetAme() { ame_mc->setVisible(false); }

// The torn tape goes behind the runners, where the start line lay.
void PomlaStage15::call_EndGoalTapeCut() {
    // A second swap would bring the tape back in front of the runners.
    if (goalTapeDepthSwapFlg) return;
    swapChildren(goalTape_mc, startLine_mc);
    goalTapeDepthSwapFlg = true;
}

// ---- Taps

void PomlaStage15::_start_btn() {
    if (runStartFlg) return;
    runStartFlg = true;
    start_btn->setVisible(false);
    // Until now all four are in their default states, in which the rivals' steps are 0.
    setShStat(SH_STAT_RUN);
    setAkiraStat(AKIRA_STAT_RUN);
    setTakeoStat(TAKEO_STAT_RUN);
    setMatsuoStat(MATSUO_STAT_RUN);
    startman_mc->gotoAndPlay(2);
    playSE(SoundMaster::SE_Gun);
}

// The fall ends the stage at once; the stage then steps itself as well, so that the rivals
// keep running while the game-over popup opens.
void PomlaStage15::_sh_mc() {
    if (!runStartFlg || shStat != SH_STAT_RUN) return;
    // The fallen state has to be set before the game over, since play_loop keeps going after one
    // only if it finds the hero fallen.
    shKorobu();
    playSE(SoundMaster::SE_Koke);
    gameover();
    addEventListener(rt::Event::ENTER_FRAME, this, [this](rt::Event& e) { play_loop(e); });
}

void PomlaStage15::_akira_mc() {
    if (!runStartFlg || akiraStat != AKIRA_STAT_RUN) return;
    // From lane 2 he goes on in the direction he came from, so repeated taps lead him through 1,
    // 2, 3, 2, 1. Lane 0 is not used here.
    if (akiraLaneNo == 1) akiraNextLaneNo = 2;
    else if (akiraLaneNo == 2) akiraNextLaneNo = akiraPrevLaneNo == 3 ? 1 : 3;
    else if (akiraLaneNo == 3) akiraNextLaneNo = 2;
    setAkiraStat(AKIRA_STAT_YOKERU);
    playSE(SoundMaster::SE_Move);
}

void PomlaStage15::_takeo_mc() {
    // Both running states can be tapped, so a Takeo who is already slowed can be made to fall
    // again.
    if (!runStartFlg || (takeoStat != TAKEO_STAT_RUN && takeoStat != TAKEO_STAT_RUN2)) return;
    setTakeoStat(TAKEO_STAT_KOROBI);
    playSE(SoundMaster::SE_Koke);
}

void PomlaStage15::_matsuo_mc() {
    // Taps during the fall and the sprint are ignored. Against his pace of 9, the fall costs 9 px
    // a frame for 5 seconds and the sprint wins back 16 px a frame for 1.5, so on open track he
    // ends up behind.
    if (!runStartFlg || matsuoStat != MATSUO_STAT_RUN) return;
    setMatsuoStat(MATSUO_STAT_KOROBI);
    playSE(SoundMaster::SE_Koke);
}

// ---- Helpers

int PomlaStage15::laneX(int lane) const {
    switch (lane) {
        case 0: return laneStdX0;
        case 1: return laneStdX1;
        case 2: return laneStdX2;
        default: return laneStdX3;
    }
}

rt::MovieClip* PomlaStage15::runner(int c) const {
    switch (c) {
        case CHARA_NO_AKIRA: return akira_mc;
        case CHARA_NO_TAKEO: return takeo_mc;
        case CHARA_NO_MATSUO: return matsuo_mc;
        default: return sh_mc;
    }
}

int& PomlaStage15::kyoriOf(int c) {
    // Hands out the counter itself, so that raceFrame can add to it in place.
    switch (c) {
        case CHARA_NO_AKIRA: return akiraRunKyoriCnt;
        case CHARA_NO_TAKEO: return takeoRunKyoriCnt;
        case CHARA_NO_MATSUO: return matsuoRunKyoriCnt;
        default: return shRunKyoriCnt;
    }
}

double* PomlaStage15::rivalSpeed(int c) {
    // Meant for rivals only: any other number, the hero's 0 included, would give Matsuo's speed.
    switch (c) {
        case CHARA_NO_AKIRA: return &akiraSpeed;
        case CHARA_NO_TAKEO: return &takeoSpeed;
        default: return &matsuoSpeed;
    }
}
