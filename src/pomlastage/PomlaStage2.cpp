/*
 * Runs the stage as four characters with one numeric state each; a character's setter hides his
 * clips and shows the one that belongs to the new state. Drops enter through useItem and taps
 * through the handlers bound in _start, and both act by calling those setters. A scoop that is
 * accepted registers its ending at once, while the picture goes on through the call-backs that the
 * clips' frame scripts make. The clear alone ends by a count, which startClearMovie starts and
 * play_loop steps. The constructor has to resolve the clips before _start or a setter uses them.
 */
#include "pomlastage/PomlaStage2.h"

#include <algorithm>
#include <stdexcept>

#include "play/GameScene.h"

namespace {
// Nothing reads this object: it exists for the effect of its constructor, so it is not dead code.
const RegisterStage<PomlaStage2> registration(PomlaStage2::CLASS_NAME);


// The coming and going clips are drawn as mirrors of each other: one interrupted at frame f
// hands over to the other at its frame (length - f).
int mirroredFrame(const rt::MovieClip& interrupted) {
    // Example: a clip of 30 frames cut at frame 10 gives 20. One that has reached frame 30 gives
    // 0, which the floor raises to 2, so the other clip then plays practically from its start.
    return std::max(2, interrupted.totalFrames() - interrupted.currentFrame());
}
}  // namespace

// The 3 and the 1 agree with the three game-over lists and the one clear list given to
// setDecisionCards below, and with the indexes that usePoi passes to toGameOver and toClear. A new
// ending has to change all of these together.
PomlaStage2::PomlaStage2(Main* main, GameScene* scene) : PomlaStageBase(CLASS_NAME, main, scene, 3, 1) {
    // What its clips' frame scripts call (assets/library/stage2.json); bound first, so that a
    // clip set going below already finds its host.
    hostScripts(this, {
        {"call_OtoutoToujouEnd", &PomlaStage2::call_OtoutoToujouEnd},
        {"startHigai", &PomlaStage2::startHigai},
        {"startOdoroki", &PomlaStage2::startOdoroki},
        {"startClearMovie", &PomlaStage2::startClearMovie},
        {"startLaughToSh", &PomlaStage2::startLaughToSh},
        {"startLaughToYuto", &PomlaStage2::startLaughToYuto},
        {"gameover", &PomlaStage2::gameover},
    });
    // The setters and handlers use these pointers without a null test, so every lookup belongs
    // here, ahead of any state change.
    sh_mc = need(*this, "sh_mc");
    sh_action_mc = need(*this, "sh_action_mc");
    sh_idou_mc = need(*this, "sh_idou_mc");
    yuto_mc = need(*this, "yuto_mc");
    yuto_action_mc = need(*this, "yuto_action_mc");
    akira_mc = need(*this, "akira_mc");
    akira_action_mc = need(*this, "akira_action_mc");
    otouto_toujou_mc = need(*this, "otouto_toujou_mc");
    otouto_taiki_mc = need(*this, "otouto_taiki_mc");
    otouto_taijou_mc = need(*this, "otouto_taijou_mc");
    otouto_action_mc = need(*this, "otouto_action_mc");
    poi_mc = need(*this, "poi_mc");
    wataame_mc = need(*this, "wataame_mc");
    bigKingyo_mc = need(*this, "bigKingyo_mc");
    kingyo_yuto_mc = need(*this, "kingyo_yuto_mc");
    kingyo_yuto_mc2 = need(*this, "kingyo_yuto_mc2");
    kingyo_akira_mc = need(*this, "kingyo_akira_mc");
    // The hero's try: card 1; Yuto's: card 0; Akira's: card 2; the brother's catch: card 3.
    setDecisionCards({{1}, {0}, {2}}, {{3}});
}

// Until the setters below have run, the boys' states are 0, which is none of the listed values,
// and so each drop branch would refuse. The brother starts as NONE, which hides all four of his
// clips.
void PomlaStage2::_start() {
    scene->setItemCtrl();
    addTap(*poi_mc, [this](rt::MouseEvent& e) { _poi_mc(e); });
    addTap(*wataame_mc, [this](rt::MouseEvent& e) { _wataame_mc(e); });
    addTap(*sh_mc, [this](rt::MouseEvent& e) { _sh_mc(e); });
    addTap(*yuto_mc, [this](rt::MouseEvent& e) { _yuto_mc(e); });
    addTap(*akira_mc, [this](rt::MouseEvent& e) { _akira_mc(e); });
    setShStat(SH_STAT_DEFAULT);
    setYutoStat(YUTO_STAT_DEFAULT);
    setAkiraStat(AKIRA_STAT_DEFAULT);
    setOtoutoStat(OTOUTO_STAT_NONE);
    kingyo_yuto_mc2->setVisible(false);
}

