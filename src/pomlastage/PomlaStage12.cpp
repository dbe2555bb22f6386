/*
 * Runs one puzzle stage as a set of small state machines: the hero, the jellyfish slots, the big
 * shell, the mermaid and her chest. The constructor looks up the clips and sizes the slots, _start
 * wires the taps and sets the opening states, and from then on play_loop moves the jellyfish and
 * tests for stings. Taps and drops change states through the set...Stat methods, which hide their
 * group of clips, show what the new state needs and then store it. Call-backs from the clips carry
 * on the longer sequences, such as dive, swim, catch and clear.
 */
#include "pomlastage/PomlaStage12.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "app/Main.h"
#include "common/MyUtil.h"
#include "display/ClassRegistry.h"
#include "lib/SoundMaster.h"
#include "play/GameScene.h"
#include "play/ItemCtrl.h"

namespace {
const RegisterStage<PomlaStage12> registration(PomlaStage12::CLASS_NAME);

// How far a drifting jellyfish closes the gap to its target each frame, and the gap below
// which it no longer moves.
constexpr double DRIFT_RATE = 0.05;
constexpr double DRIFT_EPSILON = 0.001;
// The suction: the sunfish's mouth lies this far right of its inner clip, a jellyfish closer
// to it than 5 px (squared: 25) is swallowed, the others close a tenth of the gap a frame.
constexpr double MANBOU_MOUTH_X = 50;
constexpr int KYUIN_SWALLOW_DIST2 = 25;
constexpr double KYUIN_RATE = 0.1;
// The wander: a new target up to 50 px away each way; a split moves the halves 30 px apart.
constexpr int WANDER_RANGE = 50;
constexpr double BUNRETSU_OFFSET = 30;

// These labels are used on the beach clip and on the inner clothing clips of the dive and swim
// clips, so all three need both frames.
const char* const WARE_DEFAULT = "FRAME_WARE_DEFAULT";
const char* const WARE_SUIT = "FRAME_WARE_SUIT";
}  // namespace

PomlaStage12::PomlaStage12(Main* main, GameScene* scene) : PomlaStageBase(CLASS_NAME, main, scene, 1, 2) {
    // The strings are the names under which the call-backs are hosted, so they have to match the
    // calls exactly; renaming a method here does not rename the call.
    hostScripts(this, {
        {"call_EndDive", &PomlaStage12::call_EndDive},
        {"call_EndSwim", &PomlaStage12::call_EndSwim},
        {"call_EndShAttack", &PomlaStage12::call_EndShAttack},
        {"call_EndNingyoKyohi", &PomlaStage12::call_EndNingyoKyohi},
        {"startKyuinKurageToManbou", &PomlaStage12::startKyuinKurageToManbou},
        {"endKurageKyuinToManbou", &PomlaStage12::endKurageKyuinToManbou},
        {"call_EndManbou", &PomlaStage12::call_EndManbou},
    });
    const rt::DisplayObjectContainer& self = *this;
    sh_mc = need(self, "sh_mc");
    sakana_fkds = need(self, "sakana_fkds");
    sh_dive_mc = need(self, "sh_dive_mc");
    sh_swim_mc = need(self, "sh_swim_mc");
    shibuki_mc = need(self, "shibuki_mc");
    sakana_mc = need(self, "sakana_mc");
    kai_mc1 = need(self, "kai_mc1");
    kai_mc2 = need(self, "kai_mc2");
    bbq_mc = need(self, "bbq_mc");
    perl_mc1 = need(self, "perl_mc1");
    perl_mc2 = need(self, "perl_mc2");
    perl_mc3 = need(self, "perl_mc3");
    sango_mc = need(self, "sango_mc");
    bigkai_mc = need(self, "bigkai_mc");
    bigkai_opened_mc = need(self, "bigkai_opened_mc");
    awa_mc = need(self, "awa_mc");
    ningyo_mc = need(self, "ningyo_mc");
    takarabako_mc = need(self, "takarabako_mc");
    takarabako_open_mc = need(self, "takarabako_open_mc");
    manbou_mc = need(self, "manbou_mc");
    kurage_area = need(self, "kurage_area");
    need(self, "display_area");
    // The looks the setters reach into: the swimmer's clothing and pose, the mermaid's figure
    // and her bubbles, the sunfish's body.
    need(*need(*sh_swim_mc, "_in"), "_in");
    need(*sh_dive_mc, "_in");
    need(*need(*ningyo_mc, "_in"), "_in");
    need(*ningyo_mc, "sango_fkds");
    need(*ningyo_mc, "perl_fkds");
    need(*manbou_mc, "_in");
    for (const char* item : {"SHELL", "PERL", "NECKLESS", "SANGO", "WETSUIT"}) needItem(item);

    // Lost when stung; won in the wetsuit with jellyfish left (card 1) or with none left (card 0).
    setDecisionCards({{3}}, {{1}, {0}});

    // The slots are counted once, here; _start and the frame step rely on the vectors having their
    // final size.
    collectKurage();
    // Measured in the stage's own coordinates, the same ones the jellyfish use as its direct
    // children, so holdInArea can compare them without converting.
    kurageAreaRect = kurage_area->getBounds(this);
}

