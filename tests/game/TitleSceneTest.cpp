// The title on the virtual clock: the countdown into select mode, the start button, the
// entry rule of a later title, the countdown stopped with the scene, stage selection, the
// header's records button and sound switch, page turning, the stamp wait before new stages
// open, the page shown at entry and the two hosted popups.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/Main.h"
#include "app/StatusManager.h"
#include "TestStage.h"
#include "TitleBench.h"
#include "title/TitleHeader.h"
#include "title/TitleScene.h"
#include "popups/AnkeEndPop.h"
#include "popups/FollowmePop.h"
#include "title/IFSelectPanel.h"
#include "clips/title/ReleaseEffect.h"
#include "storage/SharedObject.h"
#include "display/Library.h"
#include "display/TextField.h"
#include "lib/SoundMaster.h"

namespace {

// Time moves only through ticks, so results do not depend on the machine. TitleBench clears autoIn
// before each test, so a test starts as the first title of a run unless it sets the flag itself.
class TitleSceneTest : public testbench::TitleBench {
protected:
    std::string countText() const { return title->text_count->text(); }
    // One second of the virtual clock.
    void seconds(int n) { ticks(n * Main::DEFALT_FPS); }
    // Into select mode; returns the ticks until the last element arrived.
    int enterSelectModeUntilArrived() {
        // autoGoInGame skips the countdown. The cap of 200 keeps a display that does not finish
        // from hanging the test, and a result of 200 means the cap was reached.
        title->_start();
        title->autoGoInGame();
        int n = 0;
        while (title->selectStat == TitleScene::SELECT_STAT_DISP_INIT && n < 200) {
            ticks(1);
            ++n;
        }
        return n;
    }
    // Gives up quietly after 200 ticks; the caller's next expectations have to catch that.
    void untilSelecting() {
        for (int i = 0; i < 200 && title->selectStat != TitleScene::SELECT_STAT_SELECT; ++i) ticks(1);
    }
    // Counts pages from 0, while the text on screen counts from 1.
    IFSelectPanel& page(int i) const { return *title->panelArr[std::size_t(i)]; }
    // Counts the play entries for one asset; other operations on the same asset are left out.
    static int plays(const testsupport::TraceCapture& sounds, const std::string& asset) {
        int n = 0;
        for (auto& l : sounds.lines())
            if (l.value("op", "") == "play" && l.value("asset", "") == asset) ++n;
        return n;
    }

};

// The count lasts three seconds: "2" after the first, "1" after the second, and the third switches
// the mode without writing a new number.
TEST_F(TitleSceneTest, CountsDownFromTheBuildIntoSelectMode) {
    testsupport::TraceCapture sounds("sound");
    TitleScene& t = buildTitle();
    t._start();
    EXPECT_EQ(t.mode, TitleScene::MODE_TITLE);
    EXPECT_TRUE(t.countdownRunning());
    seconds(1);
    EXPECT_EQ(countText(), "2");
    seconds(1);
    EXPECT_EQ(countText(), "1");
    EXPECT_EQ(t.mode, TitleScene::MODE_TITLE);
    seconds(1);
    EXPECT_EQ(t.mode, TitleScene::MODE_SELECT);
    // Entering select mode sets the flag that keeps later titles from counting down.
    EXPECT_TRUE(TitleScene::autoIn);
    EXPECT_FALSE(t.countdownRunning());
    EXPECT_FALSE(t.start_btn->visible());
    EXPECT_EQ(countText(), "1");  // the scene never writes "0"
    bool selectPlayed = false;
    for (auto& l : sounds.lines())
        if (l.value("op", "") == "play" && l.value("asset", "") == "SelectSound") selectPlayed = true;
    EXPECT_TRUE(selectPlayed);
}

TEST_F(TitleSceneTest, TheStartButtonEntersSelectModeAtOnceAndTheTimerNeverFiresAfterwards) {
    TitleScene& t = buildTitle();
    t._start();
    // Five ticks are well short of a second, so the text still reads "3". The four seconds further
    // down outlast the whole countdown, so a timer still running would have changed it.
    ticks(5);
    t.autoGoInGame();
    EXPECT_EQ(t.mode, TitleScene::MODE_SELECT);
    EXPECT_FALSE(t.countdownRunning());
    seconds(4);
    EXPECT_EQ(countText(), "3");
}

TEST_F(TitleSceneTest, ALaterTitleOfTheRunDoesNotCountDown) {
    // Set after SetUp, which clears it, and before the title is built, so that the title sees a
    // run that has already been in select mode.
    TitleScene::autoIn = true;
    TitleScene& t = buildTitle();
    t._start();
    EXPECT_FALSE(t.countdownRunning());
    seconds(4);
    EXPECT_EQ(t.mode, TitleScene::MODE_TITLE);
}

// A title removed before its countdown ends must not switch scenes from under the next one.
TEST_F(TitleSceneTest, RemovingTheSceneStopsItsCountdown) {
    TitleScene& t = buildTitle();
    t._start();
    // One second in, two remain. The three that follow pass the moment the mode would have
    // switched, and autoIn stays false, so the next title still counts down.
    seconds(1);
    t._remove();
    EXPECT_FALSE(t.countdownRunning());
    seconds(3);
    EXPECT_EQ(t.mode, TitleScene::MODE_TITLE);
    EXPECT_FALSE(TitleScene::autoIn);
}

TEST_F(TitleSceneTest, TheBackgroundScrollsFastInTitleModeSlowInSelectModeAndWraps) {
    TitleScene& t = buildTitle();
    t._start();
    const double y0 = t.haikei->y();
    ticks(1);
    EXPECT_EQ(t.haikei->y(), y0 - TitleScene::HAIKEI_SPEED_HIGH);
    t.autoGoInGame();
    const double y1 = t.haikei->y();
    ticks(1);
    EXPECT_EQ(t.haikei->y(), y1 - TitleScene::HAIKEI_SPEED_LOW);
    // Places the background one pixel short of half its height above the rest position. The next
    // step reaches that limit, and the position returns to exactly stdY, with no overshoot carried
    // over.
    t.haikei->setY(main->stdY - t.haikei->height() / 2 + 1);
    ticks(1);
    EXPECT_EQ(t.haikei->y(), main->stdY);
}

TEST_F(TitleSceneTest, SelectModeShowsThePageNumberAndOnlyTheArrowsThatLeadSomewhere) {
    TitleScene& t = buildTitle();
    t._start();
    t.autoGoInGame();
    EXPECT_TRUE(t.pageNo_mc->visible());
    // The first page has index 0 and is shown as number 1; with nothing before it, the previous
    // arrow stays hidden.
    EXPECT_EQ(t.pageNo_text->text(), "第1页");
    EXPECT_TRUE(t.next_btn->visible());
    EXPECT_FALSE(t.prev_btn->visible());
    // The header, page number and arrows slide in and settle on their resting places.
    ticks(40);
    EXPECT_EQ(t.titleHeader->y(), main->stdY);
    EXPECT_EQ(t.selectStat, TitleScene::SELECT_STAT_SELECT);
}

TEST_F(TitleSceneTest, AFirstTapSelectsAnOpenStageAndStoresItOutOfRangeAndDuringTheDisplayAreIgnored) {
    TitleScene& t = buildTitle();
    t._start();
    t.autoGoInGame();
    // Starts from a known selection so that the tap on 2 shows as a change. The tap is taken
    // straight after entry, without waiting for the elements to settle.
    stm->selectStageNo(0);
    t._tapStage(2);
    EXPECT_EQ(stm->selectStageNo(), 2u);
    // Valid select numbers are 0 to 39, so -1 and 40 are the nearest values outside on either
    // side.
    for (int bad : {-1, 40, 1000}) {
        t._tapStage(bad);
        EXPECT_EQ(stm->selectStageNo(), 2u) << bad;
    }
    // The two display flags are raised one at a time, so each must block the tap on 3 by itself
    // for the selection to stay at 2.
    t.releaseDispFlg = true;
    t._tapStage(3);
    t.releaseDispFlg = false;
    t.clearDispFlg = true;
    t._tapStage(3);
    EXPECT_EQ(stm->selectStageNo(), 2u);
    EXPECT_EQ(main->lastPlayStageNo, -1);
    // A stage whose class this build lacks is selected but a second tap does not start it
    // (select number 35 holds custom number 31, which no build has).
    t.clearDispFlg = false;
    // The order table gives 35 - 4 = 31 for this number. The first tap selects; the second would
    // start the stage, and lastPlayStageNo staying at -1 shows that it did not.
    t._tapStage(35);
    t._tapStage(35);
    EXPECT_EQ(stm->selectStageNo(), 35u);
    EXPECT_EQ(main->lastPlayStageNo, -1);
}

TEST_F(TitleSceneTest, TheRecordsButtonComesWithThreeClearsWithItsBadgeUntilTheRecordsAreOpened) {
    TitleScene& t = buildTitle();
    TitleHeader& h = *t.titleHeader;
    EXPECT_FALSE(h.data_btn->visible());
    // show_data_fkds says whether the badge is due, apart from whether it is visible yet.
    EXPECT_FALSE(h.show_data_fkds);
    EXPECT_EQ(h.follow_me->x(), TitleHeader::FOLLOW_ME_X_ALONE);
    // The header takes up new clears only in _reload, so saving them is not enough to bring out
    // the button.
    for (int n : {0, 1, 2}) stm->saveStageClearData(n);
    h._reload();
    EXPECT_TRUE(h.data_btn->visible());
    EXPECT_TRUE(h.show_data_fkds);
    EXPECT_FALSE(h.data_fkds->visible());  // shown by the title once the header has slid in
    EXPECT_EQ(h.follow_me->x(), TitleHeader::FOLLOW_ME_X_WITH_DATA);
    // Stands for the records having been opened: the badge is no longer due, but the button stays.
    stm->dataSceneInitFlg(true);
    h._reload();
    EXPECT_TRUE(h.data_btn->visible());
    EXPECT_FALSE(h.show_data_fkds);
}

TEST_F(TitleSceneTest, TheSoundSwitchMutesAndAsksForTheSave) {
    TitleScene& t = buildTitle();
    TitleHeader& h = *t.titleHeader;
    // The handler is called directly with a made-up event, so no hit test or button state is
    // involved.
    rt::MouseEvent tap(rt::MouseEvent::CLICK, true, 0, 0, false);
    h._sound_btn(tap);
    EXPECT_TRUE(main->soundNGFlg);
    EXPECT_TRUE(main->soSaveFlg);
    // Frame 2 is the muted picture and frame 1 the sounding one; the second tap goes back.
    EXPECT_EQ(h.sound_btn->currentFrame(), 2);
    h._sound_btn(tap);
    EXPECT_FALSE(main->soundNGFlg);
    EXPECT_EQ(h.sound_btn->currentFrame(), 1);
}

TEST_F(TitleSceneTest, FiveSparklesPlayAtOnceASixthIsDroppedAndEachIsFreeAgainAtItsEnd) {
    TitleScene& t = buildTitle();
    t._start();
    // Six requests at x 100 to 105 meet five effects. The one at 105 must be dropped and not take
    // over a running effect, which the check on x below shows.
    for (int i = 0; i < 6; ++i) t.dispReleaseEffect(100 + i, 200);
    for (auto& e : t.releaseEffectVector) {
        EXPECT_TRUE(e->_isActive());
        EXPECT_NE(e->x(), 105);
    }
    ticks(ReleaseEffect::FRAME_END);
    for (auto& e : t.releaseEffectVector) {
        EXPECT_FALSE(e->_isActive());
        EXPECT_FALSE(e->visible());
    }
    // With all five free again, the first in the vector is used.
    t.dispReleaseEffect(7, 8);
    EXPECT_TRUE(t.releaseEffectVector[0]->_isActive());
    EXPECT_EQ(t.releaseEffectVector[0]->x(), 7);
}

// Outside Android the popup never opens, but the flag is stored so that it never opens later.
TEST_F(TitleSceneTest, TheFollowUsRuleStoresItsFlagOnceTheQuestionnaireIsAnswered) {
    TitleScene& t = buildTitle();
    auto show = rt::SharedObject::getLocal(TitleScene::SHOW_FOLLOW_SO);
    // Called before the questionnaire flag exists, so nothing may be stored. The second call, with
    // the flag set, stores 1, read back through the object fetched at the start.
    t.showFollowUs();
    EXPECT_TRUE(show->data().get("showfollow").isUndefined());
    auto anke = rt::SharedObject::getLocal(TitleScene::ANKE_SO);
    anke->data().set("anke", 1);
    t.showFollowUs();
    EXPECT_EQ(show->data().get("showfollow").toInt(), 1);
}

TEST_F(TitleSceneTest, TheArrowsTurnOnePageAtATimeWithinTheFirstAndTheLastPage) {
    testsupport::TraceCapture sounds("sound");
    TitleScene& t = buildTitle();
    rt::MouseEvent tap(rt::MouseEvent::CLICK, true, 0, 0, false);
    t._start();
    t.autoGoInGame();
    // This tap comes too early and the next one has no page to go to. Neither may turn the page or
    // make the click sound, which the count of 0 confirms.
    t._next_btn(tap);  // still sliding in
    EXPECT_EQ(t.selectPageIndex, 0);
    untilSelecting();
    t._prev_btn(tap);  // nothing before the first page
    EXPECT_EQ(t.selectPageIndex, 0);
    EXPECT_EQ(plays(sounds, "ClickSound"), 0);

    t._next_btn(tap);
    EXPECT_EQ(t.selectPageIndex, 1);
    EXPECT_EQ(t.pageNo_text->text(), "第2页");  // at the tap, before the motion
    EXPECT_TRUE(t.prev_btn->visible());
    EXPECT_EQ(plays(sounds, "ClickSound"), 1);
    const int speed = t.nextMoveSpeed;
    // The speed is negative for a turn forward, because the pages travel left.
    EXPECT_EQ(speed, -main->displayWidth / TitleScene::MOVE_CNT_MAX);
    // Both pages are checked against their starting places plus m steps, so the old and the new
    // one must move together. The taps inside the loop must change neither the index nor the sound
    // count.
    for (int m = 1; m <= TitleScene::MOVE_CNT_MAX; ++m) {
        ticks(1);
        EXPECT_EQ(page(1).x(), t.nextPanelStdX + speed * m) << m;
        EXPECT_EQ(page(0).x(), t.panelStdX + speed * m) << m;
        t._next_btn(tap);  // ignored until the turn has settled
    }
    // The old page is still visible after the last step. Hiding it and putting the new one exactly
    // on its resting place belong to the frame after.
    EXPECT_TRUE(page(0).visible());
    ticks(1);  // the settling frame
    EXPECT_EQ(page(1).x(), t.panelStdX);
    EXPECT_FALSE(page(0).visible());
    EXPECT_EQ(page(2).x(), t.panelStdX + t.PANEL_KANKAKU);
    EXPECT_EQ(t.selectPageIndex, 1);
    EXPECT_EQ(plays(sounds, "ClickSound"), 1);

    // From index 1, four turns reach the last page at index 5; the other two taps find nothing
    // further and must leave it there.
    for (int turn = 0; turn < 6; ++turn) {
        t._next_btn(tap);
        ticks(TitleScene::MOVE_CNT_MAX + 1);
    }
    EXPECT_EQ(t.selectPageIndex, t.nowPageMax);
    EXPECT_EQ(t.pageNo_text->text(), "第6页");
    EXPECT_FALSE(t.next_btn->visible());
    t._prev_btn(tap);
    ticks(TitleScene::MOVE_CNT_MAX + 1);
    EXPECT_EQ(t.selectPageIndex, t.nowPageMax - 1);
    EXPECT_EQ(page(4).x(), t.panelStdX);
    EXPECT_FALSE(page(5).visible());
}

// Stamps get 24 frames before the opening check; without stamps it follows at once. The
// opening display is the frame after the check.
TEST_F(TitleSceneTest, TheOpeningCheckWaitsForTheStampsOfTheShownPage) {
    struct Case {
        int cleared;
        bool stamped;
        int opened;
        int framesToSelecting;
    };
    // The first clear was already stamped on the title, so the opening takes 2 frames; the second
    // was not, which adds the 24 frames of the stamp, 26 in all. Saved clears carry over from case
    // to case: one clear opens stage 5, two open stage 6.
    for (const Case& c : {Case{1, false, 5, 2}, Case{2, true, 6, 26}}) {
        stm->saveStageClearData(c.cleared);
        if (!c.stamped) stm->saveStageClearAtTitleScene(c.cleared);
        TitleScene& t = buildTitle();
        enterSelectModeUntilArrived();
        EXPECT_EQ(t.clearDispFlg, c.stamped);
        stm->selectStageNo(0);
        // The same tap selects stage 3 in the first case and is dropped in the second, where
        // clearDispFlg is up.
        t._tapStage(3);  // ignored during the stamp wait
        EXPECT_EQ(stm->selectStageNo() == 3u, !c.stamped);
        int frames = 0;
        for (; t.selectStat != TitleScene::SELECT_STAT_SELECT && frames < 100; ++frames) {
            // The stage may not open too early: in the stamped case it must still be closed for
            // frames 0 to 24, so the 25th tick is the earliest that can open it.
            EXPECT_FALSE(stm->isStageRelease(c.opened) && frames < c.framesToSelecting - 1) << frames;
            ticks(1);
        }
        EXPECT_EQ(frames, c.framesToSelecting);
        EXPECT_TRUE(stm->isStageRelease(c.opened));
        // Stage 5 is the last button of the first page and spins there. Stage 6 lies on the next
        // page, so nothing spins here in the second case.
        EXPECT_EQ(page(0).buttonKaitenFlg[5], c.opened == 5);
        // The bench holds one title, and the next buildTitle replaces it, so this one is stopped
        // and taken off main first.
        t._remove();
        main->removeChild(title.get());
        title.reset();
    }
}

TEST_F(TitleSceneTest, AStageOpenedOnAnotherPageSpinsWhenThatPageIsTurnedTo) {
    // Pages hold six stages, so stage 7 is button 1 of page 1. It is open but has not yet been
    // shown as opened on the title.
    stm->saveStageReleaseData(7);
    testsupport::TraceCapture sounds("sound");
    TitleScene& t = buildTitle();
    enterSelectModeUntilArrived();
    untilSelecting();
    EXPECT_EQ(plays(sounds, "ReleaseSound"), 0);
    EXPECT_FALSE(page(1).buttonKaitenFlg[1]);
    rt::MouseEvent tap(rt::MouseEvent::CLICK, true, 0, 0, false);
    t._next_btn(tap);
    // These ticks cover the motion alone; the spin and its sound wait for the settling frame.
    ticks(TitleScene::MOVE_CNT_MAX);
    EXPECT_EQ(plays(sounds, "ReleaseSound"), 0);
    ticks(1);
    EXPECT_EQ(plays(sounds, "ReleaseSound"), 1);
    EXPECT_TRUE(page(1).buttonKaitenFlg[1]);
    // The opening is now recorded as shown on the title.
    EXPECT_TRUE(stm->isStageReleaseAtTitleScene(7));
}

TEST_F(TitleSceneTest, TheTitleOpensOnThePageOfTheSelectedStage) {
    // Stage 14 is on page 14 / 6 = 2, shown as number 3.
    stm->selectStageNo(14);
    TitleScene& t = buildTitle();
    t._start();
    EXPECT_EQ(t.selectPageIndex, 2);
    t.autoGoInGame();
    // At entry the pages start one display width to the right of their places, page 2 two page
    // distances further, and slide in until page 2 rests on panelStdX.
    EXPECT_EQ(page(2).x(), t.panelStdX + 2 * t.PANEL_KANKAKU + main->displayWidth);
    EXPECT_EQ(t.pageNo_text->text(), "第3页");
    untilSelecting();
    EXPECT_EQ(page(2).x(), t.panelStdX);
    EXPECT_TRUE(page(2).visible());
    EXPECT_FALSE(page(0).visible());
    // getStageBtn takes the select number itself, not the position on the page. Pages without the
    // selected stage have no selected button.
    EXPECT_EQ(page(2).selectBtn, page(2).getStageBtn(14));
    EXPECT_EQ(page(0).selectBtn, nullptr);
}

TEST_F(TitleSceneTest, TheHostedPopupsStackAboveTheSceneHoldItsFramesAndCloseInTurn) {
    TitleScene& t = buildTitle();
    t._start();
    ASSERT_EQ(t.popupVector.size(), 2u);
    // A higher child index is drawn in front, so the follow popup covers the questionnaire one,
    // and both cover the sparkles.
    EXPECT_GT(t.getChildIndex(t.followmePop.get()), t.getChildIndex(t.ankeEndPop.get()));
    EXPECT_GT(t.getChildIndex(t.ankeEndPop.get()), t.getChildIndex(t.releaseEffectVector.back().get()));
    t.openAnkeEndPop("");
    ASSERT_NE(t.ankeEndPop->main_text, nullptr);
    EXPECT_EQ(t.ankeEndPop->main_text->text(), AnkeEndPop::DEFAULT_TEXT);
    t.openAnkeEndPop("ありがとう");
    EXPECT_EQ(t.ankeEndPop->main_text->text(), "ありがとう");
    t.openFollowMePop();
    // Taken after both popups were asked to open; from here the background must hold still until
    // the last one has closed.
    const double y = t.haikei->y();
    ticks(SteppedPopUp::OPEN_FRAME_NUM + 2);
    EXPECT_EQ(t.followmePop->stat, PopUp::STAT_OPENED);
    EXPECT_EQ(t.ankeEndPop->stat, PopUp::STAT_OPENED);
    EXPECT_EQ(t.haikei->y(), y);  // the scene stands still under an active popup
    // Closing the front popup is not enough to free the scene, because the other one is still
    // active.
    t.closePopUp(t.followmePop.get());
    ticks(SteppedPopUp::CLOSE_FRAME_NUM + 1);
    EXPECT_EQ(t.followmePop->stat, PopUp::STAT_CLOSED);
    EXPECT_TRUE(t.ankeEndPop->_isActive());
    EXPECT_EQ(t.haikei->y(), y);
    t.closePopUp(t.ankeEndPop.get());
    ticks(SteppedPopUp::CLOSE_FRAME_NUM + 1);
    EXPECT_FALSE(t.ankeEndPop->_isActive());
    // Once no popup is active, the next tick scrolls the background again, and y falls.
    ticks(1);
    EXPECT_LT(t.haikei->y(), y);
}

}  // namespace
