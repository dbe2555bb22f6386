/*
 * Plays a bonus run in which the hero hangs at one height and is steered sideways while a sorted
 * list of obstacles rises past him. play_loop is the only clock: it steps the effects and the
 * background, then does the work of the current stageStat, which goes from the opening through the
 * closed gate and the run to either a crash or the landing and result. During the run each active
 * obstacle is moved, tested against two boxes around the hero, and then scored for how near it
 * passed. The per-obstacle vectors share one index, so nothing may reorder them once the
 * constructor has built them. Sparkles and pop-ups come from fixed pools whose idle entries are
 * reused.
 */
#include "pomlastage/PomlaStage30.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/Main.h"
#include "app/MyFuncs.h"
#include "clips/stage30/BonusEffect.h"
#include "clips/stage30/KiraEffect.h"
#include "clips/stage30/PointEffect.h"
#include "clips/stage30/Teki.h"
#include "clips/stage30/TekiKind.h"
#include "display/ClassRegistry.h"
#include "display/Library.h"
#include "display/Stage.h"
#include "display/TextField.h"
#include "lib/SoundMaster.h"
#include "play/GameScene.h"
#include "player/Player.h"
#include "system/MyClickManager.h"

namespace {
const RegisterStage<PomlaStage30> registration(PomlaStage30::CLASS_NAME);

// tekiStep looks this class up by name: the first obstacle of it to rise past CHUKAN_ACTION_Y
// starts the background's animation.
constexpr const char* CLOUD_CLASS = "stage30teki.TekiCloud";
constexpr const char* KIRA_PICTURE = "IMG_KiraEffect";

// Cuts towards zero on both sides, so 3.7 gives 3 and -3.7 gives -3. Steps to the left and to the
// right therefore lose their fraction alike.
int toInt(double v) { return int(std::trunc(v)); }

// Can be null, for a null clip or one without the text field, so callers test the result before
// writing.
rt::TextField* textOf(rt::MovieClip* clip) { return clip ? clip->child<rt::TextField>("_text") : nullptr; }
}  // namespace

PomlaStage30::PomlaStage30(Main* main, GameScene* scene) : PomlaStageBase(CLASS_NAME, main, scene, 0, 0) {
    // startGameTaiki2 only plays the gate's opening; the run itself begins when a clip's script
    // calls startGame by this name. Renaming it on one side alone would leave the stage waiting at
    // the open gate.
    hostScripts(this, {
        {"startGame", &PomlaStage30::startGame},
    });
    sh = need(*this, "sh");
    atari_mark = need(*sh, "atari_mark");
    para_mc = need(*sh, "para_mc");
    sh_gameover = need(*this, "sh_gameover");
    sh_clear = need(*this, "sh_clear");
    haikei = need(*this, "haikei");
    stageTitle_mc = need(*this, "stageTitle_mc");
    stageTitle_mc2 = need(*this, "stageTitle_mc2");
    teki_setting = need(*this, "teki_setting");
    tap_area = need(*this, "tap_area");
    const std::vector<rt::MovieClip*> shugou = needGroup(*this, "shugou", 1, 3, "_mc");
    // std::copy checks no size, so the group must not hold more clips than shugouArray has places.
    std::copy(shugou.begin(), shugou.end(), shugouArray.begin());
    thankyou_logo = need(*this, "thankyou_logo");
    score_board = need(*this, "score_board");
    hiscore_board = need(*this, "hiscore_board");
    toHiscore_mc = need(*this, "toHiscore_mc");
    // The result is dropped on purpose: asking here brings out a missing "_in" while the stage is
    // built, not in endStep after a whole run.
    need(*toHiscore_mc, "_in");
    display_area = need(*this, "display_area");

    for (rt::MovieClip* clip : {atari_mark, sh_gameover, sh_clear, thankyou_logo}) clip->setVisible(false);
    for (rt::MovieClip* clip : shugouArray) clip->setVisible(false);

    // Obstacles enter 100 pixels below the screen and are deleted 100 pixels above it, so neither
    // happens in view. Both limits must be set before collectTeki, which works out the spawn
    // delays from stageBottom.
    stageTop = -100;
    stageBottom = Main::stageHeight + 100;
    stageLeft = main ? main->stdX : 0;
    stageRight = stageLeft + (main ? main->displayWidth : Main::stageWidth);

    collectTeki();
    makeEffects();

    // scrollStep returns the background to this height at each wrap.
    haikeiStdPosY = toInt(haikei->y());
    for (rt::MovieClip* clip : {score_board, hiscore_board, toHiscore_mc}) clip->setVisible(false);
}