// Fills the slot vectors. They run in parallel: index i means the same jellyfish in each of them,
// so they must be resized together. The clip pointers are plain references to the stage's
// children.
void PomlaStage12::collectKurage() {
    for (const auto& child : children()) {
        rt::MovieClip* clip = child->asMovieClip();
        if (clip && rt::ClassRegistry::instance().isInstance(*clip, KURAGE_CLASS_NAME)) kurage_mc_vector.push_back(clip);
    }
    KURAGE_NUM_MAX = int(kurage_mc_vector.size());
    if (KURAGE_NUM_MAX < KURAGE_NUM_MIN)
        refuse(*this, "needs at least " + std::to_string(KURAGE_NUM_MIN) + " jellyfish (clips of class " +
                          KURAGE_CLASS_NAME + ") on the stage; it has " + std::to_string(KURAGE_NUM_MAX));
    // All slots begin as NONE with a zero counter; _start then puts the first KURAGE_START_NUM
    // into the sea.
    const std::size_t n = kurage_mc_vector.size();
    kurageStatVector.assign(n, KURAGE_STAT_NONE);
    kurageCntVector.assign(n, 0);
    kurageMoveTimingVector.clear();
    // Each slot gets its own wander period, drawn in tenths of a second and turned into frames: a
    // draw of 35 gives 3.5 times the frame rate, cut to an int. Different periods keep the
    // jellyfish from turning together.
    for (std::size_t i = 0; i < n; ++i)
        kurageMoveTimingVector.push_back(int(MyUtil::xGetRandom(30, 50) / 10.0 * Main::DEFALT_FPS));
    kurageRandomTargetXVector.assign(n, 0);
    kurageRandomTargetYVector.assign(n, 0);
}

// ---- Start and the frame step

void PomlaStage12::_start() {
    scene->setItemCtrl();
    // The two shells share one handler, as the three pearls do; the flag goes in by reference, so
    // the pick-up is remembered in the member that belongs to that clip.
    addTap(*kai_mc1, [this](rt::MouseEvent&) { _kai_mc(kai_mc1, kai1GetFlg); });
    addTap(*kai_mc2, [this](rt::MouseEvent&) { _kai_mc(kai_mc2, kai2GetFlg); });
    addTap(*perl_mc1, [this](rt::MouseEvent&) { _perl_mc(perl_mc1, perl1GetFlg); });
    addTap(*perl_mc2, [this](rt::MouseEvent&) { _perl_mc(perl_mc2, perl2GetFlg); });
    addTap(*perl_mc3, [this](rt::MouseEvent&) { _perl_mc(perl_mc3, perl3GetFlg); });
    addTap(*sango_mc, [this](rt::MouseEvent& e) { _sango_mc(e); });
    addTap(*bigkai_mc, [this](rt::MouseEvent& e) { _bigkai_mc(e); });
    addTap(*takarabako_mc, [this](rt::MouseEvent& e) { _takarabako_mc(e); });
    addTap(*takarabako_open_mc, [this](rt::MouseEvent& e) { _takarabako_open_mc(e); });
    addTap(*sh_mc, [this](rt::MouseEvent& e) { _sh_mc(e); });
    addGroupTap(kurage_mc_vector, 0, [this](int slot, rt::MouseEvent&) { _kurage_mc(slot); });

    setShStat(SH_STAT_DEFAULT);
    // The shell's state has to be set before the chest's, because TAKARABAKO_STAT_HIDE reads
    // bigkaiStat to decide whether the chest is seen beside the mermaid.
    setBigkaiStat(BIGKAI_STAT_CLOSED);
    setNingyoStat(NINGYO_STAT_NONE);
    setTakarabakoStat(TAKARABAKO_STAT_HIDE);
    showHold(perl_mc1, "FRAME_OPENED");
    // These two are the empty places on the barbecue: useItem takes a hidden pearl clip to mean a
    // free place.
    hideClips({perl_mc2, perl_mc3});
    // Only the visibility needs setting, as collectKurage has already left the states at NONE.
    for (rt::MovieClip* kurage : kurage_mc_vector) kurage->setVisible(false);
    for (int slot = 0; slot < KURAGE_START_NUM; ++slot) setKurageStat(slot, KURAGE_STAT_DEFAULT);
}

