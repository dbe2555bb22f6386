// Popup stepping: step counts, alphas, the close that continues an opening's count, the
// frame rate read at each step, parking and the slide.
#include <gtest/gtest.h>

#include <memory>

#include "app/Main.h"
#include "popups/PopUp.h"
#include "TestSupport.h"
#include "events/Event.h"

namespace {

// Records how often the base reported the ends, and can start a close from call_opened.
class ProbePop : public PopUp {
public:
    using PopUp::PopUp;
    int opened = 0;
    int closed = 0;
    bool closeWhenOpened = false;

protected:
    // The base runs first, then the count, then the optional close. The close thus begins inside
    // the very step that ended the opening, which is the case the same-frame test needs.
    void call_opened() override {
        PopUp::call_opened();
        ++opened;
        if (closeWhenOpened) _close();
    }
    void call_closed() override {
        PopUp::call_closed();
        ++closed;
    }
};

class PopUpTest : public rt::test::PlayerTest {
protected:
    // The bare main object supplies the frame rate that the popups read. It is 24 unless a test
    // changes it, and the step counts below rest on that.
    void SetUp() override {
        PlayerTest::SetUp();
        main = std::make_shared<Main>(Main::Bare{});
    }
    void TearDown() override {
        main.reset();
        PlayerTest::TearDown();
    }
    // Popups from here rest at x 0; the slide tests construct theirs directly because they need a
    // resting position of their own.
    std::shared_ptr<ProbePop> makePop(double openSec, double closeSec, int fadeType) {
        return std::make_shared<ProbePop>("", main.get(), nullptr, openSec, closeSec, fadeType);
    }
    // Drives the popup without the player's clock, so n is the exact number of steps; with n at 0
    // nothing happens.
    void step(PopUp& p, int n = 1) {
        for (int i = 0; i < n; ++i) p.play_loop(frame);
    }
    // Steps until the popup leaves `from`; returns the steps taken (or -1 after 100).
    int stepsUntilLeaves(PopUp& p, int from) {
        // The step that changes the state is included in the result. The cap of 100 turns a popup
        // that never leaves its state into a failed expectation instead of an endless loop.
        for (int n = 1; n <= 100; ++n) {
            step(p);
            if (p.stat != from) return n;
        }
        return -1;
    }

    std::shared_ptr<Main> main;
    rt::Event frame{rt::Event::ENTER_FRAME};
};

TEST_F(PopUpTest, StartsClosedHiddenAndParked) {
    auto p = makePop(1, 1, PopUp::FADE_TYPE_ALL);
    EXPECT_EQ(p->stat, PopUp::STAT_CLOSED);
    EXPECT_FALSE(p->visible());
    EXPECT_EQ(p->x(), 5000);
    EXPECT_FALSE(p->_isActive());
}

// One popup timing and what it must show. The step count is seconds times frame rate, rounded up,
// and at least 1: 0.3 s at 24 gives 7.2 and so 8 steps, while 0 s still takes one.
struct StepCase {
    const char* name;
    double openSec, closeSec;
    int fps, fadeType;
    int openSteps, closeSteps;
    double alphaAtOpen;                 // right after _open, before any step
    double firstOpenAlpha, lastOpenAlpha;  // after the first and the last step before the end
    double firstCloseAlpha, lastCloseAlpha;
    // 0 when the close fades, 1 when it does not; hiding and parking happen in both cases.
    double alphaClosed;
};

// googletest picks this overload up by the argument's type, so a failing case is shown by name
// instead of as raw bytes.
void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class PopUpStepTest : public PopUpTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PopUpStepTest, OpensAndClosesInTheSmallestWholeNumberOfSteps) {
    const StepCase& c = GetParam();
    main->fps = c.fps;
    auto p = makePop(c.openSec, c.closeSec, c.fadeType);

    p->_open();
    EXPECT_TRUE(p->_isActive());
    EXPECT_TRUE(p->visible());
    EXPECT_EQ(p->x(), 0);
    EXPECT_NEAR(p->alpha(), c.alphaAtOpen, 1e-12);
    // Splits the opening into the first step, the middle ones and the last. With 12 steps that is
    // 1 + 10 + 1, so the alpha is seen after steps 1 and 11 and the state change falls on step 12.
    // A one-step opening has no values in between to check.
    if (c.openSteps > 1) {
        step(*p);
        EXPECT_NEAR(p->alpha(), c.firstOpenAlpha, 1e-12);
        step(*p, c.openSteps - 2);
        EXPECT_NEAR(p->alpha(), c.lastOpenAlpha, 1e-12);
        EXPECT_EQ(p->stat, PopUp::STAT_OPENING);
        step(*p);
    } else {
        step(*p);
    }
    EXPECT_EQ(p->stat, PopUp::STAT_OPENED);
    EXPECT_EQ(p->opened, 1);
    // The end sets alpha to exactly 1, even where the plain ratio would overshoot, as 8 / 7.2
    // does. The counter goes back to 0, so a close from here runs its full length.
    EXPECT_DOUBLE_EQ(p->alpha(), 1);
    EXPECT_EQ(p->fadeCnt, 0);

    p->_close();
    // A closing popup is inactive at once, though it stays visible until its last step; _close
    // itself leaves alpha alone.
    EXPECT_FALSE(p->_isActive());
    EXPECT_DOUBLE_EQ(p->alpha(), 1);
    if (c.closeSteps > 1) {
        step(*p);
        EXPECT_NEAR(p->alpha(), c.firstCloseAlpha, 1e-12);
        step(*p, c.closeSteps - 2);
        EXPECT_NEAR(p->alpha(), c.lastCloseAlpha, 1e-12);
        EXPECT_EQ(p->stat, PopUp::STAT_CLOSING);
        EXPECT_TRUE(p->visible());
        step(*p);
    } else {
        step(*p);
    }
    EXPECT_EQ(p->stat, PopUp::STAT_CLOSED);
    EXPECT_EQ(p->closed, 1);
    EXPECT_FALSE(p->visible());
    EXPECT_EQ(p->x(), 5000);
    EXPECT_NEAR(p->alpha(), c.alphaClosed, 1e-12);
}