// The obstacles in the order they rise into view: by the top of their bounds, child order
// breaking ties. An obstacle whose top lies below the spawn line waits until the run's rise
// would have brought it there.
void PomlaStage30::collectTeki() {
    for (int i = 0; i < teki_setting->numChildren(); ++i) {
        rt::DisplayObject* child = teki_setting->getChildAt(i);
        if (auto* teki = dynamic_cast<Teki*>(child)) {
            tekiVector.push_back(teki);
        } else if (child->className().starts_with(TekiKind::PACKAGE)) {
            // Other children of the layout are skipped silently, but one from the obstacle package
            // that is no Teki is refused, as it would otherwise stand in the layout and never take
            // part in the run.
            refuse(*teki_setting, "finds \"" + child->name() + "\" of class \"" + child->className() + "\" " +
                                      placeOf(*teki_setting) + ", which is no obstacle kind of the bonus run");
        }
    }
    for (Teki* teki : tekiVector) teki->takeLayoutPlace();
    // spawnStep walks this list with a single counter and stops at the first obstacle not yet due,
    // so the delays built below must never decrease. Sorting by top edge ensures that.
    std::stable_sort(tekiVector.begin(), tekiVector.end(),
                     [this](Teki* a, Teki* b) { return a->getBounds(this).y < b->getBounds(this).y; });
    const std::size_t n = tekiVector.size();
    for (Teki* teki : tekiVector) {
        const double top = teki->getBounds(this).y;
        // The delay is counted in game frames. If SCROLL_SPEED were -10, a top 255 pixels below
        // the line would give 25 frames, the fraction being cut; a top on or above the line gives
        // 0.
        tekiSettingVector.push_back(top > stageBottom ? toInt((top - stageBottom) / -SCROLL_SPEED) : 0);
    }
    // From here on entry i of each vector belongs to tekiVector[i], which is why they are filled
    // after the sort.
    tekiKasuriVector.assign(n, false);
    tekiPrePosVector.assign(n, std::nullopt);
    tekiPomlaStatVector.assign(n, TEKI_POMLA_STAT_NONE);
    tekiPomlaKyoriVector.assign(n, KYORI_NONE);
    tekiKasuriSpeedVector.assign(n, 0);
    shKasuriSpeedVector.assign(n, 0);
    // The topmost obstacle is in view from the start: it never scores.
    if (n > 0) tekiPomlaStatVector[0] = TEKI_POMLA_STAT_DISPPOINT;
}

// Sparkles, point pop-ups, bonus pop-ups, in this order over the stage's own children.
void PomlaStage30::makeEffects() {
    const auto& libraryPicture = rt::Library::instance().bitmapData(KIRA_PICTURE);
    // All sparkles share this one copy. _remove disposes it, which must not happen to the
    // library's own picture.
    kiraEffBD = std::make_shared<rt::BitmapData>(libraryPicture->width(), libraryPicture->height(), true);
    kiraEffBD->copyPixels(*libraryPicture, libraryPicture->rect(), {0, 0});
    for (int i = 0; i < KIRA_EFFECT_NUM; ++i) {
        auto effect = rt::make<KiraEffect>(kiraEffBD);
        effect->_init();
        addChild(effect);
        kiraEffectVector.push_back(effect);
    }
    // Has to come before the loop below, which hands the finished pictures to each pop-up.
    makePointBitmaps();
    for (int i = 0; i < POINT_EFFECT_NUM; ++i) {
        auto effect = rt::make<PointEffect>();
        effect->_init(pointBitmapArray);
        addChild(effect);
        pointEffectVector.push_back(effect);
    }
    for (int i = 0; i < BONUS_EFFECT_NUM; ++i) {
        auto effect = rt::make<BonusEffect>();
        effect->_init();
        addChild(effect);
        bonusEffectVector.push_back(effect);
    }
}