// The suction replaces the normal movement rather than adding to it. The sting test comes last, so
// it measures from where the jellyfish stand after this frame's move.
void PomlaStage12::play_loop(rt::Event&) {
    if (isEnded()) return;
    const rt::Point swimmer = swimmerPoint();
    if (manbouKyuinFlg) {
        kyuinStep();
    } else {
        moveKurageStep(swimmer);
    }
    if (shStat == SH_STAT_SWIM) swimmerStep(swimmer);
}

// A missing clothing clip counts as offset 0. The sum is what gets cut, not its parts: 100.6 +
// 20.7 gives 121, not 120.
rt::Point PomlaStage12::swimmerPoint() const {
    const rt::MovieClip* ware = in(sh_swim_mc);
    const double wareX = ware ? ware->x() : 0;
    const double wareY = ware ? ware->y() : 0;
    return {double(int(sh_swim_mc->x() + wareX)), double(int(sh_swim_mc->y() + wareY))};
}

// While the sunfish sucks, every jellyfish in the sea closes on its mouth and is gone there.
void PomlaStage12::kyuinStep() {
    const rt::MovieClip* body = in(manbou_mc);
    const double mouthX = manbou_mc->x() + (body ? body->x() : 0) + MANBOU_MOUTH_X;
    const double mouthY = manbou_mc->y() + (body ? body->y() : 0);
    for (int slot = 0; slot < KURAGE_NUM_MAX; ++slot) {
        if (kurageStat(slot) == KURAGE_STAT_NONE) continue;
        rt::MovieClip* kurage = kurage_mc_vector[std::size_t(slot)];
        const double dx = mouthX - kurage->x();
        const double dy = mouthY - kurage->y();
        // The gap shrinks by a tenth each frame and so would never quite reach zero; the swallow
        // distance ends it. From 50 px away it takes about 22 steps to come within 5 px.
        if (int(dx * dx + dy * dy) < KYUIN_SWALLOW_DIST2) {
            setKurageStat(slot, KURAGE_STAT_NONE);
        } else {
            // Both gaps were taken before either coordinate moved, so the path is a straight line
            // to the mouth: a gap of 30 and 40 moves it 3 and 4. holdInArea is not applied here,
            // so the mouth may lie outside the jellyfish area.
            kurage->setX(kurage->x() + dx * KYUIN_RATE);
            kurage->setY(kurage->y() + dy * KYUIN_RATE);
        }
    }
}

// Advances each slot by the rule of its state, then clamps it to the area. Free and attacking
// slots have no movement of their own.
void PomlaStage12::moveKurageStep(const rt::Point& swimmer) {
    for (int slot = 0; slot < KURAGE_NUM_MAX; ++slot) {
        const std::size_t i = std::size_t(slot);
        rt::MovieClip* kurage = kurage_mc_vector[i];
        switch (kurageStatVector[i]) {
            case KURAGE_STAT_DEFAULT:
                // With a period of 90 a new target is drawn at counts 0, 90, 180 and so on, so a
                // counter at 0 draws one at once. The test for a positive period also guards the
                // modulo against division by zero.
                if (kurageMoveTimingVector[i] > 0 && kurageCntVector[i] % kurageMoveTimingVector[i] == 0) {
                    kurageRandomTargetXVector[i] = kurage->x() + MyUtil::xGetRandom(-WANDER_RANGE, WANDER_RANGE);
                    kurageRandomTargetYVector[i] = kurage->y() + MyUtil::xGetRandom(-WANDER_RANGE, WANDER_RANGE);
                }
                driftToTarget(slot);
                ++kurageCntVector[i];
                break;
            case KURAGE_STAT_HOMING:
                // A homing jellyfish waits where it is until the swimmer is in the water, and
                // stays put if he wears the wetsuit.
                if (shStat == SH_STAT_SWIM && !shWetsuitFlg) homeOn(slot, swimmer);
                break;
            case KURAGE_STAT_BUNRETSU:
                // The halves of a split drift for as many frames as DEFALT_FPS, one second at that
                // rate, before they wander again.
                if (kurageCntVector[i] < Main::DEFALT_FPS) {
                    driftToTarget(slot);
                    ++kurageCntVector[i];
                } else {
                    // Zeroing the counter makes the wandering state pick a fresh target on its
                    // very next frame.
                    kurageCntVector[i] = 0;
                    setKurageStat(slot, KURAGE_STAT_DEFAULT);
                }
                break;
            default: break;
        }
        holdInArea(slot);
    }
}

