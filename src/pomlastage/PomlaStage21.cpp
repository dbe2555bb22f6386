/*
 * Runs a stage as a set of small state machines (hero, cats, mouse, fish) that play_loop steps
 * once a frame. The constructor finds the clips and records homes and targets, _start sets the
 * first states, and nothing is timed until the opening clip calls call_endShStart. From then on
 * timeCnt drives the attack schedule, the grilling and the burning, while taps turn cats back or
 * set the mouse running. A theft, a burnt fish or a tapped mouse stops the clock or ends its turn
 * in play_loop, and a counted staging or a walk home then leads to gameover or clear. The
 * set...Stat methods change picture and state together.
 */
#include "pomlastage/PomlaStage21.h"

#include <cmath>
#include <numbers>
#include <string>

#include "app/DepthSort.h"
#include "app/Main.h"
#include "lib/SoundMaster.h"
#include "play/GameScene.h"

namespace {
// A namespace-scope object, so its constructor runs at program start with no call from the stage
// itself.
const RegisterStage<PomlaStage21> registration(PomlaStage21::CLASS_NAME);

// Turns seconds into a count comparable with timeCnt, dropping any fraction. At 24 frames a
// second, the rate at which TIME_CNT_MOUSE (720) is 30 seconds, at(37.5) is 900.
constexpr int at(double seconds) { return int(seconds * Main::DEFALT_FPS); }

// A cat's meow comes this long before it sets out.
constexpr double CAT_SE_LEAD_SECONDS = 0.3;

// Indexed by the SAKANA_YAKE_STAT values 0 to 2, so the order must follow them. The fish and its
// smoke use the same labels.
const char* const YAKE_LABELS[] = {"FRAME_DEFAULT", "FRAME_YAKE", "FRAME_KOGE"};
}  // namespace

// In seconds, as the schedule was written: it quickens to one cat each half second.
const std::array<PomlaStage21::AttackTiming, PomlaStage21::ATTACK_TIMING_NUM> PomlaStage21::attackTimingArray = {{
    {at(3), 0},    {at(6), 2},    {at(10), 1},   {at(13), 3},   {at(15), 4},   {at(18), 3},   {at(25), 5},
    {at(26), 3},   {at(27), 1},   {at(30), 0},   {at(31), 1},   {at(35), 4},   {at(36), 5},   {at(37), 2},
    {at(37.5), 5}, {at(39), 2},   {at(40), 1},   {at(40.5), 5}, {at(41), 5},   {at(42), 1},   {at(42.5), 2},
    {at(43), 1},   {at(43.5), 4}, {at(44), 2},   {at(44.5), 0}, {at(45), 5},   {at(45.5), 1}, {at(46), 2},
    {at(46.5), 1}, {at(47), 4},   {at(47.5), 0}, {at(48), 2},   {at(48.5), 3}, {at(49), 2},   {at(49.5), 0},
    {at(50), 4},   {at(50.5), 2}, {at(51), 0},   {at(51.5), 2}, {at(52), 1},   {at(52.5), 3}, {at(53), 2},
    {at(53.5), 5}, {at(54), 3},   {at(54.5), 1}, {at(55), 2},   {at(55.5), 1}, {at(56), 3},   {at(56.5), 4},
    {at(57), 2},   {at(57.5), 3}, {at(58), 2},   {at(58.5), 1}, {at(59), 0},   {at(59.5), 3}, {at(60), 1},
}};