void PomlaStage30::makePointBitmaps() {
    const std::vector<rt::MovieClip*> templates = needGroup(*this, "point", 0, 3, "_mc");
    for (std::size_t k = 0; k < templates.size(); ++k) {
        rt::MovieClip* point = templates[k];
        // The label is written before the size is measured and the picture drawn. Template k takes
        // POINT_ARRAY[k], so picture k shows just the points that dispPoint adds for step k.
        if (rt::TextField* text = textOf(point)) text->setText("+" + std::to_string(POINT_ARRAY[k]));
        const double w = point->width(), h = point->height();
        // The drawn area starts at minus half the size, which fits a template whose origin lies at
        // its centre: one 40 wide is taken from -20 to 20.
        pointBitmapArray.push_back(MyFuncs::movieClipToBitmapData(*point, -w / 2, -h / 2, w, h, 1, true));
        // The template has served its purpose once drawn and leaves the stage, so only the pop-ups
        // show points.
        removeChild(point);
    }
}

// ---- Start, the frame and the removal

void PomlaStage30::_start() { addTapUp(*tap_area, [this](rt::MouseEvent&) { _tap_area(); }, false); }

// Effects and background run before the state's work, also after gameoverFlg is set. An effect
// started by gameStep thus gets its first step on the next frame.
void PomlaStage30::play_loop(rt::Event& event) {
    effectStep(event);
    if (scrollFlg) scrollStep();
    if (gameoverFlg) return;
    switch (stageStat) {
        case STAGE_STAT_INIT: initStep(); break;
        case STAGE_STAT_TITLE: titleStep(); break;
        case STAGE_STAT_ENTER: enterStep(); break;
        case STAGE_STAT_GAME: gameStep(event); break;
        case STAGE_STAT_GAMEOVER: gameoverStep(event); break;
        case STAGE_STAT_GAMECLEAR: gameclearStep(); break;
        case STAGE_STAT_END: endStep(); break;
        default: break;  // the wait and the gate opening take no frame work
    }
}

void PomlaStage30::_remove() {
    for (Teki* teki : tekiVector) teki->_remove();
    for (auto& picture : pointBitmapArray) picture->dispose();
    if (kiraEffBD) kiraEffBD->dispose();
    for (auto& effect : pointEffectVector) effect->_remove();
    for (auto& effect : bonusEffectVector) effect->_remove();
    for (auto& effect : kiraEffectVector) effect->_remove();
    PomlaStageBase::_remove();
}

// No item has a use here; each one is answered with false.
bool PomlaStage30::useItem(int, int, int) { return false; }

void PomlaStage30::effectStep(rt::Event& e) {
    for (auto& effect : kiraEffectVector)
        if (effect->_isActive()) effect->play_loop(e);
    for (auto& effect : pointEffectVector)
        if (effect->_isActive()) effect->play_loop(e);
    for (auto& effect : bonusEffectVector)
        if (effect->_isActive()) effect->play_loop(e);
}

// The background is two equal halves stacked: it wraps once its first half has gone by.
void PomlaStage30::scrollStep() {
    const double next = haikei->y() + scrollSpeed;
    // Works for a negative scrollSpeed only. With a start of 0 and a height of 1600 the limit is
    // -800: from -795 at speed -10 the next place would be -805, so the background goes back to 0.
    haikei->setY(next <= haikeiStdPosY - haikei->height() / 2 ? haikeiStdPosY : next);
    // The gate moves at the background's speed, so it seems fixed to it as the hero falls through.
    stageTitle_mc2->setY(stageTitle_mc2->y() + scrollSpeed);
}

// ---- The opening

void PomlaStage30::initStep() {
    // Without a scene the stage stays in this state until a tap on tap_area skips the opening.
    if (!scene || !scene->stageStartFlg()) return;
    stageStat = STAGE_STAT_TITLE;
    stageCnt = 0;
    if (soundMaster) soundMaster->playBGM(SoundMaster::BGM_Main2);
    stageTitle_mc->gotoAndPlay(2);
}

void PomlaStage30::titleStep() {
    // The frame that finds the count full only switches the state: with a count of 3, three calls
    // wait and the fourth moves on.
    if (stageCnt < STAGE_CNT_TITLE) {
        ++stageCnt;
        return;
    }
    stageStat = STAGE_STAT_ENTER;
    stageCnt = 0;
}