// Eases toward the target, each axis on its own: a gap of 50 px closes by 2.5, then by 2.375, and
// so on. Below DRIFT_EPSILON the axis rests, which ends the endless tiny steps.
void PomlaStage12::driftToTarget(int slot) {
    rt::MovieClip* kurage = kurage_mc_vector[std::size_t(slot)];
    const double gapY = kurageRandomTargetYVector[std::size_t(slot)] - kurage->y();
    if (std::abs(gapY) > DRIFT_EPSILON) kurage->setY(kurage->y() + gapY * DRIFT_RATE);
    const double gapX = kurageRandomTargetXVector[std::size_t(slot)] - kurage->x();
    if (std::abs(gapX) > DRIFT_EPSILON) kurage->setX(kurage->x() + gapX * DRIFT_RATE);
}

// Moves at constant speed, unlike the easing drift: the gap is scaled to length 1 and multiplied
// by the speed. For a gap of 30 and 40 the distance is 50 and the step 3.6 and 4.8, which is 6 px
// long.
void PomlaStage12::homeOn(int slot, const rt::Point& swimmer) {
    rt::MovieClip* kurage = kurage_mc_vector[std::size_t(slot)];
    const double dx = swimmer.x - kurage->x();
    const double dy = swimmer.y - kurage->y();
    const double dist = std::sqrt(dx * dx + dy * dy);
    // A jellyfish exactly on the swimmer has no direction, and the division below would be by
    // zero.
    if (dist == 0) return;
    kurage->setX(kurage->x() + dx / dist * KURAGE_HOMING_SPEED);
    kurage->setY(kurage->y() + dy / dist * KURAGE_HOMING_SPEED);
}

// Clamps the clip's own x and y, not its drawn outline, so part of the picture may reach past the
// edge. The drift target is left alone; a wanderer whose target lies outside rests at the edge
// until it draws a new one.
void PomlaStage12::holdInArea(int slot) {
    rt::MovieClip* kurage = kurage_mc_vector[std::size_t(slot)];
    if (kurage->y() < kurageAreaRect.top()) kurage->setY(kurageAreaRect.top());
    if (kurage->y() > kurageAreaRect.bottom()) kurage->setY(kurageAreaRect.bottom());
    if (kurage->x() < kurageAreaRect.left()) kurage->setX(kurageAreaRect.left());
    if (kurage->x() > kurageAreaRect.right()) kurage->setX(kurageAreaRect.right());
}

// The sting, and the one jellyfish nearest to the swimmer that starts homing in on him.
void PomlaStage12::swimmerStep(const rt::Point& swimmer) {
    bool stung = false;
    int nearest = 0;
    // Distances are compared squared, which spares the square root; the limit is squared to match,
    // 640 * 640 = 409600.
    int nearestDist = NEAREST_RANGE * NEAREST_RANGE;
    for (int slot = 0; slot < KURAGE_NUM_MAX; ++slot) {
        if (kurageStat(slot) == KURAGE_STAT_NONE) continue;
        const rt::MovieClip* kurage = kurage_mc_vector[std::size_t(slot)];
        const double dx = kurage->x() - swimmer.x;
        const double dy = kurage->y() - swimmer.y;
        const int d = int(dx * dx + dy * dy);
        // The radius itself does not sting: a gap of 24 and 32 gives 576 + 1024 = 1600, which is
        // not below 40 * 40.
        if (!shWetsuitFlg && d < SH_ATARI_RADIUS * SH_ATARI_RADIUS) {
            // The hero's state and the game over are set off by the first hit only; other
            // jellyfish within reach in the same frame just show their attack.
            if (!stung) {
                stung = true;
                setShStat(SH_STAT_BAD);
                setKurageStat(slot, KURAGE_STAT_ATTACK);
                gameover();
            } else {
                setKurageStat(slot, KURAGE_STAT_ATTACK);
            }
        }
        // The strict comparison leaves a tie with the lower slot. As this runs on each swimming
        // frame and homing is not taken back here, another jellyfish can join the chase once it
        // becomes the nearest.
        if (d < nearestDist) {
            nearestDist = d;
            nearest = slot;
        }
    }
    // With no jellyfish at all there is no slot 0 to start homing.
    if (kurageStat(nearest) == KURAGE_STAT_DEFAULT) setKurageStat(nearest, KURAGE_STAT_HOMING);
}

// ---- Jellyfish

