// The hold-button control in the play scene: a held button sends its direction on every
// stepped frame after the stage's own step, a leave ends the hold for good, a slide onto a
// button holds nothing, both held send left before right, and neither a popup nor closing
// the control ends a hold.
#include "GamePopupsBench.h"

namespace {

using popbench::PlayBench;

class Action1CtrlTest : public PlayBench {
protected:
    Action1Ctrl& ctrl() const { return *scene->action1Ctrl; }
    void playWithControl() {
        playStarted();
        scene->setAction1Ctrl();
        stage().sent.clear();
    }
    std::string sentOver(int n) {
        stage().sent.clear();
        ticks(n);
        return stage().sent;
    }
};

TEST_F(Action1CtrlTest, BuiltClosedAndOpenedAsTheActiveControl) {
    playStarted();
    EXPECT_EQ(ctrl().stat, Action1Ctrl::STAT_DEACTIVE);
    EXPECT_FALSE(ctrl().visible());
    scene->setAction1Ctrl();
    EXPECT_TRUE(ctrl()._isActive());
    EXPECT_TRUE(ctrl().visible());
    EXPECT_EQ(ctrl().left_btn->currentFrame(), Action1Ctrl::FRAME_UP);
}

TEST_F(Action1CtrlTest, AHoldSendsEveryFrameUntilTheButtonIsLeftAndComingBackDoesNotResumeIt) {
    playWithControl();
    rt::MovieClip& left = *ctrl().left_btn;
    press(left);
    EXPECT_EQ(left.currentFrame(), Action1Ctrl::FRAME_DOWN);
    EXPECT_EQ(sentOver(3), "LLL");
    moveTo(320, 300);  // off the button
    EXPECT_FALSE(ctrl().leftDownFlg);
    EXPECT_EQ(left.currentFrame(), Action1Ctrl::FRAME_UP);
    EXPECT_EQ(sentOver(2), "");
    moveTo(left);  // back onto it, still pressed
    EXPECT_EQ(sentOver(2), "");
    releaseAt(centreOf(left).x, centreOf(left).y);
    EXPECT_EQ(sentOver(2), "");

    // A press that began elsewhere and slides onto the button holds nothing.
    moveTo(320, 300);
    player->pointerDown(320, 300);
    moveTo(*ctrl().right_btn);
    EXPECT_EQ(sentOver(2), "");
    releaseAt(centreOf(*ctrl().right_btn).x, centreOf(*ctrl().right_btn).y);
}

TEST_F(Action1CtrlTest, AReleaseEndsTheHoldAndBothHeldSendLeftBeforeRight) {
    playWithControl();
    rt::MovieClip& right = *ctrl().right_btn;
    press(right);
    EXPECT_EQ(sentOver(2), "RR");
    releaseAt(centreOf(right).x, centreOf(right).y);
    EXPECT_FALSE(ctrl().rightDownFlg);
    EXPECT_EQ(right.currentFrame(), Action1Ctrl::FRAME_UP);
    EXPECT_EQ(sentOver(1), "");

    // One pointer cannot hold both; the flags are what the frame step reads.
    ctrl().leftDownFlg = ctrl().rightDownFlg = true;
    EXPECT_EQ(sentOver(2), "LRLR");
}

TEST_F(Action1CtrlTest, UnderAPopupNothingIsSentAndTheHoldResumesAfterIt) {
    playWithControl();
    press(*ctrl().left_btn);
    scene->openMenuPop();
    EXPECT_EQ(sentOver(20), "");
    menu()._close();
    // The menu holds the scene through its six closing steps; the sixth lets it run.
    EXPECT_EQ(sentOver(6), "L");
    EXPECT_EQ(sentOver(2), "LL");
}

TEST_F(Action1CtrlTest, ClosingTheControlKeepsAHoldGoing) {
    playWithControl();
    press(*ctrl().left_btn);
    scene->delCtrl();
    EXPECT_FALSE(ctrl()._isActive());
    EXPECT_FALSE(ctrl().visible());
    EXPECT_EQ(sentOver(3), "LLL");
}

}  // namespace