// The hero comes down into his place; the gate shows up as he arrives.
void PomlaStage30::enterStep() {
    // The length of the entrance is set by the frame count, not by the hero's arrival. gameTaiki
    // puts him in his place even if he has not reached it.
    if (stageCnt >= STAGE_CNT_ENTER) {
        gameTaiki();
        return;
    }
    ++stageCnt;
    if (sh->y() < SH_STD_POSY) {
        sh->setY(sh->y() + SH_MOVE_SPEED);
        // The flag keeps the gate's animation from being restarted on each later frame of the
        // descent.
        if (!stageTitle2Flg && sh->y() > TITLE2_DISP_Y) {
            stageTitle2Flg = true;
            stageTitle_mc2->gotoAndPlay(2);
        }
    } else {
        // A step may carry him too far, and the next frame corrects it: with a target of 95 and
        // steps of 10 he goes 90, 100, 95.
        sh->setY(SH_STD_POSY);
    }
}

// Waiting for the first input, with the gate closed in front of the hero. The run's tune
// starts here too when the opening was skipped before the play began: the select screen has
// faded the menu tune out, and the run would otherwise stay silent.
void PomlaStage30::gameTaiki() {
    if (soundMaster) soundMaster->playBGM(SoundMaster::BGM_Main2);
    setStageFrameRate(STAGE_FPS);
    // A tap can lead here from any point of the opening, so title, gate and hero are all set to
    // their final places instead of relying on the animations having finished.
    stageTitle_mc->gotoAndStop(stageTitle_mc->totalFrames());
    stageTitle_mc2->setVisible(true);
    stageTitle_mc2->gotoAndStop("FRAME_CLOSED");
    sh->setX(SH_STD_POSX);
    sh->setY(SH_STD_POSY);
    atari_mark->setVisible(true);
    para_mc->stop();
    stageCnt = 0;
    stageStat = STAGE_STAT_GAMETAIKI;
    // Control is given from here on, because the first left or right input is what opens the gate.
    if (scene) scene->setAction1Ctrl();
}

void PomlaStage30::setStageFrameRate(int fps) {
    if (main) main->fps = fps;
    rt::Stage* display = stage();
    // stage() is null while this clip is not on the display list; the running player's stage is
    // used then.
    if (!display)
        if (rt::Player* player = rt::Player::current()) display = &player->stage();
    if (display) display->setFrameRate(fps);
}

void PomlaStage30::_tap_area() {
    if (!tap_area) return;
    // After an opening that ran its full length the tap area is still there, but a tap must not
    // throw a started run back to the gate.
    if (stageStat != STAGE_STAT_INIT && stageStat != STAGE_STAT_TITLE && stageStat != STAGE_STAT_ENTER) return;
    gameTaiki();
    // The handler is taken off while the clip is still held by its parent. After removeChild the
    // pointer may no longer be valid, so it is cleared and the guard at the top covers later
    // calls.
    removeTap(*tap_area);
    if (tap_area->parent()) tap_area->parent()->removeChild(tap_area);
    tap_area = nullptr;  // gone for good
}

void PomlaStage30::startGameTaiki2() {
    // Leaving STAGE_STAT_GAMETAIKI at once makes further inputs do nothing until startGame, so a
    // held key cannot restart the opening gate.
    stageStat = STAGE_STAT_GAMETAIKI2;
    stageTitle_mc2->gotoAndPlay("FRAME_OPENING");
}

void PomlaStage30::startGame() {
    stageStat = STAGE_STAT_GAME;
    stageTitle_mc->setVisible(false);
    scrollSpeed = HAIKEI_SCROLL_SPEED;
    scrollFlg = true;
    para_mc->play();
}

// ---- Control

void PomlaStage30::ctrl_left() {
    if (stageStat == STAGE_STAT_GAMETAIKI) {
        startGameTaiki2();
    } else if (stageStat == STAGE_STAT_GAME) {
        // The limit applies to the hero's x, the centre of his boxes, so half of a box may reach
        // past the edge.
        sh->setX(std::max<double>(sh->x() - SH_MOVE_SPEED, stageLeft));
        sh->gotoAndStop("FRAME_LEFT");
    }
}