int PomlaStage12::kurageStat(int slot) const { return isSlot(slot) ? kurageStatVector[std::size_t(slot)] : KURAGE_STAT_NONE; }

bool PomlaStage12::isActiveAnyKurage() const {
    for (int s : kurageStatVector)
        if (s != KURAGE_STAT_NONE) return true;
    return false;
}

// Gives the lowest free slot, or -1 when the sea is full. That -1 both refuses a further split and
// tells _kurage_mc that the sunfish is due.
int PomlaStage12::freeKurageSlot() const {
    for (int slot = 0; slot < KURAGE_NUM_MAX; ++slot)
        if (kurageStatVector[std::size_t(slot)] == KURAGE_STAT_NONE) return slot;
    return -1;
}

// Hides the clip first and lets the chosen state show it again, so NONE, which has no case of its
// own, leaves it hidden. A slot out of range is ignored.
void PomlaStage12::setKurageStat(int slot, int s) {
    if (!isSlot(slot)) return;
    const std::size_t i = std::size_t(slot);
    rt::MovieClip* kurage = kurage_mc_vector[i];
    kurage->setVisible(false);
    // Each wanderer's pulse starts at a frame of its own, so that they do not pulse in step.
    auto pulseFromRandomFrame = [kurage] {
        if (rt::MovieClip* pulse = in(kurage)) pulse->gotoAndPlay(MyUtil::xGetRandom(2, pulse->totalFrames()));
    };
    switch (s) {
        case KURAGE_STAT_DEFAULT:
            showHold(kurage, "FRAME_SWIM");
            pulseFromRandomFrame();
            // Aiming at its own place keeps the jellyfish still until a new target is drawn,
            // instead of pulling it toward one left from an earlier state.
            kurageRandomTargetXVector[i] = kurage->x();
            kurageRandomTargetYVector[i] = kurage->y();
            break;
        case KURAGE_STAT_HOMING:
            showHold(kurage, "FRAME_SWIM");
            pulseFromRandomFrame();
            break;
        case KURAGE_STAT_ATTACK: showHold(kurage, "FRAME_ATTACK"); break;
        case KURAGE_STAT_BUNRETSU:
            showHoldPlayIn(kurage, "FRAME_BUNRETSU");
            // The counter times the split from here. The targets are not touched, so callers set
            // the sideways one themselves after this call.
            kurageCntVector[i] = 0;
            break;
        default: break;
    }
    kurageStatVector[i] = s;
}

void PomlaStage12::_kurage_mc(int slot) {
    if (manbouFlg || !isSlot(slot)) return;
    // With no free slot there is nowhere for the second half, so the tap does nothing.
    if (freeKurageSlot() < 0) return;
    rt::MovieClip* kurage = kurage_mc_vector[std::size_t(slot)];
    if (rt::MovieClip* inner = in(kurage)) inner->gotoAndPlay(2);
    setKurageStat(slot, KURAGE_STAT_BUNRETSU);
    // The halves aim 30 px to either side of the tapped place: split at x = 200, they head for 170
    // and 230. Only x is set; the tapped jellyfish keeps the height it was already drifting to.
    kurageRandomTargetXVector[std::size_t(slot)] = kurage->x() - BUNRETSU_OFFSET;
    bunretsuKurage(slot);
    // Asked again after the split, since that may just have used up the last slot.
    if (freeKurageSlot() < 0) startManbou();
}

// The other half of a split comes out of the first free slot, at the tapped one's place, and
// drifts to the right of it, toward the height its own clip last had.
void PomlaStage12::bunretsuKurage(int slot) {
    const int j = freeKurageSlot();
    if (!isSlot(slot) || j < 0) return;
    const rt::MovieClip* from = kurage_mc_vector[std::size_t(slot)];
    rt::MovieClip* half = kurage_mc_vector[std::size_t(j)];
    // Entering DEFAULT before the move sets both targets from the clip's old place; the split
    // state that follows leaves them, and only x is then replaced.
    setKurageStat(j, KURAGE_STAT_DEFAULT);
    half->setX(from->x());
    half->setY(from->y());
    setKurageStat(j, KURAGE_STAT_BUNRETSU);
    kurageRandomTargetXVector[std::size_t(j)] = half->x() + BUNRETSU_OFFSET;
    playSE(SoundMaster::SE_Puyon);
}

void PomlaStage12::startManbou() {
    // The sunfish comes only while the hero stands on the beach. A split that fills the sea after
    // he has dived does not call it, so the sea is not emptied under a dive already decided.
    if (shStat != SH_STAT_DEFAULT) return;
    // Until call_EndManbou clears this flag, taps on the hero and on the jellyfish are ignored.
    manbouFlg = true;
    manbou_mc->gotoAndPlay(2);
}