void PomlaStage2::play_loop(rt::Event&) {
    if (isEnded()) return;
    // The timeline is put on frameCnt at every stage frame, so the scene picture changes by
    // raising frameCnt and not by letting the timeline play.
    gotoAndStop(frameCnt);
    if (clearEnshutsuFlg) stepClearStaging();
}

void PomlaStage2::stepClearStaging() {
    // The count is raised first and tested on the next call: 48 calls count, and the 49th ends the
    // stage.
    if (clearEnshutsuCnt < CLEAR_ENSHUTSU_CNT_MAX) {
        ++clearEnshutsuCnt;
        return;
    }
    clearEnshutsuFlg = false;
    clearEnshutsuCnt = 0;
    clear();
}

// The result tells whether the drop was taken. dropPrologue gives the point to test, or nothing
// when the drop is to be refused outright.
bool PomlaStage2::useItem(int itemNo, int x, int y) {
    auto p = dropPrologue(x, y);
    if (!p) return false;
    // The parameter hides the base's itemNo function, hence the call through this.
    if (itemNo == this->itemNo("POI")) return usePoi(*p);
    if (itemNo == this->itemNo("WATAAME")) return useWataame(*p);
    return false;
}

// The first target whose bounds hold the point decides, even when its state refuses.
bool PomlaStage2::usePoi(const rt::Point& p) {
    // Set by each of the four accepted tries and not cleared again, so a second ending cannot be
    // registered from here.
    if (poiUseFlg) return false;
    if (hits(*sh_mc, p)) {
        if (shStat != SH_STAT_DEFAULT) return false;
        setShStat(SH_STAT_ACTION);
        // Called after the hero's own change. The setters it reaches touch only boys in DEFAULT,
        // so one who holds the candy keeps his picture.
        othersLook(true, true);
        poiUseFlg = true;
        // This only decides the ending. The stage runs on until a clip's frame script calls
        // gameover.
        toGameOver(0);
        return true;
    }
    if (hits(*yuto_mc, p)) {
        if (yutoStat != YUTO_STAT_DEFAULT) return false;
        setYutoStat(YUTO_STAT_ACTION);
        // The hero is left as he is: he has no watching state, and othersLook knows only the other
        // two.
        othersLook(false, true);
        poiUseFlg = true;
        toGameOver(1);
        return true;
    }
    if (hits(*akira_mc, p)) {
        if (akiraStat != AKIRA_STAT_DEFAULT) return false;
        setAkiraStat(AKIRA_STAT_ACTION);
        othersLook(true, false);
        poiUseFlg = true;
        toGameOver(2);
        return true;
    }
    if (hits(*otouto_taiki_mc, p)) {
        if (otoutoStat != OTOUTO_STAT_TAIKI) return false;
        setOtoutoStat(OTOUTO_STAT_ACTION);
        // Leaving WATAAME here also ends any take-back: wataameUsedInstance still names the hero,
        // but his state no longer says that he holds the candy.
        setShStat(SH_STAT_IDOU);
        othersLook(true, true);
        poiUseFlg = true;
        toClear(0);
        return true;
    }
    return false;
}

// The candy has one holder at a time: wataameUseFlg bars a second drop until takeBackWataame
// clears it. Only the drop on the hero brings the brother.
bool PomlaStage2::useWataame(const rt::Point& p) {
    if (wataameUseFlg) return false;
    if (hits(*sh_mc, p)) {
        if (shStat != SH_STAT_DEFAULT) return false;
        wataameUseFlg = true;
        wataameUsedInstance = sh_mc;
        setShStat(SH_STAT_WATAAME);
        // The first time the brother is at NONE and walks in from the start. If the candy was
        // taken back before, he is at TAIJOU, and the coming clip picks up from where the going
        // one stands.
        setOtoutoStat(OTOUTO_STAT_TOUJOU);
        return true;
    }
    if (hits(*yuto_mc, p)) {
        if (yutoStat != YUTO_STAT_DEFAULT) return false;
        wataameUseFlg = true;
        wataameUsedInstance = yuto_mc;
        setYutoStat(YUTO_STAT_WATAAME);
        return true;
    }
    if (hits(*akira_mc, p)) {
        if (akiraStat != AKIRA_STAT_DEFAULT) return false;
        wataameUseFlg = true;
        wataameUsedInstance = akira_mc;
        setAkiraStat(AKIRA_STAT_WATAAME);
        return true;
    }
    return false;
}

// Those who stand idle turn to watch the try.
void PomlaStage2::othersLook(bool yuto, bool akira) {
    if (akira && akiraStat == AKIRA_STAT_DEFAULT) setAkiraStat(AKIRA_STAT_LOOK);
    if (yuto && yutoStat == YUTO_STAT_DEFAULT) setYutoStat(YUTO_STAT_LOOK);
}

