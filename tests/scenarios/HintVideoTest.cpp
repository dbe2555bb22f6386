// Stage hints bought with rewarded videos in the play scene, one video a hint and in order,
// from the menu, the hint popup and the game-over popup; kept across a restart.
#include <gtest/gtest.h>

#include <string>

#include "popups/AdMovieFailPop.h"
#include "play/GameScene.h"
#include "popups/HintPop.h"
#include "ScenarioSupport.h"
#include "app/StatusManager.h"

namespace {

using scenario::GameRun;
namespace flow = scenario::flow;

constexpr int kStage = 2;  // select-order number of the stage played

StatusManager& stm() { return *StatusManager::getInstance(); }

int videosShown(const testsupport::TraceCapture& native) {
    int n = 0;
    for (const auto& line : native.lines())
        if (line.value("fn", "") == "showVideo") ++n;
    return n;
}

HintPop& hintPop(GameRun& run) { return *dynamic_cast<HintPop*>(run.gameScene()->popup(GameScene::POP_HINT)); }
PopUp& failPop(GameRun& run) { return *run.gameScene()->popup(GameScene::POP_ADMOVIEFAIL); }

bool untilStat(GameRun& run, PopUp& p, int stat, int max = 120) {
    return flow::until(run, [&p, stat] { return p.stat == stat; }, max);
}

// What the hint popup shows of each slot: 'P' its panel, 'B' its button, '-' nothing.
std::string slots(HintPop& pop) {
    std::string out;
    for (int i = 0; i < HintPop::SLOT_NUM; ++i)
        out += pop.hint[i]->visible() ? 'P' : pop.hint_btn[i]->visible() ? 'B' : '-';
    return out;
}

}  // namespace

TEST(HintVideo, EachHintTakesItsOwnVideoInOrderAndIsKept) {
    GameRun run;
    run.startStage(kStage);
    HintPop* pop = &hintPop(run);
    ASSERT_EQ(pop->hintNum(), HintPop::SLOT_NUM) << "the flow needs a stage with three hints";
    testsupport::TraceCapture native("native");

    // The menu's hint button buys the first hint; the hint popup opens with it shown.
    run.run("tap @scene..menu_btn\n"
            "until @popup:MenuPop..hint_btn max 60\n"
            "wait 20\n"
            "tap @popup:MenuPop..hint_btn");
    EXPECT_EQ(videosShown(native), 1);
    EXPECT_FALSE(stm().isStageHintReleased(kStage, 0));
    ASSERT_TRUE(untilStat(run, *pop, PopUp::STAT_OPENED));
    EXPECT_TRUE(stm().isStageHintReleased(kStage, 0));
    EXPECT_EQ(slots(*pop), "PB-");

    // The second hint's button plays the next video; its reward shows the second hint and
    // offers the third.
    run.run("tap @popup:HintPop..hint_btn1");
    EXPECT_EQ(videosShown(native), 2);
    EXPECT_TRUE(flow::until(run, [] { return stm().isStageHintReleased(kStage, 1); }, 120));
    EXPECT_EQ(pop->stat, PopUp::STAT_OPENED);
    EXPECT_EQ(slots(*pop), "PPB");
    EXPECT_FALSE(stm().isStageHintReleased(kStage, 2));
    run.shot("two_hints");

    // No video ready for the third: the hint popup closes, the video-failed popup opens.
    run.run("native com.admob.ane videoReady false\n"
            "tap @popup:HintPop..hint_btn2");
    EXPECT_EQ(videosShown(native), 2);
    EXPECT_EQ(pop->stat, PopUp::STAT_CLOSING);
    EXPECT_TRUE(failPop(run)._isActive());
    ASSERT_TRUE(untilStat(run, failPop(run), PopUp::STAT_OPENED));
    run.shot("video_failed");
    run.run("tap @popup:AdMovieFailPop.._in.close_btn");
    EXPECT_TRUE(untilStat(run, failPop(run), PopUp::STAT_CLOSED));
    EXPECT_FALSE(stm().isStageHintReleased(kStage, 2));

    // A video that ends without its reward releases nothing either.
    run.run("native com.admob.ane videoReady true\n"
            "native com.admob.ane videoReward false\n"
            "tap @scene..menu_btn\n"
            "until @popup:MenuPop..hint_btn max 60\n"
            "wait 20\n"
            "tap @popup:MenuPop..hint_btn");
    ASSERT_TRUE(untilStat(run, *pop, PopUp::STAT_OPENED));  // the first is free now
    EXPECT_EQ(slots(*pop), "PPB");
    run.run("tap @popup:HintPop..hint_btn2\nwait 100");
    EXPECT_EQ(videosShown(native), 3);
    EXPECT_FALSE(stm().isStageHintReleased(kStage, 2));
    EXPECT_EQ(slots(*pop), "PPB");

    run.restart();
    EXPECT_TRUE(stm().isStageHintReleased(kStage, 0));
    EXPECT_TRUE(stm().isStageHintReleased(kStage, 1));
    EXPECT_FALSE(stm().isStageHintReleased(kStage, 2));
}

TEST(HintVideo, TheGameOversHintButtonWaitsForAVideoThatIsReady) {
    GameRun run;
    run.startStage(kStage);
    flow::gameOverStage2(run);
    ASSERT_EQ(run.resultPopup(), "GameoverPop");
    run.run("native com.admob.ane videoReady false\n"
            "until @popup:GameoverPop..hint_btn max 400\n"
            "wait 2\n"
            "tap @popup:GameoverPop..hint_btn");
    // The video-failed popup opens over the game over, which stays; nothing released.
    ASSERT_TRUE(untilStat(run, failPop(run), PopUp::STAT_OPENED));
    EXPECT_TRUE(run.gameScene()->popup(GameScene::POP_GAMEOVER)->_isActive());
    EXPECT_FALSE(stm().isStageHintReleased(kStage, 0));
    run.run("tap @popup:AdMovieFailPop.._in.close_btn");
    ASSERT_TRUE(untilStat(run, failPop(run), PopUp::STAT_CLOSED));

    // Tried again with a video ready: the first hint is released and its popup opens on top.
    run.run("native com.admob.ane videoReady true\n"
            "tap @popup:GameoverPop..hint_btn");
    HintPop& pop = hintPop(run);
    ASSERT_TRUE(untilStat(run, pop, PopUp::STAT_OPENED));
    EXPECT_TRUE(stm().isStageHintReleased(kStage, 0));
    EXPECT_EQ(slots(pop), "PB-");
    run.shot("hint_over_game_over");
}