void PomlaStage12::delAllKurage() {
    for (int slot = 0; slot < KURAGE_NUM_MAX; ++slot) setKurageStat(slot, KURAGE_STAT_NONE);
}

void PomlaStage12::startKyuinKurageToManbou() {
    manbouKyuinFlg = true;
    playSE(SoundMaster::SE_Kyuin);
}

void PomlaStage12::endKurageKyuinToManbou() {
    manbouKyuinFlg = false;
    // Takes out any jellyfish that had not reached the mouth when the suction stopped, so the sea
    // is surely empty afterwards.
    delAllKurage();
}

void PomlaStage12::call_EndManbou() { manbouFlg = false; }

// ---- Drops

bool PomlaStage12::useItem(int itemNo, int x, int y) {
    auto p = dropPrologue(x, y);
    if (!p) return false;
    // The parameter hides the method of the same name, hence the explicit this.
    if (itemNo == this->itemNo("SHELL")) {
        if (kaiHaveNum <= 0) return false;
        if (hits(*bbq_mc, *p)) {
            // A pearl clip stays visible after its pearl is taken, so each barbecue place serves
            // once. Two shells and the pearl that lies open from the start make up the three.
            rt::MovieClip* perl = !perl_mc2->visible() ? perl_mc2 : !perl_mc3->visible() ? perl_mc3 : nullptr;
            if (!perl) return false;
            showHoldPlayIn(perl, "FRAME_CLOSED");
            --kaiHaveNum;
            return true;
        }
    }
    // Taken while she is not shown, a gift would let her hand the chest over before the big
    // shell opens, and the opening would then hide the chest with the wetsuit still in it.
    const bool ningyoShown = ningyoStat != NINGYO_STAT_NONE;
    if (itemNo == this->itemNo("SANGO") && hits(*ningyo_mc, *p) && ningyoShown) {
        // The flag goes first because setNingyoStat reads it to show the gift on her and to stop
        // the matching bubble.
        ningyoSangoFlg = true;
        setNingyoStat(NINGYO_STAT_DEFAULT);
        checkOpenTakarabako();
        return true;
    }
    if (itemNo == this->itemNo("NECKLESS") && hits(*ningyo_mc, *p) && ningyoShown) {
        ningyoNecklessFlg = true;
        setNingyoStat(NINGYO_STAT_DEFAULT);
        checkOpenTakarabako();
        return true;
    }
    if (itemNo == this->itemNo("WETSUIT") && hits(*sh_mc, *p)) {
        if (shStat != SH_STAT_DEFAULT || shWetsuitFlg) return false;
        shWetsuitFlg = true;
        // Entering the same state again redraws him, now with the wetsuit's label from wareLabel.
        setShStat(SH_STAT_DEFAULT);
        return true;
    }
    return false;
}

// ---- Shells, pearls and the necklace

void PomlaStage12::_kai_mc(rt::MovieClip* kai, bool& getFlg) {
    // Counts the shells in hand; grilling one in useItem takes it off again.
    if (pickUp("SHELL", getFlg, kai)) ++kaiHaveNum;
}

void PomlaStage12::_perl_mc(rt::MovieClip* perl, bool& getFlg) {
    // A shell still closed on the barbecue gives nothing; its clip must have reached the opened
    // frame.
    if (getFlg || perl->currentLabel() != "FRAME_OPENED") return;
    if (!pickUp("PERL", getFlg, nullptr)) return;
    ++perlHaveNum;
    perl->gotoAndStop("FRAME_KARA");
    // This counter is not lowered when the pearls are used up, so it equals KAI_NUM just once and
    // one necklace is made.
    if (perlHaveNum == KAI_NUM) makeNecklace();
}

// The three pearls leave the panel for the necklace, so the panel has room for it.
void PomlaStage12::makeNecklace() {
    const int perl = itemNo("PERL");
    if (scene->itemCtrl)
        for (int i = 0; i < KAI_NUM; ++i) scene->itemCtrl->_del(std::uint32_t(perl));
    scene->registGetItem(itemNo("NECKLESS"));
}

void PomlaStage12::_sango_mc(rt::MouseEvent&) { pickUp("SANGO", sangoGetFlg, sango_mc); }

// ---- The big shell, the mermaid and her chest

void PomlaStage12::setBigkaiStat(int s) {
    hideClips({bigkai_mc, bigkai_opened_mc});
    if (s == BIGKAI_STAT_OPENED) {
        bigkai_opened_mc->setVisible(true);
    } else {
        bigkai_mc->setVisible(true);
    }
    bigkaiStat = s;
}