void PomlaStage30::ctrl_right() {
    if (stageStat == STAGE_STAT_GAMETAIKI) {
        startGameTaiki2();
    } else if (stageStat == STAGE_STAT_GAME) {
        sh->setX(std::min<double>(sh->x() + SH_MOVE_SPEED, stageRight));
        sh->gotoAndStop("FRAME_RIGHT");
    }
}

// ---- The game frame

void PomlaStage30::gameStep(rt::Event& e) {
    // Spawning comes first so that a new obstacle is moved and tested in the same frame.
    spawnStep();
    // Taken once for all obstacles, as the hero moves in the control calls and not within this
    // loop.
    const Boxes b = boxes();
    bool anyActive = false;
    for (std::size_t i = 0; i < tekiVector.size(); ++i) {
        if (!tekiVector[i]->_isActive()) continue;
        anyActive = true;
        // A crash has already switched the state, so the rest of the frame is dropped, including
        // the check for a clear that would overwrite it.
        if (!tekiStep(i, b, e)) return;
    }
    // Both conditions are needed: the screen can be empty between two obstacles while more are
    // still to come. As anyActive is noted before each step, the deletion of the last obstacle is
    // noticed one frame later.
    if (!anyActive && tekiShutsugenCnt == int(tekiVector.size())) toGameClear();
    // graze subtracts the hero's next position from this one to get his sideways step.
    shPrePosX = toInt(sh->x());
    // Only the background slows down, a little each frame until its speed is no longer below -1;
    // the obstacles keep SCROLL_SPEED.
    if (gameCnt > SCROLL_SLOW_CNT && scrollSpeed < -1) scrollSpeed *= SCROLL_SLOW_RATE;
    ++gameCnt;
}

// On the first game frame the obstacles stand where the layout put them; later ones come in
// at the spawn line.
void PomlaStage30::spawnStep() {
    // A loop rather than a single test, because several obstacles can fall due on the same frame,
    // above all on frame 0.
    while (tekiShutsugenCnt < int(tekiVector.size()) &&
           tekiSettingVector[std::size_t(tekiShutsugenCnt)] <= gameCnt) {
        Teki* teki = tekiVector[std::size_t(tekiShutsugenCnt)];
        // The second form sets the top of the picture, not its origin, on the spawn line: with a
        // line at 900 and a top 40 above the origin, y becomes 940.
        if (gameCnt == 0) teki->_set();
        else teki->_set(teki->stdPosX, toInt(stageBottom - teki->getBounds(teki).y));
        ++tekiShutsugenCnt;
    }
}

// Builds an inner box for crashes and an outer one for grazes, both centred on the hero. tekiStep
// tests the inner one only inside the outer one's height, so the graze box must enclose the hit
// box. Edges are cut to whole pixels: y 300 with a height of 25 gives 287 and 312.
PomlaStage30::Boxes PomlaStage30::boxes() const {
    Boxes b{};
    b.hx = sh->x();
    b.hy = sh->y();
    b.hitTop = toInt(b.hy - SH_ATARI_HEIGHT / 2.0);
    b.hitBottom = toInt(b.hy + SH_ATARI_HEIGHT / 2.0);
    b.hitLeft = toInt(b.hx - SH_ATARI_WIDTH / 2.0);
    b.hitRight = toInt(b.hx + SH_ATARI_WIDTH / 2.0);
    b.grazeTop = toInt(b.hy - SH_BEST_HEIGHT / 2.0);
    b.grazeBottom = toInt(b.hy + SH_BEST_HEIGHT / 2.0);
    b.grazeLeft = toInt(b.hx - SH_BEST_WIDTH / 2.0);
    b.grazeRight = toInt(b.hx + SH_BEST_WIDTH / 2.0);
    auto P = [](double x, double y) { return rt::Point{x, y}; };
    // The two lower corners are left out, so an obstacle touching only there does not crash the
    // hero.
    b.hitPoints = {P(b.hitRight, b.hitTop), P(b.hitRight, b.hy), P(b.hitLeft, b.hitTop), P(b.hitLeft, b.hy),
                   P(b.hx, b.hitBottom)};
    b.grazePoints = {P(b.grazeRight, b.grazeTop), P(b.grazeRight, b.hy), P(b.grazeRight, b.grazeBottom),
                     P(b.grazeLeft, b.grazeTop),  P(b.grazeLeft, b.hy),  P(b.grazeLeft, b.grazeBottom),
                     P(b.hx, b.grazeTop),         P(b.hx, b.grazeBottom)};
    return b;
}

