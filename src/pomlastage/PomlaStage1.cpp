/*
 * Runs the coop as three state machines, for the hero, the hens and the turtle, each switched by
 * one setter that hides its clips and shows those of the new state. Taps, drops and the clips'
 * scripts call these setters; play_loop then moves the flying hens and the feed walk and counts
 * down a begun ending. The nest maps hold indices into the hen and egg vectors, and esaCaseTarget
 * with its flag says where the feed case lies, which decides how an attack ends. _start has to
 * gather the clips before it fills the maps or sets a hen's state.
 */
#include "pomlastage/PomlaStage1.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "play/GameScene.h"
#include "app/Main.h"
#include "clips/stage1/CharaTori.h"
#include "clips/stage1/CharaToriAttack.h"
#include "clips/stage1/Tamago.h"
#include "common/MyUtil.h"
#include "display/TextField.h"
#include "events/MouseEvent.h"
#include "lib/SoundMaster.h"

namespace {
const RegisterStage<PomlaStage1> registration(PomlaStage1::CLASS_NAME);

// The whole-pixel step of `speed` pixels from `from` towards `to`, and the whole distance.
struct Step {
    int d;
    int x;
    int y;
};
// From (0, 0) to (30, 40) at speed 10 the distance is 50 and the step (6, 8). Coordinates and
// steps are cut to whole pixels. The distance is 0 only when both differences are, and the early
// return then avoids a division by zero. Callers compare d, measured before the move, with their
// thresholds.
Step stepTowards(const rt::DisplayObject& from, int toX, int toY, int speed) {
    int dx = toX - int(from.x());
    int dy = toY - int(from.y());
    int d = int(std::sqrt(double(dx) * dx + double(dy) * dy));
    if (d == 0) return {0, 0, 0};
    return {d, int(double(dx) / d * speed), int(double(dy) / d * speed)};
}
}  // namespace

PomlaStage1::PomlaStage1(Main* main, GameScene* scene) : PomlaStageBase(CLASS_NAME, main, scene, 3, 1) {
    // What its clips' frame scripts call (assets/library/stage1.json); bound first, so that a
    // clip set going below already finds its host.
    hostScripts(this, {
        {"startEsaPut", &PomlaStage1::startEsaPut},
        {"call_EndEsaPut", &PomlaStage1::call_EndEsaPut},
        {"setKameStat", &PomlaStage1::setKameStat},
        {"startFurimukiTori", &PomlaStage1::startFurimukiTori},
        {"attackKameMc", &PomlaStage1::attackKameMc},
        {"call_tamagotoriCheckAttack", &PomlaStage1::call_tamagotoriCheckAttack},
        {"call_tamagotoriEnd", &PomlaStage1::call_tamagotoriEnd},
    });
    laterDecisionsAllowed = true;
    sh_mc = child("sh_mc");
    fkds_mc = child("fkds_mc");
    sh_get_mc = child("sh_get_mc");
    sh_bad1_mc = child("sh_bad1_mc");
    sh_esaGet_mc = child("sh_esaGet_mc");
    sh_esaHand_mc = child("sh_esaHand_mc");
    sh_esaCase_mc = child("sh_esaCase_mc");
    sh_esaCase2_mc = child("sh_esaCase2_mc");
    sh_bad3_mc = child("sh_bad3_mc");
    esa_mc = child("esa_mc");
    esaCase_mc = child("esaCase_mc");
    esaCase_mc2 = child("esaCase_mc2");
    esaSet_mc0 = child("esaSet_mc0");
    esaSet_mc1 = child("esaSet_mc1");
    esaSet_mc2 = child("esaSet_mc2");
    kame_toujou_mc = child("kame_toujou_mc");
    kame_mc = child("kame_mc");
    kame_walk_mc = child("kame_walk_mc");
    tsuibami_mc = child("tsuibami_mc");
    for (int i = 0; i < KOYA_NUM; ++i) tap[std::size_t(i)] = child("tap" + std::to_string(i));
    // Three game-over decisions and one clear, matching the 3 and 1 given to the base. Decisions 1
    // and 2, the two feed case endings chosen in startBadEnd, share the list {1}.
    setDecisionCards({{0}, {1}, {1}}, {{2}});
}