void PomlaStage12::_bigkai_mc(rt::MouseEvent&) {
    // Opening happens once; a later tap would otherwise put the mermaid back into her default
    // state.
    if (bigkaiStat != BIGKAI_STAT_CLOSED) return;
    // Must come before setTakarabakoStat, which shows the chest only if the shell already counts
    // as open.
    setBigkaiStat(BIGKAI_STAT_OPENED);
    awa_mc->gotoAndPlay(2);
    setTakarabakoStat(TAKARABAKO_STAT_HIDE);
    setNingyoStat(NINGYO_STAT_DEFAULT);
    playSE(SoundMaster::SE_Fushigi);
    playSE(SoundMaster::SE_Open3);
}

// Also hides both chest clips, so a caller that wants a particular chest state has to call
// setTakarabakoStat after this, as checkOpenTakarabako does.
void PomlaStage12::setNingyoStat(int s) {
    hideClips({ningyo_mc, takarabako_mc, takarabako_open_mc});
    rt::MovieClip* figure = in(ningyo_mc);
    auto bubble = [this](const char* name, bool received) {
        auto* clip = need(*ningyo_mc, name);
        if (received) {
            clip->gotoAndStop(1);
            clip->setVisible(false);
        } else {
            clip->gotoAndPlay(2);
        }
    };
    auto wornGifts = [this, figure] {
        // Looked up after the figure has gone to its frame, so the gifts are set on the body shown
        // there. A pose without a body or without a gift clip is passed over.
        rt::MovieClip* body = in(figure);
        if (!body) return;
        if (auto* gift = body->getChildByName("sango_mc")) gift->setVisible(ningyoSangoFlg);
        if (auto* gift = body->getChildByName("neckless_mc")) gift->setVisible(ningyoNecklessFlg);
    };
    switch (s) {
        case NINGYO_STAT_DEFAULT:
            ningyo_mc->setVisible(true);
            if (figure) figure->gotoAndStop("FRAME_DEFAULT");
            takarabako_mc->setVisible(true);
            bubble("sango_fkds", ningyoSangoFlg);
            bubble("perl_fkds", ningyoNecklessFlg);
            wornGifts();
            break;
        case NINGYO_STAT_KYOHI:
            ningyo_mc->setVisible(true);
            if (figure) figure->gotoAndStop("FRAME_KYOHI");
            if (rt::MovieClip* refusal = in(figure)) refusal->gotoAndPlay(2);
            takarabako_mc->setVisible(true);
            // Passing true switches the bubble off whether or not the gift was given, so neither
            // shows during the refusal.
            bubble("sango_fkds", true);
            bubble("perl_fkds", true);
            wornGifts();
            break;
        case NINGYO_STAT_TAKARABAKO:
            ningyo_mc->setVisible(true);
            if (figure) figure->gotoAndStop("FRAME_TAKARABAKO");
            takarabako_open_mc->setVisible(true);
            break;
        default: break;
    }
    ningyoStat = s;
}

void PomlaStage12::_takarabako_mc(rt::MouseEvent&) {
    // Her clip's own timeline is started by the first tap alone; the refusal pose below is shown
    // on each tap.
    if (!takarabakoHideFlg) {
        ningyo_mc->gotoAndPlay(2);
        takarabakoHideFlg = true;
    }
    setNingyoStat(NINGYO_STAT_KYOHI);
}

void PomlaStage12::call_EndNingyoKyohi() { setNingyoStat(NINGYO_STAT_DEFAULT); }

void PomlaStage12::checkOpenTakarabako() {
    // The gifts may come in either order: each drop ends here, and only the second gets past this
    // line.
    if (!ningyoSangoFlg || !ningyoNecklessFlg) return;
    setNingyoStat(NINGYO_STAT_TAKARABAKO);
    setTakarabakoStat(TAKARABAKO_STAT_CLOSED);
    if (scene) scene->addStageCollectionNo(2);
}

void PomlaStage12::setTakarabakoStat(int s) {
    hideClips({takarabako_mc, takarabako_open_mc});
    switch (s) {
        case TAKARABAKO_STAT_HIDE:
            // In this state the chest is still the mermaid's, so it is seen only once the shell
            // around her is open.
            if (bigkaiStat == BIGKAI_STAT_OPENED) takarabako_mc->setVisible(true);
            break;
        case TAKARABAKO_STAT_CLOSED: showHold(takarabako_open_mc, "FRAME_CLOSED"); break;
        case TAKARABAKO_STAT_OPENED: showHold(takarabako_open_mc, wetSuitGetFlg ? "FRAME_KARA" : "FRAME_OPENED"); break;
        default: break;
    }
    takarabakoStat = s;
}