// Positions are read here, before anything walks, because the clips' own coordinates change as
// soon as the stage runs.
PomlaStage21::PomlaStage21(Main* main, GameScene* scene) : PomlaStageBase(CLASS_NAME, main, scene, 2, 1) {
    hostScripts(this, {
        {"call_endShStart", &PomlaStage21::call_endShStart},
        {"shGetSakana", &PomlaStage21::shGetSakana},
        {"call_endShClear", &PomlaStage21::call_endShClear},
    });
    const rt::DisplayObjectContainer& self = *this;
    sh_mc = need(self, "sh_mc");
    sh_start_mc = need(self, "sh_start_mc");
    sh_clear_mc = need(self, "sh_clear_mc");
    shichirin_mc = need(self, "shichirin_mc");
    sakana_mc = need(*shichirin_mc, "sakana_mc");
    kemuri_eff = need(self, "kemuri_eff");
    need(*kemuri_eff, "_in");
    mouse_mc = need(self, "mouse_mc");
    mouseTarget_mc = need(self, "mouseTarget_mc");
    display_area = need(self, "display_area");
    // The cats' clips are first touched in _start; here only their homes are read.
    catArray = needGroup(self, "cat_mc", 0, CAT_NUM);
    catStatArray.assign(CAT_NUM, CAT_STAT_NONE);
    for (rt::MovieClip* cat : catArray) {
        need(*need(*cat, "_in"), "_in");
        catStdXArray.push_back(cat->x());
        catStdYArray.push_back(cat->y());
    }
    // The fish's position is relative to the grill that holds it, so the two are added to get a
    // point in the coordinates the cats walk in. A grill at 200.5 with the fish at 30.2 gives 230.
    catTargetX = int(shichirin_mc->x() + sakana_mc->x());
    catTargetY = int(shichirin_mc->y() + sakana_mc->y());
    // The mark stays where it is placed; it shows nothing.
    mouseTargetX = int(mouseTarget_mc->x());
    mouseTargetY = int(mouseTarget_mc->y());
    sortYArray = {sh_mc, mouse_mc, shichirin_mc};
    for (rt::MovieClip* cat : catArray) sortYArray.push_back(cat);
    catSENo = SoundMaster::SE_CAT_NO_MIN;
    // The stolen fish, the burnt fish; the meal.
    setDecisionCards({{0}, {1}}, {{2}});
}

// ---- Start and the stage loop

void PomlaStage21::_start() {
    scene->setItemCtrl();
    addGroupTap(catArray, 0, [this](int key, rt::MouseEvent&) { _cat_mc(key); });
    addTap(*mouse_mc, [this](rt::MouseEvent&) { _mouse_mc(); });
    // Must come before the gotoAndStop below: this state sets the opening clip playing, and the
    // stop then holds it.
    setShStat(SH_STAT_START);
    // The opening waits on its first picture until the intro has gone.
    sh_start_mc->gotoAndStop(2);
    for (int i = 0; i < CAT_NUM; ++i) setCatStat(i, CAT_STAT_NONE);
    setMouseStat(MOUSE_STAT_NONE);
    // Must come before the smoke is hidden below, since this state shows the smoke along with the
    // fish. It stays hidden until call_endShStart.
    setSakanaStat(SAKANA_STAT_DEFAULT, SAKANA_YAKE_STAT_DEFAULT);
    kemuri_eff->setVisible(false);
}

// The order matters. Cats move before the stagings return, so they still walk home or chase during
// them, and before the clock, so a theft stops the clock within the same frame.
void PomlaStage21::play_loop(rt::Event&) {
    if (isEnded()) return;
    if (stageStartStep()) setShStat(SH_STAT_START);
    // A cat lower on the screen is drawn in front of the hero, the grill and the mouse.
    DepthSort::sortY(sortYArray, *this);
    if (!catPauseFlg) moveCats();
    if (clearEnshutsuFlg) {
        clearEnshutsuStep();
        return;
    }
    // While this staging runs, the clock and the mouse stand still.
    if (badEnshutsuFlg) {
        if (badEnshutsuStep()) {
            gameover();
            playSE(SoundMaster::SE_Boke);
        }
        return;
    }
    if (timeCntStartFlg && !timeCntStopFlg) timeCntStep();
    if (mouseStat == MOUSE_STAT_NIGERU) moveMouse();
}

bool PomlaStage21::useItem(int, int x, int y) {
    dropPrologue(x, y);
    return false;
}

// ---- The cats

// In index order, so that of two cats reaching the fish in one frame the lower index takes it.
// The thief getting home ends the stage but not the loop: the cats after it take their step.
void PomlaStage21::moveCats() {
    for (int i = 0; i < CAT_NUM; ++i) moveCat(i);
}