// Moves one obstacle and judges it against the hero; false means a crash, which ends the caller's
// loop. An obstacle's score advances by one state per frame at most, from passed to points shown,
// and not while it overlaps the graze box's height.
bool PomlaStage30::tekiStep(std::size_t i, const Boxes& b, rt::Event& e) {
    Teki* teki = tekiVector[i];
    const rt::Rectangle bounds = teki->getBounds(this);  // before this frame's move
    if (bounds.bottom() < stageTop) teki->_del();
    teki->setY(teki->y() + SCROLL_SPEED);
    teki->play_loop(e);
    if (!chukanFlg && teki->y() < CHUKAN_ACTION_Y && rt::ClassRegistry::instance().isInstance(*teki, CLOUD_CLASS)) {
        haikei->gotoAndPlay(2);
        chukanFlg = true;
    }
    // A cheap test of heights comes before the pixel tests. Sideways distance is left to the
    // pixels.
    if (bounds.bottom() >= b.grazeTop && bounds.y <= b.grazeBottom) {
        if (bounds.bottom() >= b.hitTop && bounds.y <= b.hitBottom) {
            for (const rt::Point& p : b.hitPoints) {
                if (hitsPicture(*teki, p)) {
                    crash(b);
                    return false;
                }
            }
        }
        for (const rt::Point& p : b.grazePoints) {
            if (hitsPicture(*teki, p)) {
                graze(i, p);
                // One graze per obstacle and frame is enough, at the first point that touches.
                break;
            }
        }
    } else if (tekiPomlaStatVector[i] == TEKI_POMLA_STAT_NONE && bounds.bottom() < b.hitTop) {
        pass(i, bounds, b);
    } else if (tekiPomlaStatVector[i] == TEKI_POMLA_STAT_POMLAZUMI && bounds.bottom() < b.hitBottom + 100) {
        dispPoint(i, bounds);
    }
    // Kept for the next frame, where graze derives the obstacle's speed from it.
    tekiPrePosVector[i] = rt::Point{teki->x(), teki->y()};
    return true;
}

// A pixel counts as solid only where the picture shows something: a transparent corner of
// an obstacle's picture neither crashes nor grazes the hero.
bool PomlaStage30::hitsPicture(const Teki& teki, const rt::Point& p) {
    const auto& picture = teki.getCurrentBitmapdata();
    if (!picture) return false;
    const rt::Point offset = teki.getBitmapPoint();
    // Obstacle and point are compared without conversion, so the obstacle's parent and the hero's
    // must share the same origin and scale.
    return picture->hitTest({teki.x() + offset.x, teki.y() + offset.y}, 1, p);
}

void PomlaStage30::graze(std::size_t i, const rt::Point& at) {
    Teki* teki = tekiVector[i];
    tekiKasuriVector[i] = true;
    int step = 0;
    // There is no earlier position on an obstacle's first frame, and its speed then counts as 0.
    if (const auto& pre = tekiPrePosVector[i]) {
        const int dx = toInt(teki->x() - toInt(pre->x));
        const int dy = toInt(teki->y() - toInt(pre->y));
        // The straight distance since the last frame, scrolling included: from (100, 500) to (103,
        // 496) is 5.
        step = toInt(std::sqrt(double(dx) * dx + double(dy) * dy));
    }
    // Only the fastest moment of all grazes with this obstacle counts for the bonus that pass
    // pays.
    tekiKasuriSpeedVector[i] = std::max(tekiKasuriSpeedVector[i], step);
    // Positive when the hero moved left. The sparkles get the sign, the bonus only the size.
    const int heroStep = toInt(shPrePosX - sh->x());
    shKasuriSpeedVector[i] = std::max(shKasuriSpeedVector[i], std::abs(heroStep));
    for (int k = 0; k < 3; ++k) setKiraEffect(toInt(at.x), toInt(at.y), heroStep);
}

