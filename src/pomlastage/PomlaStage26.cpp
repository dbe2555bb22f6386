/*
 * Keeps one state number each for the hero, the fake, the crack and the wall, and lets their
 * setters keep the visible clips in step. Taps check these states and start clips; the clips'
 * frame scripts then call back and move the states on. A tap fixes the ending through toGameOver
 * or toClear, but gameover or clear follows only after play_loop has counted out the staging. The
 * way to the clear has a fixed order: door C, the fake brought down, the crack tapped twice, the
 * collapse finished, then the brother.
 */
#include "pomlastage/PomlaStage26.h"

#include <vector>

#include "play/GameScene.h"

namespace {
const RegisterStage<PomlaStage26> registration(PomlaStage26::CLASS_NAME);

// Gives nullptr for a value outside the six moods, -1 included; setShStat relies on that to leave
// both the face and shMoodStat untouched.
const char* moodLabel(int mood) {
    switch (mood) {
        case PomlaStage26::SH_MOOD_STAT_DEFAULT: return "FRAME_DEFAULT";
        case PomlaStage26::SH_MOOD_STAT_KOMARI: return "FRAME_KOMARI";
        case PomlaStage26::SH_MOOD_STAT_BAD: return "FRAME_BAD";
        case PomlaStage26::SH_MOOD_STAT_KAGAMI: return "FRAME_KAGAMI";
        case PomlaStage26::SH_MOOD_STAT_BACK: return "FRAME_BACK";
        case PomlaStage26::SH_MOOD_STAT_CLEAR: return "FRAME_CLEAR";
        default: return nullptr;
    }
}
}  // namespace

PomlaStage26::PomlaStage26(Main* main, GameScene* scene) : PomlaStageBase(CLASS_NAME, main, scene, 3, 1) {
    // The strings are the names the clips' frame scripts use, so they must keep matching the clips
    // even if a method is renamed.
    hostScripts(this, {
        {"shDashBrakeDoor", &PomlaStage26::shDashBrakeDoor},
        {"call_endShDash", &PomlaStage26::call_endShDash},
        {"call_endOpenedDoorC", &PomlaStage26::call_endOpenedDoorC},
        {"call_endNiseFall", &PomlaStage26::call_endNiseFall},
        {"call_kabeYure", &PomlaStage26::call_kabeYure},
        {"call_kabeYure2", &PomlaStage26::call_kabeYure2},
        {"call_kabeBreak", &PomlaStage26::call_kabeBreak},
        {"call_endKabeBreak", &PomlaStage26::call_endKabeBreak},
    });
    sh_mc = need(*this, "sh_mc");
    sh_dashA_mc = need(*this, "sh_dashA_mc");
    sh_dashB_mc = need(*this, "sh_dashB_mc");
    sh_badA_mc = need(*this, "sh_badA_mc");
    sh_badB_mc = need(*this, "sh_badB_mc");
    doorA_mc = need(*this, "doorA_mc");
    doorB_mc = need(*this, "doorB_mc");
    doorC_mc = need(*this, "doorC_mc");
    charaA_mc = need(*this, "charaA_mc");
    charaB_mc = need(*this, "charaB_mc");
    nise_mc = need(*this, "nise_mc");
    nise_fall_mc = need(*this, "nise_fall_mc");
    nise_bad_mc = need(*this, "nise_bad_mc");
    nise_nige_mc = need(*this, "nise_nige_mc");
    kabe_mc = need(*this, "kabe_mc");
    c_ana_mc = need(*kabe_mc, "c_ana_mc");
    kabe_break_mc = need(*this, "kabe_break_mc");
    yuka_mc = need(*this, "yuka_mc");
    hibi_tap = need(*this, "hibi_tap");
    const std::vector<rt::MovieClip*> taps = needGroup(*this, "hibi_tap", 1, 3);
    const std::vector<rt::MovieClip*> pieces = needGroup(*this, "kakera_mc", 1, 3);
    // The vectors count from 0 and the arrays from the tag, so taps[0], tag 1, lands in
    // hibiTapArray[1]. The same tag then finds the piece in kakeraArray.
    for (std::size_t i = 0; i < 3; ++i) {
        hibiTapArray[i + 1] = taps[i];
        kakeraArray[i + 1] = pieces[i];
    }
    panel_mc = need(*this, "panel_mc");
    otouto_mc = need(*this, "otouto_mc");
    display_area = need(*this, "display_area");
    // Taken before setShStat first moves the clip; both standing places are worked out from this
    // pair.
    shStdX = sh_mc->x();
    shStdY = sh_mc->y();
    // Door A, door B and the fake are game overs 0 to 2 with cards 0 to 2; the brother, the
    // clear, reports card 3.
    setDecisionCards({{0}, {1}, {2}}, {{3}});
}