void PomlaStage12::_takarabako_open_mc(rt::MouseEvent&) {
    if (takarabakoStat == TAKARABAKO_STAT_CLOSED) {
        setTakarabakoStat(TAKARABAKO_STAT_OPENED);
        playSE(SoundMaster::SE_Open2);
    } else if (takarabakoStat == TAKARABAKO_STAT_OPENED) {
        // The first tap opens the chest and the next one takes the suit. Setting the state again
        // afterwards picks the frame anew, which is the empty one once wetSuitGetFlg is set.
        if (!wetSuitGetFlg) pickUp("WETSUIT", wetSuitGetFlg, nullptr);
        setTakarabakoStat(TAKARABAKO_STAT_OPENED);
    }
}

// ---- The hero

const char* PomlaStage12::wareLabel() const { return shWetsuitFlg ? WARE_SUIT : WARE_DEFAULT; }

// Accepts null and gives null for a missing child or one that is not a movie clip, so calls can be
// nested and tested once at the end.
rt::MovieClip* PomlaStage12::in(const rt::MovieClip* clip) {
    return clip ? dynamic_cast<rt::MovieClip*>(clip->getChildByName("_in")) : nullptr;
}

rt::MovieClip* PomlaStage12::swimPose() const { return in(in(sh_swim_mc)); }

void PomlaStage12::holdSwimLook(const char* poseLabel) {
    // The clothing has to change first: the pose clip is a child of it and is looked up afresh on
    // the frame just shown.
    if (rt::MovieClip* ware = in(sh_swim_mc)) ware->gotoAndStop(wareLabel());
    if (rt::MovieClip* pose = swimPose()) pose->gotoAndStop(poseLabel);
}

void PomlaStage12::setShStat(int s) {
    hideClips({sh_mc, sh_dive_mc, sh_swim_mc, sakana_fkds});
    switch (s) {
        case SH_STAT_DEFAULT:
            showHold(sh_mc, wareLabel());
            sakana_fkds->gotoAndPlay(2);
            break;
        case SH_STAT_DIVE:
            showPlay(sh_dive_mc);
            if (rt::MovieClip* ware = in(sh_dive_mc)) ware->gotoAndStop(wareLabel());
            break;
        case SH_STAT_SWIM:
            showPlay(sh_swim_mc);
            holdSwimLook("FRAME_DEFAULT");
            break;
        case SH_STAT_BAD:
            sh_swim_mc->setVisible(true);
            // Freezes the swim where it is, so he is stung at the point he had reached.
            sh_swim_mc->stop();
            holdSwimLook("FRAME_BAD");
            playSE(SoundMaster::SE_Biri);
            break;
        case SH_STAT_ATTACK:
            sh_swim_mc->setVisible(true);
            holdSwimLook("FRAME_ATTACK");
            if (rt::MovieClip* pose = swimPose())
                if (rt::MovieClip* catchClip = in(pose)) catchClip->gotoAndPlay(2);
            break;
        case SH_STAT_CLEAR:
            sh_swim_mc->setVisible(true);
            holdSwimLook("FRAME_CLEAR");
            // The last child index is drawn on top, which puts the winning hero in front of
            // everything else on the stage.
            setChildIndex(sh_swim_mc, numChildren() - 1);
            break;
        default: break;
    }
    shStat = s;
}

void PomlaStage12::_sh_mc(rt::MouseEvent&) {
    if (shStat != SH_STAT_DEFAULT || manbouFlg) return;
    setShStat(SH_STAT_DIVE);
    if (scene) scene->lockStageMove();
    // The outcome is chosen now, from the sea and the clothing at the moment of the dive; the
    // call-backs below then play it out.
    if (!isActiveAnyKurage()) toClear(1);
    if (shWetsuitFlg) {
        toClear(0);
    } else if (isActiveAnyKurage()) {
        toGameOver(0);
    }
}

void PomlaStage12::call_EndDive() {
    setShStat(SH_STAT_SWIM);
    shibuki_mc->gotoAndPlay(2);
    playSE(SoundMaster::SE_Water5);
}

void PomlaStage12::call_EndSwim() {
    // In his own clothes with jellyfish left he goes on swimming, and swimmerStep ends the dive
    // with the sting.
    if (shWetsuitFlg || !isActiveAnyKurage()) setShStat(SH_STAT_ATTACK);
}

void PomlaStage12::call_EndShAttack() {
    setShStat(SH_STAT_CLEAR);
    sakana_mc->setVisible(false);
    clear();
}