rt::MovieClip* PomlaStage1::child(const std::string& name) const { return need(*this, name); }

// ---------------------------------------------------------------- start

void PomlaStage1::_start() {
    // The order matters: the maps store positions in the vectors, and setToriStat ignores a hen
    // until its double and its state entry exist.
    scene->setItemCtrl();
    gatherByClass();
    fillMaps();
    registTaps();
    setShStat(SH_STAT_DEFAULT);
    setKameStat(KAME_STAT_NONE);
    for (std::size_t i = 0; i < tekiVector2.size(); ++i) setToriStat(TORI_STAT_DEFAULT, int(i));
    // Neither clip is touched by the state setters, so each has to be hidden here until a drop or
    // a pecking hen shows it.
    hideClips({tsuibami_mc, esaCase_mc});
}

// A clip's place in its vector is its number everywhere else: in the maps, the state and target
// arrays and shTargetNiwatoriNo. The vectors are appended to, so this must run once per stage.
void PomlaStage1::gatherByClass() {
    for (auto& c : childrenSnapshot())
        if (auto* hen = dynamic_cast<CharaTori*>(c.get())) tekiVector.push_back(hen);
    for (auto& c : childrenSnapshot())
        if (auto* flying = dynamic_cast<CharaToriAttack*>(c.get())) tekiVector2.push_back(flying);
    // Double k flies for hen k; a layout with more doubles than hens leaves the extra ones
    // out, so that no index runs past the hens.
    if (tekiVector2.size() > tekiVector.size()) {
        for (std::size_t k = tekiVector.size(); k < tekiVector2.size(); ++k) tekiVector2[k]->setVisible(false);
        tekiVector2.resize(tekiVector.size());
    }
    // Each double waits hidden where its hen was laid out, because a flight starts from the
    // double's own position, not from the hen's.
    for (std::size_t k = 0; k < tekiVector2.size(); ++k) {
        tekiVector2[k]->setVisible(false);
        tekiVector2[k]->setX(tekiVector[k]->x());
        tekiVector2[k]->setY(tekiVector[k]->y());
    }
    // These three arrays run parallel to tekiVector2, so an index that passes setToriStat's range
    // check is valid in them too.
    toriStatArray.assign(tekiVector2.size(), TORI_STAT_DEFAULT);
    toriTargetXArray.assign(tekiVector2.size(), 0);
    toriTargetYArray.assign(tekiVector2.size(), 0);
    for (auto& c : childrenSnapshot())
        if (auto* egg = dynamic_cast<Tamago*>(c.get())) tamagoVector.push_back(egg);
}

void PomlaStage1::fillMaps() {
    for (auto& column : tekiMap) column.fill(MAP_NONE_NO);
    for (auto& column : tamagoMap) column.fill(MAP_NONE_NO);
    // Shared by hens and eggs. It snaps the clip to the middle of its cell; should two of a kind
    // fall in one cell, the later index replaces the earlier one. A hen and an egg can share a
    // cell, since each kind has its own map.
    auto place = [](rt::DisplayObject& obj, int index, auto& map) {
        auto cell = getGridAsPoint(obj.x(), obj.y());
        if (!cell) return;  // off the grid: in no nest
        map[std::size_t(cell->column)][std::size_t(cell->row)] = index;
        rt::Point centre = cellCentre(*cell);
        obj.setX(centre.x);
        obj.setY(centre.y);
    };
    for (std::size_t i = 0; i < tekiVector.size(); ++i) place(*tekiVector[i], int(i), tekiMap);
    for (std::size_t i = 0; i < tamagoVector.size(); ++i) place(*tamagoVector[i], int(i), tamagoMap);
}

void PomlaStage1::registTaps() {
    // All nine areas share one handler, which works out the nest from the tapped point and not
    // from the area that was hit.
    for (auto* area : tap) addTapUp(*area, [this](rt::MouseEvent& e) { _koyaTap(e); });
    addTapUp(*esa_mc, [this](rt::MouseEvent& e) { _esa_mc(e); });
    addTapUp(*esaCase_mc, [this](rt::MouseEvent& e) { _esaCase_mc(e); });
    addTapUp(*esaCase_mc2, [this](rt::MouseEvent& e) { _esaCase_mc2(e); });
    addTapUp(*kame_toujou_mc, [this](rt::MouseEvent& e) { _kame_toujou_mc(e); });
    addTapUp(*kame_mc, [this](rt::MouseEvent& e) { _kame_mc(e); });
}