// ---- Start and the stage loop

void PomlaStage26::_start() {
    scene->setItemCtrl();
    addTap(*panel_mc, [this](rt::MouseEvent&) { _panel_mc(); });
    addTap(*doorA_mc, [this](rt::MouseEvent&) { _doorA_mc(); });
    addTap(*doorB_mc, [this](rt::MouseEvent&) { _doorB_mc(); });
    addTap(*doorC_mc, [this](rt::MouseEvent&) { _doorC_mc(); });
    addTap(*hibi_tap, [this](rt::MouseEvent&) { _hibi_mc(); });
    addGroupTap({hibiTapArray[1], hibiTapArray[2], hibiTapArray[3]}, 1,
                [this](int key, rt::MouseEvent&) { _hibi_tap(key); });
    addTap(*nise_mc, [this](rt::MouseEvent&) { _nise_mc(); });
    addTap(*nise_fall_mc, [this](rt::MouseEvent&) { _nise_fall_mc(); });
    addTap(*otouto_mc, [this](rt::MouseEvent&) { _otouto_mc(); });
    // The setters run even for the starting values, because they also bring the clips' visibility
    // and frames into line with the fields.
    setShStat(SH_STAT_DEFAULT);
    setNiseStat(NISE_STAT_NONE);
    setHibiStat(HIBI_STAT_CLOSED);
    setKabeStat(KABE_STAT_DEFAULT);
}

void PomlaStage26::play_loop(rt::Event&) {
    if (isEnded()) return;
    if (stageStartStep()) playSE("SE_Question");
    endingStep();
}

// Only one ending's counter is served in a frame, the clear's first.
void PomlaStage26::endingStep() {
    // The branch returns even while the count is still running, so a bad staging cannot end the
    // stage once the clear's has begun.
    if (clearEnshutsuFlg) {
        if (stagingStep(clearEnshutsuFlg, clearEnshutsuCnt, CLEAR_ENSHUTSU_CNT_MAX)) {
            clear();
            setShMood(SH_MOOD_STAT_CLEAR);
            playSE("SE_Correct");
        }
        return;
    }
    if (badEnshutsuFlg) {
        if (stagingStep(badEnshutsuFlg, badEnshutsuCnt, BAD_ENSHUTSU_CNT_MAX)) {
            gameover();
            // Halfway through the count, at 18 of 36, the figure behind the broken door starts to
            // move. The test is for equality so that later frames do not send the clip back to
            // frame 2.
            playSE("SE_Incorrect");
        } else if (badEnshutsuCnt == BAD_ENSHUTSU_CNT_MAX / 2) {
            // call_endShDash has already turned the dash state into BAD_A or BAD_B, which is how
            // the door is still known here.
            if (shStat == SH_STAT_BAD_A) charaA_mc->gotoAndPlay(2);
            else if (shStat == SH_STAT_BAD_B) charaB_mc->gotoAndPlay(2);
        }
        return;
    }
    if (bad2EnshutsuFlg) {
        if (stagingStep(bad2EnshutsuFlg, bad2EnshutsuCnt, BAD2_ENSHUTSU_CNT_MAX)) {
            setShMood(SH_MOOD_STAT_BAD);
            gameover();
            playSE("SE_Incorrect");
        } else if (bad2EnshutsuCnt == BAD2_ENSHUTSU_CNT_MAX / 2) {
            nise_bad_mc->gotoAndPlay(2);
        }
    }
}

bool PomlaStage26::useItem(int, int x, int y) {
    // The set takes no items; the guards still run, as for every stage.
    dropPrologue(x, y);
    return false;
}

// ---- Setters

