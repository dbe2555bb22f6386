// The stage intro in the play scene: its course to stageStartFlg, its texts and icon, the
// "levelbegin" label, and no intro on a retry.
#include "GamePopupsBench.h"

#include "display/TextField.h"

namespace {

using popbench::PlayBench;

// Runs the stage intro inside a play scene and compares popup state, alpha, texts and clip frames
// with the expected course. A test starts the scene with play and fetches the popup with intro(),
// and its steps are counted from there in player ticks. What the scene sends at its start is
// caught by a trace capture opened before play.
class StageTitlePopTest : public PlayBench {
protected:
    static std::string textOf(StageTitlePop& p, const char* holder) {
        auto* h = p.title_mc->part<rt::DisplayObjectContainer>(holder);
        return h->child<rt::TextField>("_text")->text();
    }
};

TEST_F(StageTitlePopTest, OpaqueAtOnceOpenedAtStep12AskedToCloseAt72AndTheStageStartsAt84) {
    // Set before the scene starts, so the tutorial counts as already seen and does not join the
    // measured course.
    stm->howToPlayFlg(true);
    GameScene& s = play(0);
    StageTitlePop& p = intro();
    EXPECT_TRUE(p.visible());
    EXPECT_DOUBLE_EQ(p.alpha(), 1);
    EXPECT_EQ(p.stat, PopUp::STAT_OPENING);

    std::vector<int> states;
    std::vector<double> alphas;
    for (int step = 1; step <= 86; ++step) {
        // The tick comes before the reading, so entry step - 1 holds the state after that step.
        player->tick();
        states.push_back(p.stat);
        alphas.push_back(p.alpha());
        EXPECT_EQ(s.stageStartFlg(), step >= 84) << step;
    }
    auto at = [&](int step) { return states[step - 1]; };
    EXPECT_EQ(at(11), PopUp::STAT_OPENING);
    EXPECT_EQ(at(12), PopUp::STAT_OPENED);
    EXPECT_EQ(at(71), PopUp::STAT_OPENED);
    EXPECT_EQ(at(72), PopUp::STAT_CLOSING);
    EXPECT_EQ(at(83), PopUp::STAT_CLOSING);
    EXPECT_EQ(at(84), PopUp::STAT_CLOSED);
    for (int step = 1; step <= 72; ++step) EXPECT_DOUBLE_EQ(alphas[step - 1], 1) << step;
    // The fade loses a twelfth per step after 72, which makes alpha (84 - step) / 12: 11/12 at
    // step 73 and 1/12 at step 83.
    EXPECT_NEAR(alphas[73 - 1], 11.0 / 12, 1e-12);
    EXPECT_NEAR(alphas[83 - 1], 1.0 / 12, 1e-12);
    EXPECT_FALSE(p.visible());
    EXPECT_EQ(p.x(), PopUp::PARK_X);
    // The stage runs from the step the card starts fading (72), waiting for the flag through
    // the twelve closing steps.
    const auto& seen = stage().startFlgSeen;
    // Steps 72 to 86 give 15 entries: twelve false for 72 to 83, then three true.
    ASSERT_EQ(seen.size(), 86u - 71u);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), false), 12);
}

TEST_F(StageTitlePopTest, ShowsTheNumberNameAndIconAndSendsLevelbeginWithTheNumberPlusOne) {
    struct Case {
        int selectNo;
        const char* number;
        const char* label;
    } cases[] = {{0, "第1关", "1"}, {popbench::BONUS_SELECT_NO, "第48关", "48"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selectNo);
        // Opened before play, because the label is sent while the scene starts. A new capture per
        // case keeps the expected list at one label.
        testsupport::TraceCapture native("native");
        play(c.selectNo);
        StageTitlePop& p = intro();
        EXPECT_EQ(textOf(p, "stageNo_logo"), c.number);
        EXPECT_EQ(textOf(p, "title_logo"), popbench::stageNameOf(c.selectNo));
        EXPECT_EQ(labels(native, "levelbegin"), std::vector<std::string>{c.label});
        // The editor's sample is gone; the stage picture is centred in the holder.
        ASSERT_EQ(p.icon->numChildren(), 1);
        auto* picture = dynamic_cast<rt::Bitmap*>(p.icon->getChildAt(0));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->bitmapData(), main->bitmapDataMaster->getStageIcon(c.selectNo));
        EXPECT_TRUE(picture->smoothing());
        // Dividing by 2.0 keeps the half pixel of an odd size: a width of 75 gives -37.5.
        EXPECT_EQ(picture->x(), -picture->bitmapData()->width() / 2.0);
        EXPECT_EQ(picture->y(), -picture->bitmapData()->height() / 2.0);
    }
}

TEST_F(StageTitlePopTest, ItsClipShowsAtTwoStartsTheTitleAtElevenAndStopsAtSixteen) {
    play(0);
    StageTitlePop& p = intro();
    EXPECT_EQ(p.currentFrame(), 2);
    EXPECT_EQ(p.title_mc->currentFrame(), 1);
    EXPECT_FALSE(p.title_mc->isPlaying());
    ticksUntil([&] { return p.currentFrame() == 11; }, 20);
    EXPECT_TRUE(p.title_mc->isPlaying());
    EXPECT_EQ(p.title_mc->currentFrame(), 2);
    // Far more ticks than the five frames from 11 to 16, so resting on 16 shows that the clip has
    // stopped.
    ticks(30);
    EXPECT_EQ(p.currentFrame(), 16);
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(StageTitlePopTest, ARetryShowsNoIntroAndSendsNoLevelbegin) {
    testsupport::TraceCapture native("native");
    GameScene& s = play(0, true);
    EXPECT_TRUE(s.stageStartFlg());
    EXPECT_EQ(intro().stat, PopUp::STAT_CLOSED);
    // Longer than the 84 steps of a full intro, so one that started late would be noticed.
    ticks(90);
    EXPECT_FALSE(intro().visible());
    EXPECT_TRUE(labels(native, "levelbegin").empty());
    EXPECT_EQ(tutorial().stat, PopUp::STAT_CLOSED);
}

}  // namespace