// ---------------------------------------------------------------- grid

std::optional<PomlaStage1::Cell> PomlaStage1::getGridAsPoint(double x, double y) {
    // Floor, not truncation: a point left of or above the grid lies in no cell.
    int c = int(std::floor(double(int(x) - AREA_RIGHT) / GRID_WIDTH));
    int r = int(std::floor(double(int(y) - AREA_TOP) / GRID_HEIGHT));
    // In whole pixels the grid covers x 44 to 346 and y 321 to 575. A point at y 405 gives 84 /
    // 85, row 0; one at y 406 gives 85 / 85, row 1.
    if (c < 0 || c >= AREA_X_NUM || r < 0 || r >= AREA_Y_NUM) return std::nullopt;
    return Cell{c, r};
}

// Column 1, row 2 gives x = 44 + 101 + 50.5 = 195.5 and y = 321 + 170 + 42.5 = 533.5.
rt::Point PomlaStage1::cellCentre(Cell cell) {
    return {AREA_RIGHT + GRID_WIDTH * cell.column + GRID_WIDTH / 2.0, AREA_TOP + GRID_HEIGHT * cell.row + GRID_HEIGHT / 2.0};
}

// A cell outside the grid answers like an empty one. MAP_NONE_NO is negative, so it can't be
// mistaken for an index.
int PomlaStage1::getTekiNo(int c, int r) const {
    if (c < 0 || c >= AREA_X_NUM || r < 0 || r >= AREA_Y_NUM) return MAP_NONE_NO;
    return tekiMap[std::size_t(c)][std::size_t(r)];
}

int PomlaStage1::getTamagoNo(int c, int r) const {
    if (c < 0 || c >= AREA_X_NUM || r < 0 || r >= AREA_Y_NUM) return MAP_NONE_NO;
    return tamagoMap[std::size_t(c)][std::size_t(r)];
}

// ---------------------------------------------------------------- taps

void PomlaStage1::_koyaTap(rt::MouseEvent& event) {
    if (shStat != SH_STAT_DEFAULT) return;
    // Once the hens have set off after the turtle, the nests stay closed until one of them has
    // arrived.
    if (kameAttackStartFlg && !attackEndFlg) return;
    if (kameStat == KAME_STAT_ESA_WALK) return;
    rt::Point p = globalToLocal({event.stageX, event.stageY});
    // Cleared before each reach, because the reach clip's call-backs tell a hen from an egg by
    // this number alone.
    shTargetNiwatoriNo = MAP_NONE_NO;
    auto cell = getGridAsPoint(p.x, p.y);
    if (!cell) return;
    // Relies on the three reach states being consecutive: row 0 gives 1 (top), row 1 gives 2, row
    // 2 gives 3 (bottom).
    const int reach = SH_STAT_GET_TOP + cell->row;
    int hen = getTekiNo(cell->column, cell->row);
    // The hen is looked up first, so an egg beneath one can't be taken until attackKameMc has
    // emptied the hen map. Grabbing a hen decides the ending at once, but its staging waits for
    // call_tamagotoriEnd.
    if (hen != MAP_NONE_NO) {
        shTargetNiwatoriNo = hen;
        setShStat(reach, int(tekiVector[std::size_t(hen)]->x()));
        setToriStat(TORI_STAT_KOTCHI, hen);
        toGameOver(0);
        return;
    }
    int egg = getTamagoNo(cell->column, cell->row);
    // The egg map is not updated when an egg goes; being hidden is what marks it as taken, so a
    // second tap on that nest does nothing. The egg is counted later, in call_tamagotoriEnd.
    if (egg != MAP_NONE_NO && tamagoVector[std::size_t(egg)]->visible()) {
        tamagoVector[std::size_t(egg)]->setVisible(false);
        setShStat(reach, int(tamagoVector[std::size_t(egg)]->x()));
    }
}