// Runs once per obstacle, when it has risen clear of the hero. The sideways distance is fixed now,
// so steering afterwards does not change the points that dispPoint gives.
void PomlaStage30::pass(std::size_t i, const rt::Rectangle& bounds, const Boxes& b) {
    Teki* teki = tekiVector[i];
    tekiPomlaStatVector[i] = TEKI_POMLA_STAT_POMLAZUMI;
    tekiPomlaKyoriVector[i] = toInt(std::abs(b.hx - teki->x()));
    if (!tekiKasuriVector[i]) return;
    // With speeds of 12 and 8 and a base of 10 the bonus would be 200. If both speeds are 0, the
    // next line still pays the base once.
    int bonus = (tekiKasuriSpeedVector[i] + shKasuriSpeedVector[i]) * BONUS_BASE_POINT;
    if (bonus <= 0) bonus = BONUS_BASE_POINT;
    if (scene) scene->addScore(bonus);
    // Only the pop-up's place is held within the screen's width; the bonus is the same for an
    // obstacle beyond the edge.
    setBonusEffect(bonus, toInt(std::clamp(teki->x(), 0.0, double(Main::stageWidth))), toInt(bounds.bottom() - 100));
}

void PomlaStage30::dispPoint(std::size_t i, const rt::Rectangle& bounds) {
    Teki* teki = tekiVector[i];
    tekiPomlaStatVector[i] = TEKI_POMLA_STAT_DISPPOINT;
    // Finds the first limit not above the distance, so the limits must fall from entry to entry.
    // With limits 200, 100, 50 a distance of 120 gives k = 1; anything nearer than all of them
    // takes the last entry.
    std::size_t k = 0;
    while (k + 1 < POINT_KYORIX_ARRAY.size() && POINT_KYORIX_ARRAY[k] > tekiPomlaKyoriVector[i]) ++k;
    if (scene) scene->addScore(POINT_ARRAY[k]);
    setPointEffect(int(k), toInt(teki->x()), toInt(bounds.bottom()));
}

void PomlaStage30::crash(const Boxes& b) {
    sh->setVisible(false);
    // The crash clip takes over at the place where the hero was hidden.
    sh_gameover->setX(b.hx);
    sh_gameover->setY(b.hy);
    sh_gameover->setVisible(true);
    sh_gameover->gotoAndPlay(2);
    playSE(SoundMaster::SE_Kick);
    if (scene) scene->delCtrl();
    stageCnt = 0;
    stageStat = STAGE_STAT_GAMEOVER;
}

void PomlaStage30::toGameClear() {
    stageCnt = 0;
    stageStat = STAGE_STAT_GAMECLEAR;
    atari_mark->setVisible(false);
    if (scene) {
        scene->delCtrl();
        scene->delScoreBoard();
        scene->closeHeader();
    }
}

// ---- The endings

void PomlaStage30::gameoverStep(rt::Event& e) {
    if (stageCnt >= STAGE_CNT_GAMEOVER) {
        gameover();
        return;
    }
    // The crash clip and the obstacles rise together, without new obstacles or hit tests, until
    // the count is full.
    sh_gameover->setY(sh_gameover->y() + SCROLL_SPEED);
    for (Teki* teki : tekiVector) {
        if (!teki->_isActive()) continue;
        teki->setY(teki->y() + SCROLL_SPEED);
        teki->play_loop(e);
    }
    ++stageCnt;
}

// The landing flight: straight to the landing spot at the hero's speed, the parachute fading.
void PomlaStage30::gameclearStep() {
    const int dx = toInt(SH_END_POSX - sh->x());
    const int dy = toInt(SH_END_POSY - sh->y());
    const int d = toInt(std::sqrt(double(dx) * dx + double(dy) * dy));
    // Closer than one step he is put exactly on the spot, which also keeps a distance of 0 out of
    // the divisions below.
    if (d < SH_MOVE_SPEED) {
        sh->setX(SH_END_POSX);
        sh->setY(SH_END_POSY);
        para_mc->setAlpha(0);
        stageCnt = 0;
        stageStat = STAGE_STAT_END;
        return;
    }
    // The direction is worked out anew each frame. With dx 30, dy 40 and a speed of 10, d is 50
    // and the step is 6 across and 8 down.
    sh->setX(sh->x() + double(dx) / d * SH_MOVE_SPEED);
    sh->setY(sh->y() + double(dy) / d * SH_MOVE_SPEED);
    para_mc->setAlpha(para_mc->alpha() - PARA_ALPHA_STEP);
}