// Walking states set themselves again after each step, because setCatStat also picks the direction
// frame, which may change as the cat moves.
void PomlaStage21::moveCat(int i) {
    const std::size_t k = std::size_t(i);
    rt::MovieClip& cat = *catArray[k];
    switch (catStatArray[k]) {
        case CAT_STAT_ATTACK: {
            // Tested before the step, so once one cat has the fish no other can arrive at it; the
            // rest turn home from where they stand.
            if (sakanaGetCatNo != -1) {
                setCatStat(i, CAT_STAT_NIGERU);
                break;
            }
            if (!moveTo(cat, catTargetX, catTargetY, CAT_SPEED, CAT_ATARI_REDIUS).arrived) {
                setCatStat(i, CAT_STAT_ATTACK);
                break;
            }
            // Marks the fish as taken for the other cats. Stopping the clock below also keeps the
            // fish from burning and new cats from setting out.
            sakanaGetCatNo = i;
            setCatStat(i, CAT_STAT_GET);
            setShStat(SH_STAT_KIZUKI);
            toGameOver(0);
            timeCntStopFlg = true;
            break;
        }
        case CAT_STAT_NIGERU:
            // A cat that gets home becomes CAT_STAT_NONE, which makes it free for its next entry
            // in the schedule.
            if (moveTo(cat, catStdXArray[k], catStdYArray[k], CAT_SPEED, CAT_ATARI_REDIUS).arrived)
                setCatStat(i, CAT_STAT_NONE);
            else
                setCatStat(i, CAT_STAT_NIGERU);
            break;
        case CAT_STAT_GET:
            // The thief stands at the grill for 12 counted frames; the next one sends it off with
            // the fish.
            if (sakanaGetCnt < SAKANA_GET_CNT_MAX) {
                ++sakanaGetCnt;
            } else if (sakanaGetCnt == SAKANA_GET_CNT_MAX) {
                setCatStat(i, CAT_STAT_GET_NIGERU);
                setSakanaStat(SAKANA_STAT_GET, sakanaYakeStat);
                setShStat(SH_STAT_BAD1);
                playSE(SoundMaster::SE_Eat);
            }
            break;
        case CAT_STAT_GET_NIGERU:
            if (!moveTo(cat, catStdXArray[k], catStdYArray[k], CAT_SPEED, CAT_ATARI_REDIUS).arrived) {
                setCatStat(i, CAT_STAT_GET_NIGERU);
                break;
            }
            setCatStat(i, CAT_STAT_NONE);
            gameover();
            playSE(SoundMaster::SE_Boke);
            break;
        case CAT_STAT_MOUSE:
            // The shared target moves from the fish to the mouse and is read again each frame as
            // the mouse runs. The fish's place is not restored, which is fine because the stopped
            // clock sends no more attackers. A mouse already hidden keeps its position, so late
            // cats still arrive.
            catTargetX = int(mouse_mc->x());
            catTargetY = int(mouse_mc->y());
            if (moveTo(cat, catTargetX, catTargetY, CAT_SPEED, CAT_ATARI_REDIUS).arrived)
                setCatStat(i, CAT_STAT_NONE);
            else
                setCatStat(i, CAT_STAT_MOUSE);
            break;
        default: break;
    }
}

PomlaStage21::Move PomlaStage21::moveTo(rt::DisplayObject& mover, double targetX, double targetY, double speed,
                                        double radius) {
    // The offsets are cut to whole pixels, but the step is not. With an offset of 30, 40 the
    // distance is 50, and a speed of 10 moves the clip by 6, 8.
    const int dx = int(targetX - mover.x());
    const int dy = int(targetY - mover.y());
    const double d = std::sqrt(double(dx) * dx + double(dy) * dy);
    // Returning here also avoids a division by zero at the target. The callers' radius equals
    // their speed, so a mover cannot jump back and forth across the point. It is not snapped to
    // the target, but homes are stored apart, so the leftover does not add up over several walks.
    if (d <= radius) return {true, d};
    mover.setX(mover.x() + dx / d * speed);
    mover.setY(mover.y() + dy / d * speed);
    return {false, d};
}

