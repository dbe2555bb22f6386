/*
 * Drives the review popup together with the questionnaire that leads to it and the thank-you popup
 * that follows it, inside a played scene. Each test first sets the cleared stages and the stored
 * step, since both decide the next step, then opens a popup, advances ticks and taps its buttons.
 * The results are read from the stage manager's step and done flag, from the popups' states and
 * from the captured sounds and urls. Shared objects are forgotten around each test so that nothing
 * stored carries over.
 */
#include "popups/ReviewPop.h"

#include "popups/AnkeEndPop.h"
#include "popups/AnkePop.h"
#include "GamePopupsBench.h"
#include "storage/SharedObject.h"

namespace {

using popbench::PlayBench;
using popbench::readAsset;

class ReviewPopTest : public PlayBench {
protected:
    void SetUp() override {
        PlayBench::SetUp();
        rt::SharedObject::forgetAll();
        rt::Library::instance().loadText("p4popups.json", readAsset("library/p4popups.json"));
        using G = GameScene;
        G::registPopupClass(G::POP_ANKE, G::popupClassOf<G::POP_ANKE, AnkePop>());
        G::registPopupClass(G::POP_ANKEEND, G::popupClassOf<G::POP_ANKEEND, AnkeEndPop>());
        G::registPopupClass(G::POP_REVIEW, G::popupClassOf<G::POP_REVIEW, ReviewPop>());
    }
    void TearDown() override {
        PlayBench::TearDown();
        rt::SharedObject::forgetAll();
    }
    ReviewPop& review() const { return pop<ReviewPop>(GameScene::POP_REVIEW); }
    AnkeEndPop& thanks() const { return pop<AnkeEndPop>(GameScene::POP_ANKEEND); }
    // Clears as many different stages.
    void clearStages(int n) {
        // Saves the ids 0 to n - 1, so a later call with a larger n repeats the earlier ids and
        // then goes beyond them.
        for (int i = 0; i < n; ++i) stm->saveStageClearData(i);
    }
    bool untilStat(PopUp& p, int stat) {
        // The limit of 40 ends the wait for a popup that never reaches the state, and the caller's
        // ASSERT_TRUE then fails.
        return ticksUntil([&] { return p.stat == stat; }, 40) > 0;
    }
    static int urlsOpened(const testsupport::TraceCapture& urls) { return int(urls.lines().size()); }
};

TEST_F(ReviewPopTest, StepFollowsTheMilestonesOfClearedStages) {
    // The rows sit on both sides of each milestone: 4 and 5, 19 and 20, 30 and 31. The row 4, 2, 2
    // shows that few clears do not lower a step already reached, and 40, 0, 3 that several
    // milestones are passed at once.
    const std::tuple<int, int, int> cases[] = {
        {0, 0, 0}, {4, 0, 0}, {4, 2, 2}, {5, 0, 1}, {7, 0, 1}, {19, 1, 1}, {20, 1, 2}, {30, 1, 2}, {31, 2, 3}, {40, 0, 3},
    };
    for (auto [cleared, current, step] : cases)
        EXPECT_EQ(ReviewPop::stepFor(cleared, current), step) << cleared << " cleared, step " << current;
}

TEST_F(ReviewPopTest, CloseActsOnlyOnceOpenedAndMovesTheStepOn) {
    // (cleared, step before, step after, thank-you follows); the clears add up, so ascending.
    const std::tuple<int, int, int, bool> cases[] = {
        {7, 0, 1, true},  // straight from the questionnaire's best answer
        {20, 1, 2, false},
        {31, 2, 3, false},
    };
    for (auto [cleared, before, after, thanksFollow] : cases) {
        SCOPED_TRACE(std::to_string(cleared) + " cleared");
        playStarted();
        clearStages(cleared);
        stm->reviewYudoStat(before);
        testsupport::TraceCapture sounds("sound");
        scene->openReviewPop();
        ticks(2);
        tap(*review().close_btn);  // still opening
        EXPECT_EQ(review().stat, PopUp::STAT_OPENING);
        EXPECT_EQ(stm->reviewYudoStat(), before);
        ASSERT_TRUE(untilStat(review(), PopUp::STAT_OPENED));
        tap(*review().close_btn);
        EXPECT_EQ(played(sounds), std::vector<std::string>{"ClickSound"});
        EXPECT_EQ(stm->reviewYudoStat(), after);
        EXPECT_FALSE(stm->reviewDoneFlg());
        ASSERT_TRUE(untilStat(review(), PopUp::STAT_CLOSED));
        // Compares both ways, so the rows with false also prove that no thank-you popup opens.
        EXPECT_EQ(thanks().stat == PopUp::STAT_OPENING, thanksFollow);
        EXPECT_EQ(review().callPopNo, ReviewPop::CALL_POP_NONE);
    }
}

TEST_F(ReviewPopTest, TheStoreButtonWorksWhileOpeningAndLeadsToTheThankYou) {
    playStarted();
    clearStages(25);
    stm->reviewYudoStat(1);
    testsupport::TraceCapture urls("url");
    testsupport::TraceCapture sounds("sound");
    scene->openReviewPop();
    ticks(2);
    tap(*review().review_btn);  // while opening
    EXPECT_EQ(stm->reviewYudoStat(), 2);
    EXPECT_TRUE(stm->reviewDoneFlg());
    EXPECT_EQ(urlsOpened(urls), 1);
    EXPECT_EQ(review().stat, PopUp::STAT_CLOSING);
    // The thank-you popup is already opening while the prompt is still closing; it does not wait
    // for STAT_CLOSED.
    EXPECT_EQ(thanks().stat, PopUp::STAT_OPENING);
    EXPECT_TRUE(played(sounds).empty());
    ASSERT_TRUE(untilStat(review(), PopUp::STAT_CLOSED));
    EXPECT_EQ(review().callPopNo, ReviewPop::CALL_POP_NONE);
}

TEST_F(ReviewPopTest, TheQuestionnairesBestAnswerLeadsToThePrompt) {
    playStarted();
    clearStages(7);
    AnkePop& anke = pop<AnkePop>(GameScene::POP_ANKE);
    anke._open();
    ASSERT_TRUE(untilStat(anke, PopUp::STAT_OPENED));
    tap(*anke.btn3);
    ASSERT_TRUE(untilStat(anke, PopUp::STAT_CLOSED));
    EXPECT_EQ(review().stat, PopUp::STAT_OPENING);
    // Opening the prompt leaves the step alone; only its own buttons move it on.
    EXPECT_EQ(stm->reviewYudoStat(), 0);
}

}  // namespace