void PomlaStage1::_esa_mc(rt::MouseEvent&) {
    // The flag is not reset, so the feed can be fetched once per stage.
    if (esaUseFlg || shStat != SH_STAT_DEFAULT) return;
    esaUseFlg = true;
    setShStat(SH_STAT_ESAGET);
}

bool PomlaStage1::registEsaCase() {
    // Only one case is ever out, so the panel has room; should it not, the case stays where
    // it lies instead of being lost.
    return scene->registGetItem(itemNo("ESACASE"));
}

void PomlaStage1::_esaCase_mc(rt::MouseEvent&) {
    if (shStat != SH_STAT_DEFAULT) return;
    if (!registEsaCase()) return;
    // esaCaseTarget keeps its old value here; stepEsaWalk checks this flag before it reads the
    // target, and the next drop sets both again.
    esaCaseUseFlg = false;
    esaCase_mc->setVisible(false);
}

void PomlaStage1::_esaCase_mc2(rt::MouseEvent&) {
    // This clip is separate from the placed case, so esaCaseUseFlg stays as it is. It may also be
    // picked up while the hero stands with the feed in hand, since he can't walk until a case has
    // been placed.
    if (shStat != SH_STAT_DEFAULT && shStat != SH_STAT_ESAHAND) return;
    if (!registEsaCase()) return;
    esaCase_mc2->setVisible(false);
}

void PomlaStage1::_kame_toujou_mc(rt::MouseEvent&) {
    if (kameStat != KAME_STAT_NONE) return;
    setKameStat(KAME_STAT_TOUJOU);
}

void PomlaStage1::_kame_mc(rt::MouseEvent&) {
    if (shStat != SH_STAT_DEFAULT || kameStat != KAME_STAT_ESACASE) return;
    if (!registEsaCase()) return;
    setKameStat(KAME_STAT_DEFAULT);
    esaCaseUseFlg = false;
    esaCase_mc->setVisible(false);
}

// ---------------------------------------------------------------- drop

rt::MovieClip* PomlaStage1::spot(int i) const {
    return i == 0 ? esaSet_mc0 : i == 1 ? esaSet_mc1 : esaSet_mc2;
}

// Compares clips, so it is false for every spot while the case is on the turtle or has not been
// placed yet.
bool PomlaStage1::esaCaseOnSpot(int i) const { return esaCaseTarget == spot(i); }