// The result plus one is the frame in the cat's direction clip. An offset of 30, -30 has heading
// -45 and gives 1, up-right; a point on the clip itself gives 0.
int PomlaStage21::get8Direction(const rt::DisplayObject& clip, double x, double y) {
    const int dx = int(x - clip.x());
    const int dy = int(y - clip.y());
    if (dx == 0 && dy == 0) return 0;
    // y grows downward: -90 is straight up.
    const int heading = int(std::atan2(double(dy), double(dx)) * 180 / std::numbers::pi);
    if (heading >= -112 && heading <= -68) return 0;
    if (heading >= -67 && heading <= -23) return 1;
    if (heading >= -22 && heading <= 21) return 2;
    if (heading >= 22 && heading <= 66) return 3;
    if (heading >= 67 && heading <= 111) return 4;
    if (heading >= 112 && heading <= 156) return 5;
    if (heading >= -157 && heading <= -113) return 7;
    // Left is what remains, because it spans the jump from 180 to -180: headings from 157 up and
    // from -158 down.
    return 6;
}

// ---- The stagings

void PomlaStage21::clearEnshutsuStep() {
    // Counts 24 frames after the mouse has got away; the 25th starts the meal, and later frames
    // match neither branch.
    if (clearEnshutsuCnt < CLEAR_ENSHUTSU_CNT_MAX) {
        ++clearEnshutsuCnt;
    } else if (clearEnshutsuCnt == CLEAR_ENSHUTSU_CNT_MAX) {
        // Past the limit, so that the meal starts once; the meal's own clip finishes.
        setShStat(SH_STAT_CLEAR);
        ++clearEnshutsuCnt;
    }
}

bool PomlaStage21::badEnshutsuStep() { return stagingStep(badEnshutsuFlg, badEnshutsuCnt, BAD_ENSHUTSU_CNT_MAX); }

// ---- The grilling clock

void PomlaStage21::timeCntStep() {
    // The count goes up before the schedule is scanned, so the first value scanned is 1 and each
    // value is scanned once.
    if (timeCnt < TIME_CNT_MOUSE) {
        ++timeCnt;
    } else if (timeCnt == TIME_CNT_MOUSE) {
        // Moves the count past 720, so the mouse is brought out once, at 721.
        ++timeCnt;
        setMouseStat(MOUSE_STAT_TOUJOU);
        setSakanaStat(sakanaStat, SAKANA_YAKE_STAT_YAKE);
    } else if (timeCnt < TIME_CNT_KOGE) {
        ++timeCnt;
    } else if (timeCnt == TIME_CNT_KOGE) {
        // Runs one step after the count reaches 1440 and leaves it there, which is what makes
        // _mouse_mc refuse taps from then on.
        burn();
        return;
    }
    if (!isDecided()) scanAttackTiming();
}

void PomlaStage21::burn() {
    // Hidden cats are skipped, because CAT_STAT_NIGERU would make them appear at home. The others
    // walk back while the staging runs.
    for (int i = 0; i < CAT_NUM; ++i)
        if (catStatArray[std::size_t(i)] != CAT_STAT_NONE) setCatStat(i, CAT_STAT_NIGERU);
    setShStat(SH_STAT_BAD2);
    setSakanaStat(sakanaStat, SAKANA_YAKE_STAT_KOGE);
    startStaging(badEnshutsuFlg, badEnshutsuCnt);
    toGameOver(1);
}