void PomlaStage26::setShStat(int state, int mood) {
    // Hiding all five clips first means a state needs to show just its own, and an unknown state
    // leaves the hero invisible.
    hideClips({sh_mc, sh_dashA_mc, sh_dashB_mc, sh_badA_mc, sh_badB_mc});
    switch (state) {
        case SH_STAT_DEFAULT:
            sh_mc->setX(shStdX);
            sh_mc->setY(shStdY);
            sh_mc->setVisible(true);
            break;
        case SH_STAT_DASH_A: showPlay(sh_dashA_mc); break;
        case SH_STAT_DASH_B: showPlay(sh_dashB_mc); break;
        case SH_STAT_BAD_A: sh_badA_mc->setVisible(true); break;
        case SH_STAT_BAD_B: sh_badB_mc->setVisible(true); break;
        case SH_STAT_NISE_YOKE:
            // The offset is added to the stored place, not to the current one, so a repeated call,
            // as setShMood makes for each change of face, does not push him further: he stays at
            // shStdX + 100, shStdY - 40.
            sh_mc->setX(shStdX + NISE_YOKE_DX);
            sh_mc->setY(shStdY + NISE_YOKE_DY);
            sh_mc->setVisible(true);
            break;
        default: break;
    }
    // The face belongs to sh_mc alone; the dash and bad clips do not show it, though a valid mood
    // is still recorded during them.
    if (const char* label = moodLabel(mood)) {
        sh_mc->gotoAndStop(label);
        shMoodStat = mood;
    }
    shStat = state;
}

void PomlaStage26::setNiseStat(int state) {
    hideClips({nise_mc, nise_fall_mc, nise_bad_mc, nise_nige_mc});
    switch (state) {
        case NISE_STAT_KAKURE: nise_mc->setVisible(true); break;
        case NISE_STAT_FALL: showPlay(nise_fall_mc); break;
        // Shows the same clip as FALL but without starting it, since call_endNiseFall arrives at
        // the end of the fall and playing it again would repeat the descent.
        case NISE_STAT_C: nise_fall_mc->setVisible(true); break;
        case NISE_STAT_BAD: nise_bad_mc->setVisible(true); break;
        case NISE_STAT_NIGE: showPlay(nise_nige_mc); break;
        default: break;
    }
    niseStat = state;
}

void PomlaStage26::setHibiStat(int state) {
    c_ana_mc->gotoAndStop(state == HIBI_STAT_OPENED ? "FRAME_OPENED" : "FRAME_CLOSED");
    hibiStat = state;
}

// From the collapse on, the doors, the crack and the wall's tap areas are gone for good.
void PomlaStage26::setKabeStat(int state) {
    // Only DEFAULT brings the wall and doors back; both break states leave them hidden by this
    // line.
    hideClips({kabe_break_mc, kabe_mc, doorA_mc, doorB_mc, doorC_mc});
    switch (state) {
        case KABE_STAT_DEFAULT:
            for (rt::MovieClip* clip : {kabe_mc, doorA_mc, doorB_mc, doorC_mc}) clip->setVisible(true);
            break;
        case KABE_STAT_BREAK_START:
            showPlay(kabe_break_mc);
            // The floor and the tap areas are not in the list hidden at the top, and no state
            // shows them again, so a return to DEFAULT would not restore them.
            hideClips({yuka_mc, hibi_tap, hibiTapArray[1], hibiTapArray[2], hibiTapArray[3]});
            break;
        case KABE_STAT_BREAK_END: kabe_break_mc->setVisible(true); break;
        default: break;
    }
    kabeStat = state;
}

// ---- Call-backs of the clips

void PomlaStage26::shDashBrakeDoor() {
    // The dash clip calls this as the hero meets the paper; his state tells which door tears, and
    // in any other state neither door nor sound is started.
    if (shStat == SH_STAT_DASH_A) doorA_mc->gotoAndPlay(2);
    else if (shStat == SH_STAT_DASH_B) doorB_mc->gotoAndPlay(2);
    else return;
    playSE("SE_Crash2");
}

void PomlaStage26::call_endShDash() {
    if (shStat == SH_STAT_DASH_A) setShStat(SH_STAT_BAD_A);
    else if (shStat == SH_STAT_DASH_B) setShStat(SH_STAT_BAD_B);
    else return;
    // Counting starts only when the dash is over, so the length of the dash clip is not part of
    // the 36 frames.
    startStaging(badEnshutsuFlg, badEnshutsuCnt);
}