// The result: the hero landed, the gathering, the thanks, then the boards; with a new high
// score the score turns into the high-score clip before the clear is reported.
void PomlaStage30::endStep() {
    // stageCnt is the timeline: it grows by one on every call, so each case below runs on a single
    // frame.
    const bool hiscore = scene && scene->hiscoreFlg;
    const int score = scene ? scene->score : 0;
    switch (stageCnt) {
        case 0:
            sh->setVisible(false);
            sh_clear->setX(sh->x());
            sh_clear->setY(sh->y());
            sh_clear->setVisible(true);
            break;
        case END_CNT_SHUGOU1: shugouArray[0]->gotoAndPlay(2); break;
        case END_CNT_SHUGOU2: shugouArray[1]->gotoAndPlay(2); break;
        case END_CNT_SHUGOU3: shugouArray[2]->gotoAndPlay(2); break;
        case END_CNT_THANKYOU: thankyou_logo->setVisible(true); break;
        case END_CNT_SCORE:
            if (rt::TextField* t = textOf(score_board)) {
                if (hiscore) t->setTextColor(GameScene::HISCORE_TEXT_COLOR);
                t->setText("SCORE:" + std::to_string(score));
            }
            if (rt::TextField* t = textOf(hiscore_board))
                t->setText("HISCORE:" + std::to_string(scene ? scene->preHiscore : 0));
            score_board->setVisible(true);
            hiscore_board->setVisible(true);
            break;
        case END_CNT_TO_HISCORE:
            // Without a new high score the stage is cleared here, and the two later cases test the
            // same flag so that the clear is not reported again.
            if (!hiscore) {
                gameclear();
                break;
            }
            score_board->setVisible(false);
            if (rt::TextField* t = textOf(need(*toHiscore_mc, "_in"))) t->setText("HISCORE:" + std::to_string(score));
            toHiscore_mc->gotoAndPlay(2);
            break;
        case END_CNT_HIDE_HISCORE:
            if (hiscore) hiscore_board->setVisible(false);
            break;
        case END_CNT_HISCORE_CLEAR:
            if (hiscore) gameclear();
            break;
        default: break;
    }
    ++stageCnt;
}

void PomlaStage30::gameclear() { clear(); }

// ---- The effect pools

bool PomlaStage30::setKiraEffect(int x, int y, int heroStep) {
    for (auto& effect : kiraEffectVector) {
        if (effect->_isActive()) continue;
        effect->setX(x);
        effect->setY(y);
        effect->_set(heroStep);
        // Each sparkle plays the next graze sound and starts over after the last: with bounds 1
        // and 3 the order is 1, 2, 3, 1. A sound must exist for every number in between.
        kasuriSeCnt = kasuriSeCnt >= KASURI_SE_CNT_MAX ? KASURI_SE_CNT_MIN : kasuriSeCnt + 1;
        playSE("SE_Kasuri" + std::to_string(kasuriSeCnt));
        return true;
    }
    // With all sparkles busy, both this one and its sound are dropped.
    return false;
}

bool PomlaStage30::setPointEffect(int kind, int x, int y) {
    // The kind is an index into the point pictures, so one outside the table is turned away.
    if (kind < 0 || kind >= int(POINT_ARRAY.size())) return false;
    for (auto& effect : pointEffectVector) {
        if (effect->_isActive()) continue;
        effect->setX(x);
        effect->setY(y);
        effect->_set(kind);
        return true;
    }
    return false;
}

// Takes the points themselves, not an index. pass has already added them to the score, so a full
// pool costs only the pop-up.
bool PomlaStage30::setBonusEffect(int points, int x, int y) {
    for (auto& effect : bonusEffectVector) {
        if (effect->_isActive()) continue;
        effect->setX(x);
        effect->setY(y);
        effect->_set(points);
        return true;
    }
    return false;
}