// Up to the entry of this frame: a cat still out at its time keeps what it does, and that
// entry is lost.
void PomlaStage21::scanAttackTiming() {
    // At 24 frames a second the lead is 7.2 frames, cut to 7: the entry at 72 is announced at
    // count 65.
    const int seTime = int(timeCnt + Main::DEFALT_FPS * CAT_SE_LEAD_SECONDS);
    for (const AttackTiming& entry : attackTimingArray) {
        const std::size_t cat = std::size_t(entry.catNo);
        // The cat must be home at this moment too. One that returns within the last 7 frames sets
        // out without a meow.
        if (entry.time == seTime && catStatArray[cat] == CAT_STAT_NONE) playCatSE();
        if (entry.time == timeCnt) {
            if (catStatArray[cat] == CAT_STAT_NONE) setCatStat(entry.catNo, CAT_STAT_ATTACK);
            // One entry is served per count, so a second entry with the same time would be
            // ignored. Stopping here loses no meow, as entries lie at least 12 frames apart and
            // the lead is 7.
            break;
        }
    }
}

// Five ids of the one meow, taken in turn, so that up to five meows sound together.
void PomlaStage21::playCatSE() {
    playSE(SoundMaster::SE_Cat + std::to_string(catSENo));
    catSENo = catSENo >= SoundMaster::SE_CAT_NO_MAX ? SoundMaster::SE_CAT_NO_MIN : catSENo + 1;
}

// ---- The mouse

void PomlaStage21::moveMouse() {
    // The distance is the one before the step: a mouse at 460 steps to 445, and the chase starts
    // on the following frame.
    const Move m = moveTo(*mouse_mc, mouseTargetX, mouseTargetY, MOUSE_SPEED, MOUSE_ATARI_REDIUS);
    if (m.arrived) {
        setMouseStat(MOUSE_STAT_NONE);
        call_endMouseNigeru();
        return;
    }
    setMouseStat(MOUSE_STAT_NIGERU);
    if (m.distance <= OIKAKE_START_KYORI) startCatsOikake();
}

void PomlaStage21::call_endMouseNigeru() { startStaging(clearEnshutsuFlg, clearEnshutsuCnt); }

// Every cat, the hidden ones from their homes; they set out on the next frame.
void PomlaStage21::startCatsOikake() {
    // moveMouse calls this on each frame within range. Without the flag, cats that had finished
    // the chase would be sent out again.
    if (catsOikakeFlg) return;
    catsOikakeFlg = true;
    catPauseFlg = false;
    for (int i = 0; i < CAT_NUM; ++i) setCatStat(i, CAT_STAT_MOUSE);
}

// ---- Operations the clips call

void PomlaStage21::call_endShStart() {
    // Starts the clock, and with it makes the cats answer taps.
    timeCntStartFlg = true;
    setShStat(SH_STAT_DEFAULT);
    kemuri_eff->setVisible(true);
}

// The hero has taken the fish off the grill; the states stay as they are.
void PomlaStage21::shGetSakana() {
    sakana_mc->setVisible(false);
    kemuri_eff->setVisible(false);
}

// Ends the chain from the mouse's escape through the counted pause to the meal clip, which makes
// this call.
void PomlaStage21::call_endShClear() { clear(); }

// ---- Setters

void PomlaStage21::setShStat(int s) {
    // The opening and the meal have clips of their own, so all three are hidden first and at most
    // one is shown. An unknown state leaves the hero hidden.
    hideClips({sh_mc, sh_clear_mc, sh_start_mc});
    switch (s) {
        case SH_STAT_START: showPlay(sh_start_mc); break;
        case SH_STAT_DEFAULT: showHold(sh_mc, "FRAME_DEFAULT"); break;
        case SH_STAT_KIZUKI: showHold(sh_mc, "FRAME_KIZUKI"); break;
        case SH_STAT_BAD1: showHold(sh_mc, "FRAME_BAD1"); break;
        case SH_STAT_BAD2: showHold(sh_mc, "FRAME_BAD2"); break;
        case SH_STAT_CLEAR: showPlay(sh_clear_mc); break;
        default: break;
    }
    shStat = s;
}

rt::MovieClip* PomlaStage21::catDirection(int index) const {
    // Looked up on each call, since the clip belongs to the label the cat is showing. The result
    // may be null, and callers check it.
    return dynamic_cast<rt::MovieClip*>(catArray[std::size_t(index)]->getChildByName("_in"));
}

