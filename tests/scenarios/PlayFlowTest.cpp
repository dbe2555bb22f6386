// Flows of the play scene's result popups and prompts, through the whole game: retries that
// pace the interstitial, and the review prompt's way to the store.
#include <gtest/gtest.h>

#include <string>

#include "popups/AnkeEndPop.h"
#include "play/GameScene.h"
#include "popups/ReviewPop.h"
#include "ScenarioSupport.h"
#include "app/StatusManager.h"
#include "system/AdManager.h"

namespace {

using scenario::GameRun;
namespace flow = scenario::flow;

int interstitialsShown(const testsupport::TraceCapture& native) {
    int n = 0;
    for (const auto& line : native.lines())
        if (line.value("fn", "") == "showInterstitialWithUnitId") ++n;
    return n;
}

// The result popup's retry button, once it shows.
void tapRetry(GameRun& run, const std::string& popupClass) {
    const std::string button = "@popup:" + popupClass + "..retry_btn";
    run.run("until " + button + " max 400\nwait 2\ntap " + button);
}

// Runs frames until the play scene has been built again (a new one by class name) and its
// stage runs.
bool untilReplayed(GameRun& run, int max) {
    testsupport::TraceCapture built("class");
    auto rebuilt = [&built] {
        for (const auto& line : built.lines())
            if (line.value("name", "") == GameScene::CLASS_NAME) return true;
        return false;
    };
    return flow::until(run, [&] {
        GameScene* s = run.gameScene();
        return rebuilt() && s && s->pomlaStage && s->stageStartFlg() && flow::sceneUncovered();
    }, max);
}

}  // namespace

TEST(PlayFlow, RetriesAndClearsPaceTheInterstitial) {
    // The stand-in ad network serves interstitials on the phone platforms only.
    GameRun run("ios");
    run.startStage(2);
    const int every = AdManager::show_inter_count_step1_server;
    ASSERT_GT(every, 2);
    testsupport::TraceCapture native("native");
    // The game overs themselves do not count; each retry only counts down.
    for (int retry = 1; retry <= every - 2; ++retry) {
        SCOPED_TRACE("retry " + std::to_string(retry));
        flow::gameOverStage2(run);
        tapRetry(run, "GameoverPop");
        ASSERT_TRUE(untilReplayed(run, 200));
        EXPECT_EQ(interstitialsShown(native), 0);
        EXPECT_EQ(AdManager::show_inter_count_step1, every - retry);
    }
    // A clear counts as well; at 2 it only counts down.
    flow::clearStage2(run);
    ASSERT_EQ(run.resultPopup(), "ClearPop");
    EXPECT_EQ(AdManager::show_inter_count_step1, 1);
    EXPECT_EQ(interstitialsShown(native), 0);
    // The retry that finds 1 shows the interstitial; the stage restarts only once it closes.
    GameScene* before = run.gameScene();
    tapRetry(run, "ClearPop");
    EXPECT_EQ(interstitialsShown(native), 1);
    EXPECT_EQ(AdManager::show_inter_count_step1, every);
    EXPECT_FALSE(untilReplayed(run, 30));  // the interstitial stays two seconds
    EXPECT_EQ(run.gameScene(), before);
    EXPECT_TRUE(untilReplayed(run, 200));
    // The way back to the title counts nothing.
    flow::gameOverStage2(run);
    flow::backToTitle(run, "GameoverPop");
    EXPECT_EQ(AdManager::show_inter_count_step1, every);
    EXPECT_EQ(interstitialsShown(native), 1);
}

TEST(PlayFlow, TheStoreButtonTappedAgainWhileThePromptClosesDoesNothing) {
    GameRun run;
    run.startStage(0);
    GameScene& scene = *run.gameScene();
    auto& review = *dynamic_cast<ReviewPop*>(scene.popup(GameScene::POP_REVIEW));
    auto& thanks = *dynamic_cast<AnkeEndPop*>(scene.popup(GameScene::POP_ANKEEND));
    scene.openReviewPop();
    ASSERT_TRUE(flow::until(run, [&] { return review.stat == PopUp::STAT_OPENED; }, 40));
    testsupport::TraceCapture urls("url");
    run.run("tap @popup:ReviewPop.._in.review_btn");
    ASSERT_EQ(review.stat, PopUp::STAT_CLOSING);
    ASSERT_EQ(thanks.stat, PopUp::STAT_OPENING);
    EXPECT_EQ(urls.lines().size(), 1u);
    const int thanksFrame = thanks.frameCnt;
    run.run("tap @popup:ReviewPop.._in.review_btn");
    EXPECT_EQ(urls.lines().size(), 1u);
    // The thank-you goes on opening where it stood.
    EXPECT_GT(thanks.frameCnt, thanksFrame);
    EXPECT_TRUE(StatusManager::getInstance()->reviewDoneFlg());
    EXPECT_TRUE(flow::until(run, [&] { return review.stat == PopUp::STAT_CLOSED; }, 40));
}