// Until this flag is up, _nise_mc ignores taps on the fake, who is already visible while the door
// slides.
void PomlaStage26::call_endOpenedDoorC() { doorCOpenedFlg = true; }
void PomlaStage26::call_endNiseFall() { setNiseStat(NISE_STAT_C); }
void PomlaStage26::call_kabeYure() { setShMood(SH_MOOD_STAT_KOMARI); }

void PomlaStage26::call_kabeYure2() {
    setShMood(SH_MOOD_STAT_BAD);
    // Leaving NISE_STAT_C also shuts _hibi_mc, which answers only while the fake stands before the
    // hero.
    setNiseStat(NISE_STAT_NIGE);
}

void PomlaStage26::call_kabeBreak() { setShMood(SH_MOOD_STAT_KAGAMI); }

void PomlaStage26::call_endKabeBreak() {
    setKabeStat(KABE_STAT_BREAK_END);
    // BACK is the mood _otouto_mc waits for, so this call is what makes the real brother
    // selectable.
    setShMood(SH_MOOD_STAT_BACK);
}

void PomlaStage26::pushBreakBtn() { setKabeStat(KABE_STAT_BREAK_START); }

// ---- Taps

void PomlaStage26::_panel_mc() {
    // The first two taps show frames 2 and 3 (a count of 0 becomes 1, then frame 1 + 1 = 2). The
    // third plays on from frame 4 and sets the count to 3, after which taps do nothing.
    if (panelTapCnt < 2) {
        ++panelTapCnt;
        panel_mc->gotoAndStop(panelTapCnt + 1);
    } else if (panelTapCnt == 2) {
        panelTapCnt = 3;
        panel_mc->gotoAndPlay(4);
    }
}

void PomlaStage26::_doorA_mc() {
    if (!heroStands()) return;
    // Leaving the standing states makes heroStands false, so a second tap on either paper door
    // cannot decide another ending.
    setShStat(SH_STAT_DASH_A);
    toGameOver(0);
}

void PomlaStage26::_doorB_mc() {
    if (!heroStands()) return;
    setShStat(SH_STAT_DASH_B);
    toGameOver(1);
}

void PomlaStage26::_doorC_mc() {
    if (doorCTapFlg) return;
    doorCTapFlg = true;
    // The fake is put in place before the door moves, so that he is there to be seen as it opens.
    setNiseStat(NISE_STAT_KAKURE);
    doorC_mc->gotoAndPlay(2);
    playSE("SE_SlideDoor");
}

void PomlaStage26::_nise_mc() {
    if (!doorCOpenedFlg) return;
    setNiseStat(NISE_STAT_FALL);
    setShStat(SH_STAT_NISE_YOKE, SH_MOOD_STAT_KOMARI);
}

void PomlaStage26::_nise_fall_mc() {
    if (!heroStands()) return;
    toGameOver(2);
    // Besides changing the clip, this takes niseStat out of C, so the crack can no longer be used
    // after the wrong pick.
    setNiseStat(NISE_STAT_BAD);
    startStaging(bad2EnshutsuFlg, bad2EnshutsuCnt);
}

// The first tap opens the hole, the second presses the switch inside it.
void PomlaStage26::_hibi_mc() {
    if (niseStat != NISE_STAT_C) return;
    if (hibiStat == HIBI_STAT_CLOSED) {
        setHibiStat(HIBI_STAT_OPENED);
        playSE("SE_Crash2");
    } else if (!breakBtnPushFlg) {
        pushBreakBtn();
        breakBtnPushFlg = true;
        hideClips({charaA_mc, charaB_mc});
        playSE("SE_Switch");
    }
}

void PomlaStage26::_hibi_tap(int key) { kakeraArray[std::size_t(key)]->gotoAndPlay(2); }

void PomlaStage26::_otouto_mc() {
    // Both conditions are needed: the hero has stepped aside for the fake and the collapse has
    // ended. The mood changes in between keep his place, so NISE_YOKE still holds here.
    if (shStat != SH_STAT_NISE_YOKE || shMoodStat != SH_MOOD_STAT_BACK) return;
    toClear(0);
    otouto_mc->gotoAndPlay(2);
    startStaging(clearEnshutsuFlg, clearEnshutsuCnt);
}