// A full panel would lose the prop if it were hidden first, so the prop goes only once the
// panel has taken it.
void PomlaStage2::_poi_mc(rt::MouseEvent&) {
    if (poiGetFlg) return;
    if (!scene->registGetItem(itemNo("POI"))) return;
    poiGetFlg = true;
    poi_mc->setVisible(false);
}

void PomlaStage2::_wataame_mc(rt::MouseEvent&) {
    // wataameUsedInstance is not reset by a take-back, although wataameGetFlg is. After the first
    // drop it therefore keeps the stall's hidden candy from being picked up a second time.
    if (wataameGetFlg || wataameUsedInstance) return;
    if (!scene->registGetItem(itemNo("WATAAME"))) return;
    wataameGetFlg = true;
    wataame_mc->setVisible(false);
}

bool PomlaStage2::takeBackWataame(rt::MovieClip* boy, bool holdsIt) {
    // Both tests are needed. The pointer names the last boy who was given the candy, and the flag
    // says that his state still shows it; after a take-back the pointer stays, but a second tap
    // fails on the flag.
    if (wataameUsedInstance != boy || !holdsIt) return false;
    if (!scene->registGetItem(itemNo("WATAAME"))) return false;
    // With both flags down the candy counts as unused again and can be dropped on any boy who
    // stands idle.
    wataameGetFlg = false;
    wataameUseFlg = false;
    return true;
}

void PomlaStage2::_sh_mc(rt::MouseEvent&) {
    // The brother is sent off only when the panel took the candy; with a full panel the hero keeps
    // it and the brother stays.
    if (!takeBackWataame(sh_mc, shStat == SH_STAT_WATAAME)) return;
    setShStat(SH_STAT_DEFAULT);
    setOtoutoStat(OTOUTO_STAT_TAIJOU);
}

void PomlaStage2::_yuto_mc(rt::MouseEvent&) {
    if (takeBackWataame(yuto_mc, yutoStat == YUTO_STAT_WATAAME)) setYutoStat(YUTO_STAT_DEFAULT);
}

void PomlaStage2::_akira_mc(rt::MouseEvent&) {
    if (takeBackWataame(akira_mc, akiraStat == AKIRA_STAT_WATAAME)) setAkiraStat(AKIRA_STAT_DEFAULT);
}

// Everything is hidden before one clip is shown, so two pictures of the hero cannot overlap. An
// unlisted value leaves him hidden but is still recorded.
void PomlaStage2::setShStat(int s) {
    hideClips({sh_mc, sh_action_mc, sh_idou_mc});
    switch (s) {
        case SH_STAT_DEFAULT: showHold(sh_mc, "FRAME_DEFAULT"); break;
        case SH_STAT_ACTION: showPlay(sh_action_mc); break;
        case SH_STAT_WATAAME: showHold(sh_mc, "FRAME_WATAAME"); break;
        case SH_STAT_LAUGH_LEFT: showHold(sh_mc, "FRAME_LAUGH_LEFT"); break;
        case SH_STAT_IDOU: showPlay(sh_idou_mc); break;
        case SH_STAT_HIGAI: showHold(sh_mc, "FRAME_HIGAI"); break;
        case SH_STAT_HIGAI_WATAAME: showHold(sh_mc, "FRAME_HIGAI_WATAAME"); break;
        case SH_STAT_ODOROKI:
            // The walking clip is shown without being rewound, so he stays where the walk has
            // brought him; only the figure inside changes to the startled frame.
            sh_idou_mc->setVisible(true);
            if (auto* in = sh_idou_mc->part<rt::MovieClip>("_in")) in->gotoAndStop("FRAME_ODOROKI");
            break;
        default: break;
    }
    shStat = s;
}

void PomlaStage2::setYutoStat(int s) {
    yutoStat = s;
    hideClips({yuto_mc, yuto_action_mc});
    switch (s) {
        case YUTO_STAT_DEFAULT: showHold(yuto_mc, "FRAME_DEFAULT"); break;
        case YUTO_STAT_ACTION: showPlay(yuto_action_mc); break;
        case YUTO_STAT_WATAAME: showHold(yuto_mc, "FRAME_WATAAME"); break;
        case YUTO_STAT_LAUGH: showHold(yuto_mc, "FRAME_LAUGH"); break;
        case YUTO_STAT_HIGAI: showHold(yuto_mc, "FRAME_HIGAI"); break;
        case YUTO_STAT_HIGAI_WATAAME: showHold(yuto_mc, "FRAME_HIGAI_WATAAME"); break;
        case YUTO_STAT_ODOROKI: showHold(yuto_mc, "FRAME_ODOROKI"); break;
        case YUTO_STAT_LOOK: showHold(yuto_mc, "FRAME_LOOK"); break;
        default: break;
    }
}