bool PomlaStage1::useItem(int no, int x, int y) {
    auto p = dropPrologue(x, y);
    if (!p) return false;
    const bool isCase = no == itemNo("ESACASE");
    // The spots are tested by their drawn shape, in the screen's coordinates: the stage
    // point is turned into a screen point, so a scrolled stage tests the right place.
    rt::Point screen = localToGlobal(*p);
    for (int i = 0; i < 3; ++i) {
        rt::MovieClip* s = spot(i);
        if (!s->hitTestPoint(screen.x, screen.y, true)) continue;
        // A spot that is hit settles the drop: a wrong item, or a case when one is already out, is
        // refused without trying the turtle.
        if (!isCase || esaCaseUseFlg) return false;
        esaCase_mc->setX(s->x());
        esaCase_mc->setY(s->y());
        esaCase_mc->setVisible(true);
        esaCaseUseFlg = true;
        // The target is the spot's clip, not the case's, as the later choice between endings
        // depends on which spot it was.
        esaCaseTarget = s;
        return true;
    }
    // The turtle takes the case only while it stands idle. Its own frame shows the case, so
    // esaCase_mc is neither moved nor shown.
    if (hits(*kame_mc, *p) && isCase && kameStat == KAME_STAT_DEFAULT) {
        if (esaCaseUseFlg) return false;
        setKameStat(KAME_STAT_ESACASE);
        esaCaseUseFlg = true;
        esaCaseTarget = kame_mc;
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- frame

void PomlaStage1::play_loop(rt::Event&) {
    // Hens move before the hero, and he stays put in a frame where one arrives or once the turtle
    // is being chased. A running ending does not stop the flights; only its last frame does.
    if (isEnded()) return;
    if (stepEnshutsu()) return;
    bool arrived = stepToriFly();
    if (kameAttackStartFlg || arrived) return;
    stepEsaWalk();
}

// True when the frame ended the stage.
bool PomlaStage1::stepEnshutsu() {
    if (clearEnshutsuFlg) {
        // With a maximum of 24, the first 24 frames count up and the 25th calls clear(). The
        // game-over count below works alike, with a cry at frame 12. A running clear keeps the
        // game-over count from advancing.
        if (clearEnshutsuCnt < CLEAR_ENSHUTSU_CNT_MAX) {
            ++clearEnshutsuCnt;
            return false;
        }
        clear();
        return true;
    }
    if (gameoverEnshutsuFlg) {
        if (gameoverEnshutsuCnt < GAMEOVER_ENSHUTSU_CNT_MAX) {
            ++gameoverEnshutsuCnt;
            if (gameoverEnshutsuCnt == GAMEOVER_ENSHUTSU_CNT_MAX / 2) playSE(SoundMaster::SE_Niwatori2);
            return false;
        }
        playSE(SoundMaster::SE_Niwatori1);
        gameover();
        return true;
    }
    return false;
}

void PomlaStage1::startClearEnshutsu() {
    if (clearEnshutsuFlg) return;
    clearEnshutsuFlg = true;
    clearEnshutsuCnt = 0;
}

// Begun again while it runs (each turn of pecking, each arriving hen), it goes on unchanged:
// restarting it would let the pecking loop hold the count below its end for ever.
void PomlaStage1::startGameoverEnshutsu() {
    if (gameoverEnshutsuFlg) return;
    gameoverEnshutsuFlg = true;
    gameoverEnshutsuCnt = 0;
}

// The hens in flight; true when one of them arrived in this frame.
bool PomlaStage1::stepToriFly() {
    bool arrived = false;
    for (std::size_t i = 0; i < tekiVector2.size(); ++i) {
        if (toriStatArray[i] != TORI_STAT_ATTACK_MOVE) continue;
        CharaToriAttack& flying = *tekiVector2[i];
        Step step = stepTowards(flying, int(toriTargetXArray[i]), int(toriTargetYArray[i]), TORI_FLY_STEP);
        // A hen flying level towards a point 120 pixels away is measured at 120, 110 and 100, then
        // arrives at 90. It counts as arriving down to 50, five frames in all, and pecks from 40
        // on. startBadEnd must therefore bear being called repeatedly. Without allAttackFlg, as
        // with a single grabbed hen, neither pecking nor startBadEnd follows.
        if (step.d < TORI_EAT_DIST) {
            if (allAttackFlg) putTsuibami();
        } else if (step.d < TORI_ARRIVE_DIST) {
            arrived = true;
            if (allAttackFlg) startBadEnd();
            // Reopens the nests to taps after the turtle has drawn the hens away.
            attackEndFlg = true;
        }
        flying.setX(flying.x() + step.x);
        flying.setY(flying.y() + step.y);
    }
    return arrived;
}

// The pecking clip at the feed: the spot's, or the case the walking turtle carries.
void PomlaStage1::putTsuibami() {
    rt::Point at;
    if (esaCaseOnSpot(0) || esaCaseOnSpot(1)) {
        at = {esaCaseTarget->x(), esaCaseTarget->y()};
    } else if (esaCaseTarget == kame_mc) {
        // The walking turtle is a clip of its own, and the case's position inside it is added to
        // find the feed. Pecking hens call this frame after frame, so the clip follows the turtle.
        at = {kame_walk_mc->x(), kame_walk_mc->y()};
        if (auto* carried = kame_walk_mc->part<rt::DisplayObject>("esaCase_mc")) {
            at.x += carried->x();
            at.y += carried->y();
        }
    } else {
        return;
    }
    tsuibami_mc->setX(at.x);
    tsuibami_mc->setY(at.y);
    tsuibami_mc->setVisible(true);
    // Started only from frame 1, otherwise every call would throw the running animation back to
    // its beginning.
    if (tsuibami_mc->currentFrame() == 1) tsuibami_mc->gotoAndPlay(2);
}

void PomlaStage1::stepEsaWalk() {
    if (shStat != SH_STAT_ESAHAND) return;
    // With no case out there is nowhere to go: the inner clip is sent back to frame 2 each frame
    // and the hero waits.
    if (!esaCaseUseFlg) {
        if (auto* in = sh_esaHand_mc->part<rt::MovieClip>("_in")) in->gotoAndPlay(2);
        return;
    }
    const bool onKame = esaCaseTarget == kame_mc;
    rt::MovieClip* target = onKame ? kame_mc : esaCase_mc;
    Step step = stepTowards(*sh_esaHand_mc, int(target->x()), int(target->y()), SH_WALK_STEP);
    // Spot 2 alarms the hens from farther off: they turn below 250 pixels and attack below 200,
    // before the hero gets to the case. Elsewhere they turn below 200 and he pours the feed below
    // 80; on the way to the turtle they don't turn at all.
    if (esaCaseOnSpot(2)) {
        if (step.d < SPOT2_ATTACK_DIST) {
            // The hero's state stays ESAHAND, so this runs again in later frames and picks new
            // targets until an arriving hen makes startBadEnd change the state.
            startAttackTori(*sh_esaHand_mc);
            return;
        }
        if (step.d < SPOT2_FURIMUKI_DIST) startFurimukiTori();
    } else {
        if (step.d < ESACASE_REACH_DIST) {
            setShStat(SH_STAT_ESACASE);
            return;
        }
        if (step.d < FURIMUKI_DIST && !onKame) startFurimukiTori();
    }
    sh_esaHand_mc->setX(sh_esaHand_mc->x() + step.x);
    sh_esaHand_mc->setY(sh_esaHand_mc->y() + step.y);
}

// ---------------------------------------------------------------- the hero

void PomlaStage1::showBasket() {
    showHold(sh_mc, "FRAME_DEFAULT");
    auto* kago = dynamic_cast<rt::DisplayObjectContainer*>(sh_mc->findPath("_in.kago_mc"));
    if (!kago) return;
    // With two eggs taken, tamago0 and tamago1 show while tamago2 and tamago3 are hidden.
    for (int i = 0; i < TAMAGO_NOLMA_NUM; ++i)
        if (auto* egg = kago->getChildByName("tamago" + std::to_string(i))) egg->setVisible(i < tamagoNolmaCnt);
}

void PomlaStage1::setShStat(int s, int x) {
    // sh_bad3_mc is left alone: asked for again, the attacked hero does not start over.
    hideClips({sh_mc, sh_get_mc, sh_esaGet_mc, sh_esaCase_mc, sh_esaCase2_mc, sh_esaHand_mc, sh_bad1_mc, fkds_mc});
    // Moves the reach clip alone; SH_STAT_BAD1 later copies its x, so the caught hero appears
    // where he reached.
    if (x != SH_X_KEEP) sh_get_mc->setX(x);
    switch (s) {
        case SH_STAT_DEFAULT: {
            showBasket();
            showPlay(fkds_mc);
            if (auto* num = dynamic_cast<rt::TextField*>(fkds_mc->findPath("_in.num_text")))
                num->setText(std::to_string(TAMAGO_NOLMA_NUM - tamagoNolmaCnt));
            break;
        }
        case SH_STAT_GET_TOP:
        case SH_STAT_GET_MIDDLE:
        case SH_STAT_GET_BOTTOM: {
            static const char* const labels[] = {"FRAME_TOP", "FRAME_MIDDLE", "FRAME_BOTTOM"};
            showHold(sh_get_mc, labels[s - SH_STAT_GET_TOP]);
            if (auto* in = sh_get_mc->part<rt::MovieClip>("_in")) in->gotoAndPlay(2);
            break;
        }
        case SH_STAT_BAD1:
            sh_bad1_mc->setX(sh_get_mc->x());
            showPlay(sh_bad1_mc);
            break;
        case SH_STAT_CLEAR:
            showHold(sh_mc, "FRAME_CLEAR");
            break;
        case SH_STAT_ESAGET:
            showPlay(sh_esaGet_mc);
            break;
        case SH_STAT_ESACASE: {
            const bool onKame = esaCaseTarget == kame_mc;
            rt::MovieClip* put = onKame ? sh_esaCase2_mc : sh_esaCase_mc;
            rt::MovieClip* at = onKame ? kame_mc : esaCase_mc;
            put->setX(at->x());
            put->setY(at->y());
            showPlay(put);
            break;
        }
        case SH_STAT_ESAHAND:
            showPlay(sh_esaHand_mc);
            break;
        case SH_STAT_BAD3:
            // Every arriving hen asks for this state again. The hero takes the place of the feed
            // walk's clip, which keeps its position while hidden.
            if (shStat != SH_STAT_BAD3) {
                sh_bad3_mc->setX(sh_esaHand_mc->x());
                sh_bad3_mc->setY(sh_esaHand_mc->y());
                showPlay(sh_bad3_mc);
            }
            break;
        case SH_STAT_TAIKI:
            showBasket();
            break;
        default:
            break;
    }
    // Stored last, because the BAD3 case above compares the new state with the previous one.
    shStat = s;
}

void PomlaStage1::startEsaPut() { setShStat(SH_STAT_ESAHAND); }

void PomlaStage1::call_EndEsaPut() {
    esaCase_mc->gotoAndStop(2);
    // On the turtle, the feed sets it walking and the hero waits in TAIKI, where taps on the nests
    // are refused, until KAME_STAT_HIDE frees him. On a spot, the hens go for the hero instead.
    if (kameStat == KAME_STAT_ESACASE) {
        setKameStat(KAME_STAT_ESA_WALK);
        setShStat(SH_STAT_TAIKI);
        fkds_mc->stop();
        fkds_mc->setVisible(false);
        kame_mc->gotoAndStop("FRAME_ESA");
        return;
    }
    startAttackTori(*sh_esaCase_mc);
}

void PomlaStage1::call_tamagotoriCheckAttack() {
    // No hen number means the reach was for an egg. Otherwise the hen's double flies at the
    // reaching hero; allAttackFlg stays unset, so the ending comes from call_tamagotoriEnd and not
    // from the arrival.
    if (shTargetNiwatoriNo == MAP_NONE_NO) return;
    setToriStat(TORI_STAT_ATTACK_MOVE, shTargetNiwatoriNo);
    if (shTargetNiwatoriNo < 0 || std::size_t(shTargetNiwatoriNo) >= tekiVector2.size()) return;
    toriTargetXArray[std::size_t(shTargetNiwatoriNo)] = sh_get_mc->x() - 30;
    toriTargetYArray[std::size_t(shTargetNiwatoriNo)] = sh_get_mc->y() - 100;
}

void PomlaStage1::call_tamagotoriEnd() {
    if (shTargetNiwatoriNo != MAP_NONE_NO) {
        // Has to come before the new flight target is set, since this call moves sh_bad1_mc to
        // where the hero reached.
        setShStat(SH_STAT_BAD1);
        startGameoverEnshutsu();
        if (shTargetNiwatoriNo >= 0 && std::size_t(shTargetNiwatoriNo) < tekiVector2.size()) {
            toriTargetXArray[std::size_t(shTargetNiwatoriNo)] = sh_bad1_mc->x();
            toriTargetYArray[std::size_t(shTargetNiwatoriNo)] = sh_bad1_mc->y();
        }
        return;
    }
    // Three eggs become four on the last reach, which fails the test below and leads to the clear.
    ++tamagoNolmaCnt;
    if (tamagoNolmaCnt < TAMAGO_NOLMA_NUM) {
        setShStat(SH_STAT_DEFAULT);
        return;
    }
    toClear(0);
    setShStat(SH_STAT_CLEAR);
    startClearEnshutsu();
}

// ---------------------------------------------------------------- the hens

void PomlaStage1::setToriStat(int s, int i) {
    // Hens without a double are left as they are. For the rest, both clips are hidden first and
    // the state shows one of them; a state without a case shows neither.
    if (i < 0 || std::size_t(i) >= tekiVector2.size()) return;
    CharaTori& hen = *tekiVector[std::size_t(i)];
    CharaToriAttack& flying = *tekiVector2[std::size_t(i)];
    hen.setVisible(false);
    flying.setVisible(false);
    switch (s) {
        case TORI_STAT_DEFAULT:
            hen.setVisible(true);
            hen.gotoAndStop(MyUtil::xGetRandom(2, 3));
            break;
        case TORI_STAT_KOTCHI:
            hen.setVisible(true);
            // startFurimukiTori asks for this in each frame of the near walk; without the test the
            // turn and its cry would restart every time.
            if (toriStatArray[std::size_t(i)] != TORI_STAT_KOTCHI) {
                hen.gotoAndStop("FRAME_FURIMUKI");
                if (auto* in = hen.part<rt::MovieClip>("_in")) in->gotoAndPlay(2);
                playSE(SoundMaster::SE_Niwatori2);
            }
            break;
        case TORI_STAT_ATTACK_MOVE:
            showHold(&flying, "FRAME_FLY");
            playSE(SoundMaster::SE_Wing);
            break;
        default:
            break;
    }
    toriStatArray[std::size_t(i)] = s;
}

void PomlaStage1::startFurimukiTori() {
    for (std::size_t i = 0; i < tekiVector2.size(); ++i) setToriStat(TORI_STAT_KOTCHI, int(i));
}

void PomlaStage1::startAttackTori(rt::DisplayObject& clip) {
    allAttackFlg = true;
    // Bounds are taken in the stage's coordinates, the ones the doubles fly in. Each hen gets its
    // own random offset from the centre, so they don't all head for one point.
    rt::Rectangle b = clip.getBounds(this);
    const double cx = b.x + b.width / 2, cy = b.y + b.height / 2;
    for (std::size_t i = 0; i < tekiVector2.size(); ++i) {
        setToriStat(TORI_STAT_ATTACK_MOVE, int(i));
        toriTargetXArray[i] = cx + MyUtil::xGetRandom(-150, 150);
        toriTargetYArray[i] = cy + MyUtil::xGetRandom(-100, 100);
    }
}

void PomlaStage1::attackKameMc(double x, double y) {
    allAttackFlg = true;
    kameAttackStartFlg = true;
    for (std::size_t i = 0; i < tekiVector2.size(); ++i) {
        setToriStat(TORI_STAT_ATTACK_MOVE, int(i));
        toriTargetXArray[i] = x + MyUtil::xGetRandom(-120, 120);
        toriTargetYArray[i] = y + MyUtil::xGetRandom(-50, 50);
    }
    // Frees the nests for good: _koyaTap now finds no hen and goes on to the egg. The hens' clips
    // were already hidden by setToriStat.
    for (auto& column : tekiMap) column.fill(MAP_NONE_NO);
    playSE(SoundMaster::SE_Niwatori1);
}

void PomlaStage1::startBadEnd() {
    // With the case on the turtle neither branch applies, so arriving hens bring no ending and
    // play goes on.
    if (esaCaseOnSpot(0) || esaCaseOnSpot(1)) {
        setShStat(SH_STAT_BAD3);
        toGameOver(1);
        startGameoverEnshutsu();
    } else if (esaCaseOnSpot(2)) {
        setShStat(SH_STAT_BAD3);
        toGameOver(2);
        startGameoverEnshutsu();
    }
}

// ---------------------------------------------------------------- the turtle

void PomlaStage1::setKameStat(int s) {
    hideClips({kame_toujou_mc, kame_mc, kame_walk_mc});
    switch (s) {
        case KAME_STAT_NONE:
            kame_toujou_mc->setVisible(true);
            kame_toujou_mc->gotoAndStop(2);
            break;
        case KAME_STAT_TOUJOU:
            showPlay(kame_toujou_mc);
            break;
        case KAME_STAT_DEFAULT:
            showHold(kame_mc, "FRAME_DEFAULT");
            break;
        case KAME_STAT_ESACASE:
            showHold(kame_mc, "FRAME_ESACASE");
            break;
        case KAME_STAT_ESA_WALK:
            showPlay(kame_walk_mc);
            break;
        // Holds the walk clip on its last frame and gives the hero back his default state, which
        // lets him reach into the nests again once a hen has arrived.
        case KAME_STAT_HIDE:
            kame_walk_mc->setVisible(true);
            kame_walk_mc->gotoAndStop(kame_walk_mc->totalFrames());
            setShStat(SH_STAT_DEFAULT);
            break;
        default:
            break;
    }
    kameStat = s;
}
