// The six-button pad, which the play scene does not build: put into a play scene by hand, it
// hides its background, keeps to the bottom edge, sends the held directions in its order on
// each step and ok and cancel once per press.
#include "play/GameCtrl.h"

#include "GamePopupsBench.h"

namespace {

using popbench::PlayBench;

class GameCtrlTest : public PlayBench {
protected:
    GameCtrl& pad() {
        playStarted();
        main->stdY = -40;
        padClip = rt::make<GameCtrl>();
        padClip->_init(main.get(), scene.get());
        padClip->setX(320);
        padClip->setY(900);
        scene->addChild(padClip);
        padClip->_open();
        return *padClip;
    }
    // The pad is no control of the scene: its step is driven here, after the scene's frame.
    std::string sentOver(int n) {
        stage().sent.clear();
        for (int i = 0; i < n; ++i) {
            player->tick();
            padClip->play_loop(frame);
        }
        return stage().sent;
    }
    void releaseOn(const rt::DisplayObject& obj) { releaseAt(centreOf(obj).x, centreOf(obj).y); }

    std::shared_ptr<GameCtrl> padClip;
    rt::Event frame{rt::Event::ENTER_FRAME};
};

TEST_F(GameCtrlTest, BuiltClosedWithItsBackgroundHiddenAndMovedByHalfTheScreenOffset) {
    auto fresh = rt::make<GameCtrl>();
    EXPECT_FALSE(fresh->visible());
    EXPECT_EQ(fresh->stat, GameCtrl::STAT_DEACTIVE);
    EXPECT_FALSE(fresh->haikei->visible());
    double upY = fresh->up_btn->y(), baseY = fresh->sitaji_mc->y(), backY = fresh->haikei->y();
    GameCtrl& p = pad();
    EXPECT_EQ(p.up_btn->y(), upY - 20);
    EXPECT_EQ(p.sitaji_mc->y(), baseY - 20);
    EXPECT_EQ(p.haikei->y(), backY);
    EXPECT_TRUE(p._isActive());
}

TEST_F(GameCtrlTest, HeldDirectionsAreSentInTheirOrderAndOkAndCancelOncePerPress) {
    GameCtrl& p = pad();
    press(*p.down_btn);
    EXPECT_EQ(sentOver(2), "DD");
    releaseOn(*p.down_btn);
    EXPECT_EQ(sentOver(1), "");
    p.leftDownFlg = p.rightDownFlg = p.upDownFlg = p.downDownFlg = true;
    EXPECT_EQ(sentOver(1), "LRUD");
    p.leftDownFlg = p.rightDownFlg = p.upDownFlg = p.downDownFlg = false;

    stage().sent.clear();
    press(*p.ok_btn);
    EXPECT_EQ(stage().sent, "O");
    EXPECT_EQ(sentOver(2), "");
    releaseOn(*p.ok_btn);
    press(*p.cancel_btn);
    EXPECT_EQ(stage().sent, "C");
    releaseOn(*p.cancel_btn);
    EXPECT_FALSE(p.okDownFlg || p.cancelDownFlg);

    // A leave ends a hold, as on the hold-button control.
    press(*p.up_btn);
    moveTo(20, 20);
    EXPECT_EQ(sentOver(1), "");
}

}  // namespace
