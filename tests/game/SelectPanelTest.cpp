// The select pages inside a title on the virtual clock: each stage's look from its save
// flags, taps through the hidden hit area, the pulse that follows the selection, stamps,
// opening spins, the labels' alignment and the bonus page's score background.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "title/IFSelectPanel.h"
#include "app/Main.h"
#include "title/SelectPanel5.h"
#include "app/StatusManager.h"
#include "TestStage.h"
#include "TitleBench.h"
#include "title/TitleScene.h"
#include "clips/title/ReleaseEffect.h"
#include "display/Bitmap.h"
#include "display/Library.h"

namespace {

// Drives a title scene frame by frame and reads back what its select pages show and accept. A test
// writes save flags through `stm`, builds the title, then looks at the buttons' parts or sends
// pointer events; the result of a tap is read from `stm->selectStageNo()`. How far the title is
// taken matters: stamps and opening spins belong to the select display, so `buildTitle` alone
// shows the state before them and `buildInSelectMode` the state after it has run. Sound captures
// are created before the build so that they catch what it plays.
int plays(const testsupport::TraceCapture& sounds, const std::string& asset) {
    int n = 0;
    for (auto& l : sounds.lines())
        if (l.value("op", "") == "play" && l.value("asset", "") == asset) ++n;
    return n;
}

class SelectPanelTest : public testbench::TitleBench {
protected:
    // Into select mode, ticking until the select display has run to its end.
    TitleScene& buildInSelectMode() {
        buildTitle();
        title->_start();
        title->autoGoInGame();
        // The bound of 200 frames ends the wait if select mode is never reached; the caller's own
        // expectations then fail instead of the test hanging.
        for (int i = 0; i < 200 && title->selectStat != TitleScene::SELECT_STAT_SELECT; ++i) ticks(1);
        return *title;
    }
    IFSelectPanel& page(int i) const { return *title->panelArr[std::size_t(i)]; }
    // Takes the stage number counted over all pages, both to find the page and to ask it for the
    // button: 7 gives a button of page 1, not the eighth of a page. The result is dereferenced
    // unchecked, so the page must have that stage.
    rt::MovieClip& button(int stageNo) const {
        return *title->panelArr[std::size_t(title->getPanelIndex(stageNo))]->getStageBtn(unsigned(stageNo));
    }
    // A press and release at a point of an object's own coordinates.
    void tapAt(const rt::DisplayObject& obj, double x, double y) {
        // The global point is worked out once, before the press, so the release lands on the same
        // spot even if the object moves meanwhile. The frame between press and release also
        // advances every running animation by one, which tests that count frames have to include.
        rt::Point p = obj.localToGlobal({x, y});
        player->pointerDown(p.x, p.y);
        ticks(1);
        player->pointerUp(p.x, p.y);
    }
    // The red multiplier alone stands for the whole darkening. 0.5 is exact in binary, so the
    // plain comparison holds.
    static bool dark(const rt::DisplayObject& b) { return b.colorTransform().redMultiplier == 0.5; }
    static bool stampShown(const rt::MovieClip& b) { return b.part<rt::MovieClip>("clear_mc")->visible(); }

};

TEST_F(SelectPanelTest, AFreshSaveShowsFiveOpenButtonsAndADarkSixthWithoutSpinOrSound) {
    testsupport::TraceCapture sounds("sound");
    TitleScene& t = buildInSelectMode();
    for (int n = 0; n < 6; ++n) {
        EXPECT_EQ(dark(button(n)), n == 5) << n;
        EXPECT_FALSE(stampShown(button(n))) << n;
        EXPECT_FALSE(page(0).buttonKaitenFlg[std::size_t(n)]) << n;
    }
    EXPECT_EQ(plays(sounds, "ReleaseSound"), 0);
    // The open button goes first: if the dark one took its tap, the selection would end as 5
    // instead of 3.
    for (int n : {3, 5}) tapAt(button(n), 0, 0);
    EXPECT_EQ(stm->selectStageNo(), 3u);  // the dark sixth takes no tap
    EXPECT_EQ(t.selectPageIndex, 0);
}

// One stage of page 1 in each state, built from its save flags.
TEST_F(SelectPanelTest, EachStageStateHasItsLookAndTaps) {
    // The first four flags are what gets saved, the last three what the button must then show. A
    // stage that is open or cleared but not yet marked as shown still has its animation to come,
    // so it keeps its earlier look: dark when newly opened, unstamped when newly cleared.
    struct Case {
        const char* state;
        int stageNo;
        bool open, openShown, clear, clearShown;
        bool dark, stamp, tappable;
    };
    const Case cases[] = {
        {"locked", 6, false, false, false, false, true, false, false},
        {"open", 7, true, true, false, false, false, false, true},
        {"cleared", 8, true, true, true, true, false, true, true},
        {"newly cleared", 9, true, true, true, false, false, false, true},
        {"newly opened", 10, true, false, false, false, true, false, false},
    };
    for (const Case& c : cases) {
        if (c.open) stm->saveStageReleaseData(c.stageNo);
        if (c.openShown) stm->saveStageReleaseAtTitleScene(c.stageNo);
        if (c.clear) stm->saveStageClearData(c.stageNo);
        if (c.clearShown) stm->saveStageClearAtTitleScene(c.stageNo);
    }
    buildTitle();
    // Without select mode nothing brings page 1 into view, so it is shown and moved to x 0 by
    // hand; the taps use global points and need it there.
    page(1).setVisible(true);
    page(1).setX(0);
    for (const Case& c : cases) {
        // Stage 0 is none of the cases, so a selection left by the previous case can't pass for a
        // tap that worked.
        stm->selectStageNo(0);
        rt::MovieClip& b = button(c.stageNo);
        EXPECT_EQ(dark(b), c.dark) << c.state;
        EXPECT_EQ(stampShown(b), c.stamp) << c.state;
        tapAt(b, 0, 0);
        EXPECT_EQ(stm->selectStageNo() == unsigned(c.stageNo), c.tappable) << c.state;
    }
}

TEST_F(SelectPanelTest, TapsCountInsideTheHitAreaOnlyWhicheverPartIsDrawnThere) {
    TitleScene& t = buildInSelectMode();
    rt::MovieClip& selected = button(0);  // the fresh save's selection: its label shows
    rt::DisplayObject* target = nullptr;
    int clicks = 0;
    selected.addEventListener(rt::MouseEvent::CLICK, this, [&](rt::Event& e) {
        ++clicks;
        target = e.targetObject();
    });
    t.releaseDispFlg = true;  // keeps the taps from starting the stage
    // The point lies on the number clip, yet the event's target must be the button itself, not the
    // child drawn there.
    tapAt(*selected.part<rt::MovieClip>("stageNo_mc"), 0, 0);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(target, &selected);
    tapAt(*selected.part<rt::MovieClip>("clear_mc"), 0, 0);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(target, &selected);
    auto* label = selected.part<rt::MovieClip>("stageTitle_mc");
    ASSERT_TRUE(label->visible());
    // Both boxes are taken in the button's coordinates, which makes their bottom edges comparable.
    const rt::Rectangle labelBox = label->getBounds(&selected);
    const rt::Rectangle hitBox = selected.part<rt::DisplayObject>("_in")->getBounds(&selected);
    // The label has to reach more than 2 below `_in`; otherwise the last tap would fall inside the
    // hit area and prove nothing.
    ASSERT_GT(labelBox.bottom() - 2, hitBox.bottom());
    tapAt(selected, labelBox.x + 4, labelBox.bottom() - 2);  // on the label, below `_in`
    EXPECT_EQ(clicks, 2);
    // The listener refers to local variables, while the button lives on in the fixture's title, so
    // it is taken off before they go out of scope.
    selected.removeEventListener(rt::MouseEvent::CLICK, this);
}

TEST_F(SelectPanelTest, OnlyTheSelectedButtonShowsItsLabelAndBorderLiesOnTopAndPulses) {
    TitleScene& t = buildInSelectMode();
    t._tapStage(3);
    IFSelectPanel& p = page(0);
    for (int n = 0; n < 6; ++n) {
        rt::MovieClip& b = button(n);
        EXPECT_EQ(b.part<rt::DisplayObject>("stageTitle_mc")->visible(), n == 3) << n;
        EXPECT_EQ(b.part<rt::DisplayObject>("waku_mc")->visible(), n == 3) << n;
    }
    EXPECT_EQ(p.selectBtn, &button(3));
    // The last child is drawn on top, so the enlarged button covers its neighbours and not the
    // reverse.
    EXPECT_EQ(p.getChildIndex(&button(3)), p.numChildren() - 1);
    // A 12-frame cycle between 1 and 1.05 on both axes; the other buttons stay at 1.
    std::vector<double> scales;
    for (int f = 0; f < 24; ++f) {
        ticks(1);
        scales.push_back(button(3).scaleX());
        EXPECT_EQ(button(3).scaleX(), button(3).scaleY());
        EXPECT_EQ(button(2).scaleX(), 1);
    }
    EXPECT_EQ(*std::max_element(scales.begin(), scales.end()), IFSelectPanel::SELECT_BTN_SCALE_MAX);
    EXPECT_EQ(*std::min_element(scales.begin(), scales.end()), 1);
    // The 24 samples are two cycles: sample 0 must equal 12, and so on up to 11 and 23.
    for (int f = 0; f < 12; ++f) EXPECT_EQ(scales[std::size_t(f)], scales[std::size_t(f + 12)]) << f;
    // A selected stage on another page leaves this page with no selection.
    stm->selectStageNo(7);
    // Changing the saved selection does not touch the page by itself here; `_reload` makes it read
    // the new number, and stage 7 belongs to page 1.
    p._reload();
    EXPECT_EQ(p.selectBtn, nullptr);
    for (int n = 0; n < 6; ++n) EXPECT_FALSE(button(n).part<rt::DisplayObject>("stageTitle_mc")->visible());
}

TEST_F(SelectPanelTest, ANewClearIsStampedOnceWithItsSoundOnTheStampsNineteenthFrame) {
    stm->saveStageClearData(1);
    testsupport::TraceCapture sounds("sound");
    buildInSelectMode();
    EXPECT_TRUE(stampShown(button(1)));
    EXPECT_TRUE(stm->isStageClearAtTitleScene(1));
    auto* stamp = button(1).part<rt::MovieClip>("clear_mc");
    // Resting on frame 20 shows that the stamp has played out, so the sound count below is final.
    EXPECT_EQ(stamp->currentFrame(), 20);
    EXPECT_FALSE(stamp->isPlaying());
    EXPECT_EQ(plays(sounds, "StampSound"), 1);
    EXPECT_FALSE(page(0).checkDispStageClear());  // shown once per save
}

TEST_F(SelectPanelTest, ANewlyOpenedStageSpinsDarkThenTurnsNeutralWithASparkleAtItsUpperRight) {
    stm->saveStageClearData(0);  // one clear: the save state opens stage 5
    // Marking the clear of stage 0 as shown leaves the opening of stage 5 as the only news for the
    // select display.
    stm->saveStageClearAtTitleScene(0);
    testsupport::TraceCapture sounds("sound");
    TitleScene& t = buildInSelectMode();
    IFSelectPanel& p = page(0);
    ASSERT_TRUE(p.buttonKaitenFlg[5]);
    EXPECT_EQ(plays(sounds, "ReleaseSound"), 1);
    std::vector<double> scales;
    // Entry f is the scale after f + 1 frames. This loop fills 0 to 11, the tap's own frame gives
    // 12, and the loop from 13 fills the rest up to BUTTON_KAITEN_CNT_MAX - 1. A negative scale is
    // the button seen mirrored.
    for (int f = 0; f < 12; ++f) {
        ticks(1);
        scales.push_back(button(5).scaleX());
        EXPECT_TRUE(dark(button(5))) << f;
    }
    // A tap on page 0 while it spins does nothing (its release leaves the button neutral).
    tapAt(button(5), 0, 0);
    scales.push_back(button(5).scaleX());
    EXPECT_NE(stm->selectStageNo(), 5u);
    for (int f = 13; f < IFSelectPanel::BUTTON_KAITEN_CNT_MAX; ++f) {
        ticks(1);
        scales.push_back(button(5).scaleX());
    }
    EXPECT_EQ(scales.front(), 0.5);
    EXPECT_EQ(scales[4], -1);
    EXPECT_EQ(scales.back(), -0.5);
    EXPECT_TRUE(p.buttonKaitenFlg[5]);
    // The last spinning frame still has the flag set; it takes one more to clear it, restore scale
    // 1 and lift the darkness.
    ticks(1);
    EXPECT_FALSE(p.buttonKaitenFlg[5]);
    EXPECT_EQ(button(5).scaleX(), 1);
    EXPECT_FALSE(dark(button(5)));
    const rt::Rectangle box = button(5).getBounds(&t);
    ReleaseEffect& sparkle = *t.releaseEffectVector[0];
    EXPECT_TRUE(sparkle._isActive());
    // A fifth of the box in from the right and down from the top, cut to whole numbers: a box at x
    // 100 and y 300, 120 wide and high, puts the sparkle at 196, 324.
    EXPECT_EQ(sparkle.x(), int(box.right() - 0.2 * box.width));
    EXPECT_EQ(sparkle.y(), int(box.y + 0.2 * box.height));
    tapAt(button(5), 0, 0);
    EXPECT_EQ(stm->selectStageNo(), 5u);
}

TEST_F(SelectPanelTest, LaterPagesTakeATapOnASpinningButton) {
    buildTitle();
    // Saved after the build, so the page was made with stage 9 locked and the check below finds it
    // newly opened. The first call starts the spin and reports it; the second has nothing new.
    stm->saveStageReleaseData(9);
    IFSelectPanel& p = page(1);
    ASSERT_TRUE(p.checkDispStageRelease());
    EXPECT_FALSE(p.checkDispStageRelease());
    p.setVisible(true);
    p.setX(0);
    tapAt(button(9), 0, 0);
    EXPECT_EQ(stm->selectStageNo(), 9u);
}

// The page freezes each name so that a left label grows right of its origin, a right one left.
TEST_F(SelectPanelTest, NumbersAndNamesAreFrozenIntoBitmapsOnTheirSide) {
    buildTitle();
    IFSelectPanel& p = page(1);
    for (int i : {0, 5}) {
        auto* label = p.buttonVector[std::size_t(i)]->part<rt::MovieClip>("stageTitle_mc");
        // A single child means the text is gone and only its frozen picture remains.
        ASSERT_EQ(label->numChildren(), 1);
        const rt::Rectangle box = label->getBounds(label);
        EXPECT_GT(box.width, 10);
        if (i == 0) EXPECT_GE(box.x, 0);
        else EXPECT_LE(box.x + box.width, 0);
        auto* number = p.buttonVector[std::size_t(i)]->part<rt::MovieClip>("stageNo_mc");
        ASSERT_EQ(number->numChildren(), 1);
        EXPECT_NE(dynamic_cast<rt::Bitmap*>(number->getChildAt(0)), nullptr);
    }
    // The test takes its own handle before `_remove`, so it can still ask the data whether it was
    // disposed.
    auto numberData = p.stageNoBdArray[0];
    title->_remove();
    EXPECT_TRUE(numberData->disposed());
}

TEST_F(SelectPanelTest, TheBonusBackgroundCarriesTheHighScoreOnlyOnceTheBonusRunIsCleared) {
    buildTitle();
    auto& bonus = static_cast<SelectPanel5&>(page(5));
    auto* background = bonus.buttonVector[0]->part<rt::MovieClip>("haikei");
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->currentFrame(), 1);
    EXPECT_EQ(background->part<rt::DisplayObject>("score_board"), nullptr);
    EXPECT_EQ(bonus.haikeiBitmapData, nullptr);
    EXPECT_TRUE(dark(*bonus.buttonVector[0]));
    // The background is settled when the page is built, so the first title is shut down, taken off
    // `main` and dropped before another is built from the changed save.
    title->_remove();
    main->removeChild(title.get());
    title.reset();

    stm->saveStageClearData(30);
    stm->hiscore(1234);
    buildTitle();
    auto& cleared = static_cast<SelectPanel5&>(page(5));
    rt::MovieClip& b = *cleared.buttonVector[0];
    EXPECT_EQ(b.part<rt::DisplayObject>("haikei"), nullptr);
    ASSERT_NE(cleared.haikeiBitmapData, nullptr);
    EXPECT_EQ(b.getChildIndex(cleared.haikeiBmp.get()), 1);  // where the background stood, above `_in`
    EXPECT_FALSE(stampShown(b));  // the stamp waits for the select display
}

}  // namespace