// The fade type decides which direction changes alpha: ALL both, OPEN and CLOSE just their own,
// CANCEL neither. The step counts do not depend on it. In zero_seconds the in-between alphas are
// placeholders, since a single step skips those checks.
INSTANTIATE_TEST_SUITE_P(
    Cases, PopUpStepTest,
    ::testing::Values(
        StepCase{"all_half_second", 0.5, 0.5, 24, PopUp::FADE_TYPE_ALL, 12, 12, 0, 1.0 / 12, 11.0 / 12, 11.0 / 12,
                 1.0 / 12, 0},
        StepCase{"all_one_second", 1, 1, 24, PopUp::FADE_TYPE_ALL, 24, 24, 0, 1.0 / 24, 23.0 / 24, 23.0 / 24,
                 1.0 / 24, 0},
        StepCase{"all_one_second_at_30", 1, 1, 30, PopUp::FADE_TYPE_ALL, 30, 30, 0, 1.0 / 30, 29.0 / 30,
                 29.0 / 30, 1.0 / 30, 0},
        // 0.3 s is 7.2 frames: 8 steps, alphas k / 7.2.
        StepCase{"all_0_3_s", 0.3, 0.3, 24, PopUp::FADE_TYPE_ALL, 8, 8, 0, 1 / 7.2, 7 / 7.2, 1 - 1 / 7.2,
                 1 - 7 / 7.2, 0},
        StepCase{"stepped_frames", 13.0 / 24, 6.0 / 24, 24, PopUp::FADE_TYPE_CANCEL, 13, 6, 1, 1, 1, 1, 1, 1},
        StepCase{"fade_close_only", 0.5, 0.5, 24, PopUp::FADE_TYPE_CLOSE, 12, 12, 1, 1, 1, 11.0 / 12, 1.0 / 12, 0},
        StepCase{"fade_open_only", 0.3, 0.5, 24, PopUp::FADE_TYPE_OPEN, 8, 12, 0, 1 / 7.2, 7 / 7.2, 1, 1, 1},
        StepCase{"zero_seconds", 0, 0, 24, PopUp::FADE_TYPE_ALL, 1, 1, 0, 0, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopUpTest, CloseDuringOpeningCountsOnFromWhereTheOpeningStood) {
    // The close takes over the opening's counter. With k = 5 its first step makes the count 6, so
    // alpha jumps from 5/24 to 1 - 6/24 = 0.75, and 19 steps remain.
    for (int k : {1, 5, 22, 23}) {
        auto p = makePop(1, 1, PopUp::FADE_TYPE_ALL);
        p->_open();
        step(*p, k);
        p->_close();
        double alphaAfterFirst = -1;
        int further = 0;
        while (p->stat == PopUp::STAT_CLOSING && further < 100) {
            step(*p);
            if (++further == 1) alphaAfterFirst = p->alpha();
        }
        EXPECT_EQ(further, 24 - k) << "k=" << k;
        // With k = 23 the first closing step is also the last, so there is no fading alpha to
        // compare.
        if (k + 1 < 24) {
            EXPECT_NEAR(alphaAfterFirst, 1 - (k + 1) / 24.0, 1e-12) << "k=" << k;
        }
        EXPECT_EQ(p->stat, PopUp::STAT_CLOSED);
        EXPECT_EQ(p->opened, 0);
    }
}

TEST_F(PopUpTest, FrameRateIsReadAtEachStep) {
    auto p = makePop(1, 1, PopUp::FADE_TYPE_ALL);
    p->_open();
    step(*p, 10);
    EXPECT_DOUBLE_EQ(p->alpha(), 10.0 / 24);
    // The counter stays at 10 while the length drops from 24 steps to 12. The next step therefore
    // shows 11/12 and the one after it ends the opening.
    main->fps = 12;
    step(*p);
    EXPECT_DOUBLE_EQ(p->alpha(), 11.0 / 12);
    step(*p);
    EXPECT_EQ(p->stat, PopUp::STAT_OPENED);
}

TEST_F(PopUpTest, OpenAgainStartsFromStepZero) {
    auto p = makePop(0.5, 0.5, PopUp::FADE_TYPE_ALL);
    p->_open();
    step(*p, 7);
    // Opening again resets the counter, so a full 12 steps follow and not the 5 that were left.
    p->_open();
    EXPECT_DOUBLE_EQ(p->alpha(), 0);
    EXPECT_EQ(stepsUntilLeaves(*p, PopUp::STAT_OPENING), 12);
}

TEST_F(PopUpTest, CloseStartedByCallOpenedStepsInTheSameFrame) {
    auto p = makePop(0.5, 0.5, PopUp::FADE_TYPE_ALL);
    p->closeWhenOpened = true;
    p->_open();
    // The twelfth step ends the opening, call_opened starts the close, and the same play_loop call
    // goes on to take its first closing step: count 1, alpha 1 - 1/12.
    step(*p, 12);
    EXPECT_EQ(p->opened, 1);
    EXPECT_EQ(p->stat, PopUp::STAT_CLOSING);
    EXPECT_EQ(p->fadeCnt, 1);
    EXPECT_DOUBLE_EQ(p->alpha(), 11.0 / 12);
}

TEST_F(PopUpTest, SlidesInFromAPointAndOutTowardsOne) {
    auto p = std::make_shared<ProbePop>("", main.get(), nullptr, 0.5, 0.5, PopUp::FADE_TYPE_CANCEL, 20, 40);
    p->_open(140, 400);
    EXPECT_EQ(p->x(), 140);
    EXPECT_EQ(p->y(), 400);
    // Half of the 12 steps is half of the way from (140, 400) to the resting point (20, 40), which
    // is (80, 220).
    step(*p, 6);
    EXPECT_DOUBLE_EQ(p->x(), 80);
    EXPECT_DOUBLE_EQ(p->y(), 220);
    step(*p, 6);
    EXPECT_EQ(p->stat, PopUp::STAT_OPENED);
    EXPECT_EQ(p->x(), 20);
    EXPECT_EQ(p->y(), 40);

    p->_close(20, 640);
    // Three of 12 steps cover a quarter of the 600 px down from y 40 to 640, so y is 190.
    step(*p, 3);
    EXPECT_DOUBLE_EQ(p->x(), 20);
    EXPECT_DOUBLE_EQ(p->y(), 190);
    step(*p, 9);
    EXPECT_EQ(p->stat, PopUp::STAT_CLOSED);
    EXPECT_EQ(p->x(), 5000);
    EXPECT_EQ(p->slideFlg, 0);
}

TEST_F(PopUpTest, StartPointAtTheRestingPositionDoesNotMove) {
    auto p = std::make_shared<ProbePop>("", main.get(), nullptr, 0.5, 0.5, PopUp::FADE_TYPE_ALL, 30, 30);
    p->_open(30, 30);
    // The slide is switched on even though its distance is zero; the position must then stay at
    // exactly 30 during the steps.
    EXPECT_EQ(p->slideFlg, 1);
    step(*p, 5);
    EXPECT_EQ(p->x(), 30);
    EXPECT_EQ(p->y(), 30);
}

}  // namespace