void PomlaStage21::showCatWalking(int index, const char* frameLabel, double x, double y) {
    rt::MovieClip* cat = catArray[std::size_t(index)];
    // The label comes first, because the direction clip is looked up under it.
    showHold(cat, frameLabel);
    if (rt::MovieClip* direction = catDirection(index)) direction->gotoAndStop(get8Direction(*cat, x, y) + 1);
}

void PomlaStage21::setCatStat(int index, int s) {
    if (!validCat(index)) return;
    const std::size_t k = std::size_t(index);
    rt::MovieClip* cat = catArray[k];
    // Hidden first, so CAT_STAT_NONE, which has no case of its own, leaves the cat out of sight.
    cat->setVisible(false);
    switch (s) {
        case CAT_STAT_TOUJOU: cat->setVisible(true); break;
        case CAT_STAT_ATTACK:
        case CAT_STAT_MOUSE: showCatWalking(index, "FRAME_8DIRECT", catTargetX, catTargetY); break;
        case CAT_STAT_NIGERU: showCatWalking(index, "FRAME_8DIRECT", catStdXArray[k], catStdYArray[k]); break;
        case CAT_STAT_GET: {
            cat->setVisible(true);
            rt::MovieClip* direction = catDirection(index);
            if (auto* walk = direction ? dynamic_cast<rt::MovieClip*>(direction->getChildByName("_in")) : nullptr)
                walk->stop();
            break;
        }
        case CAT_STAT_GET_NIGERU: {
            showCatWalking(index, "FRAME_8DIRECT_SAKANA", catStdXArray[k], catStdYArray[k]);
            rt::MovieClip* direction = catDirection(index);
            // The carried fish is raw or grilled, never burnt: a theft stops the clock before
            // burning, and burning sends the attackers home.
            if (auto* fish = direction ? dynamic_cast<rt::MovieClip*>(direction->getChildByName("sakana_mc")) : nullptr)
                fish->gotoAndStop(sakanaYakeStat == SAKANA_YAKE_STAT_YAKE ? "FRAME_YAKE" : "FRAME_DEFAULT");
            break;
        }
        default: break;
    }
    catStatArray[k] = s;
}

void PomlaStage21::setMouseStat(int s) {
    hideClips({mouse_mc});
    if (s == MOUSE_STAT_TOUJOU) showHold(mouse_mc, "FRAME_DEFAULT");
    else if (s == MOUSE_STAT_NIGERU) showHold(mouse_mc, "FRAME_RUN");
    mouseStat = s;
}

void PomlaStage21::setSakanaStat(int s, int yake) {
    hideClips({sakana_mc, kemuri_eff});
    // The range check keeps the index inside YAKE_LABELS. A stolen fish fails the first test, so
    // it and the smoke stay hidden.
    if (s == SAKANA_STAT_DEFAULT && yake >= SAKANA_YAKE_STAT_DEFAULT && yake <= SAKANA_YAKE_STAT_KOGE) {
        showHold(sakana_mc, YAKE_LABELS[yake]);
        showHoldPlayIn(kemuri_eff, YAKE_LABELS[yake]);
    }
    sakanaStat = s;
    sakanaYakeStat = yake;
}

// ---- Taps

void PomlaStage21::_cat_mc(int index) {
    if (!timeCntStartFlg || !validCat(index)) return;
    // Cats that hold or carry the fish, chase the mouse or already walk home ignore the tap.
    if (catStatArray[std::size_t(index)] == CAT_STAT_ATTACK) setCatStat(index, CAT_STAT_NIGERU);
}

// The mouse decides the clear: the clock stops and the cats freeze until it is nearly away.
void PomlaStage21::_mouse_mc() {
    // The state test lets a waiting mouse be tapped once, since the next line changes it.
    if (timeCnt >= TIME_CNT_KOGE || mouseStat != MOUSE_STAT_TOUJOU) return;
    setMouseStat(MOUSE_STAT_NIGERU);
    timeCntStopFlg = true;
    catPauseFlg = true;
    playSE(SoundMaster::SE_Mouse);
    toClear(0);
}