void PomlaStage2::setAkiraStat(int s) {
    akiraStat = s;
    hideClips({akira_mc, akira_action_mc});
    switch (s) {
        case AKIRA_STAT_DEFAULT: showHold(akira_mc, "FRAME_DEFAULT"); break;
        case AKIRA_STAT_ACTION: showPlay(akira_action_mc); break;
        case AKIRA_STAT_WATAAME: showHold(akira_mc, "FRAME_WATAAME"); break;
        case AKIRA_STAT_LAUGH: showHold(akira_mc, "FRAME_LAUGH"); break;
        case AKIRA_STAT_ODOROKI: showHold(akira_mc, "FRAME_ODOROKI"); break;
        case AKIRA_STAT_LOOK: showHold(akira_mc, "FRAME_LOOK"); break;
        default: break;
    }
}

// Hidden clips are not stopped: a coming clip cut short by a going one plays on, out of
// sight, to its own stop (its call-back then finds the brother going and does nothing).
void PomlaStage2::setOtoutoStat(int s) {
    // The state being left decides how the new one begins. A pair that no branch handles, such as
    // TAIKI to TOUJOU, leaves all four clips hidden and still records the new state, so callers
    // must ask only for moves handled here.
    const int left = otoutoStat;
    otoutoStat = s;
    hideClips({otouto_toujou_mc, otouto_taijou_mc, otouto_taiki_mc, otouto_action_mc});
    switch (s) {
        case OTOUTO_STAT_TOUJOU:
            if (left == OTOUTO_STAT_NONE) {
                showPlay(otouto_toujou_mc);
            } else if (left == OTOUTO_STAT_TAIJOU) {
                otouto_toujou_mc->setVisible(true);
                otouto_toujou_mc->gotoAndPlay(mirroredFrame(*otouto_taijou_mc));
            }
            break;
        case OTOUTO_STAT_TAIKI:
            if (left == OTOUTO_STAT_TOUJOU) otouto_taiki_mc->setVisible(true);
            break;
        case OTOUTO_STAT_TAIJOU:
            if (left == OTOUTO_STAT_TAIKI) {
                showPlay(otouto_taijou_mc);
            } else if (left == OTOUTO_STAT_TOUJOU) {
                otouto_taijou_mc->setVisible(true);
                // Example: with both clips 30 frames long and the coming one at frame 12, he turns
                // back at frame 18 of the going one.
                otouto_taijou_mc->gotoAndPlay(mirroredFrame(*otouto_toujou_mc));
            }
            break;
        case OTOUTO_STAT_ACTION:
            if (left == OTOUTO_STAT_TAIKI) showPlay(otouto_action_mc);
            break;
        default: break;
    }
    otoutoStat = s;
}

void PomlaStage2::call_OtoutoToujouEnd() {
    // Without this test a late call from the hidden coming clip would record TAIKI while he is
    // walking away.
    if (otoutoStat == OTOUTO_STAT_TOUJOU) setOtoutoStat(OTOUTO_STAT_TAIKI);
}

// The laughing states have no picture with the candy, so a boy who holds it keeps WATAAME. The
// same holds in startLaughToYuto.
void PomlaStage2::startLaughToSh() {
    if (akiraStat != AKIRA_STAT_WATAAME) setAkiraStat(AKIRA_STAT_LAUGH);
    if (yutoStat != YUTO_STAT_WATAAME) setYutoStat(YUTO_STAT_LAUGH);
}

void PomlaStage2::startLaughToYuto() {
    if (akiraStat != AKIRA_STAT_WATAAME) setAkiraStat(AKIRA_STAT_LAUGH);
    if (shStat != SH_STAT_WATAAME) setShStat(SH_STAT_LAUGH_LEFT);
}

// Each old state is read before it is replaced, to choose the picture with or without the candy.
// Akira has no such state and is left alone.
void PomlaStage2::startHigai() {
    setShStat(shStat == SH_STAT_WATAAME ? SH_STAT_HIGAI_WATAAME : SH_STAT_HIGAI);
    setYutoStat(yutoStat == YUTO_STAT_WATAAME ? YUTO_STAT_HIGAI_WATAAME : YUTO_STAT_HIGAI);
}

// Here the candy is not looked at: this state replaces WATAAME too.
void PomlaStage2::startOdoroki() {
    setShStat(SH_STAT_ODOROKI);
    setAkiraStat(AKIRA_STAT_ODOROKI);
    setYutoStat(YUTO_STAT_ODOROKI);
}

// The scene turns to its after-clear picture under the white fade: the one stage frame given
// at full white is the first of the count and moves the timeline to frame 2.
void PomlaStage2::startClearMovie() {
    // Only the number changes here; the timeline follows when play_loop next applies frameCnt.
    ++frameCnt;
    scene->startFade();
    clearEnshutsuFlg = true;
    clearEnshutsuCnt = 0;
}
