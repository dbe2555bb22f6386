// The tutorial: opened by the intro's close while it was never closed, its sound cues and its
// buttons on frame 409 only, close and replay, and never again once closed.
#include "GamePopupsBench.h"

#include "clips/gamepopups/HowToPlayCaption.h"

namespace {

using popbench::PlayBench;

class HowToPlayPopTest : public PlayBench {
protected:
    // A first play up to the tutorial's opening.
    HowToPlayPop& untilTutorialOpened() {
        GameScene& s = play(0);
        EXPECT_EQ(ticksUntil([&] { return s.stageStartFlg(); }, 100), 84);
        HowToPlayPop& t = tutorial();
        // Opened on the intro's last step, which is also the first of its twelve fade steps.
        EXPECT_EQ(t.stat, PopUp::STAT_OPENING);
        EXPECT_NEAR(t.alpha(), 1.0 / 12, 1e-12);
        EXPECT_EQ(ticksUntil([&] { return t.stat == PopUp::STAT_OPENED; }, 20), 11);
        return t;
    }
};

TEST_F(HowToPlayPopTest, PlaysItsCuesAndOffersCloseAndReplayOnlyOnFrame409) {
    HowToPlayPop& t = untilTutorialOpened();
    EXPECT_EQ(t.currentFrame(), 2);
    testsupport::TraceCapture sounds("sound");
    std::vector<std::pair<int, std::string>> cues;
    std::size_t heard = 0;
    while (t.currentFrame() < HowToPlayPop::FRAME_END) {
        EXPECT_FALSE(t.close_btn->visible() || t.replay_btn->visible() || t.close_btn2->visible()) << t.currentFrame();
        player->tick();
        auto now = played(sounds);
        for (; heard < now.size(); ++heard) cues.emplace_back(t.currentFrame(), now[heard]);
    }
    EXPECT_EQ(cues, (std::vector<std::pair<int, std::string>>{
                        {14, "EatSound"}, {35, "EatSound"}, {56, "EatSound"}, {225, "ItemSound"}, {355, "UmbrellaSound"}}));
    EXPECT_TRUE(t.close_btn->visible());
    EXPECT_TRUE(t.replay_btn->visible());
    EXPECT_FALSE(t.close_btn2->visible());
    ticks(5);
    EXPECT_EQ(t.currentFrame(), HowToPlayPop::FRAME_END);
}

TEST_F(HowToPlayPopTest, EachPageBringsItsCaptionWhichRunsItsFramesOnceAndHolds) {
    HowToPlayPop& t = untilTutorialOpened();
    auto caption = [&]() -> HowToPlayCaption* {
        for (auto& c : t.childrenSnapshot())
            if (auto* cap = dynamic_cast<HowToPlayCaption*>(c.get())) return cap;
        return nullptr;
    };
    HowToPlayCaption* first = caption();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->className(), HowToPlayCaption::classNameOf(1));
    EXPECT_FALSE(first->visible());
    EXPECT_TRUE(first->isPlaying());
    ticks(1);
    EXPECT_TRUE(first->visible());
    ticks(12);
    EXPECT_EQ(first->currentFrame(), HowToPlayCaption::FRAME_STOP);
    EXPECT_FALSE(first->isPlaying());
    ticksUntil([&] { return t.currentFrame() == 111; }, 200);
    HowToPlayCaption* second = caption();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->className(), HowToPlayCaption::classNameOf(2));
    EXPECT_EQ(second->currentFrame(), 1);
}

TEST_F(HowToPlayPopTest, OnceClosedItIsSavedAndNeverOpensAgain) {
    HowToPlayPop& t = untilTutorialOpened();
    ticksUntil([&] { return t.close_btn->visible(); }, 500);
    testsupport::TraceCapture sounds("sound");
    tap(*t.close_btn);
    EXPECT_TRUE(stm->howToPlayFlg());
    EXPECT_EQ(t.stat, PopUp::STAT_CLOSING);
    EXPECT_EQ(played(sounds), (std::vector<std::string>{"ClickSound", "SelectSound"}));
    EXPECT_FALSE(t.close_btn->visible());
    EXPECT_FALSE(t.replay_btn->visible());
    EXPECT_EQ(ticksUntil([&] { return t.stat == PopUp::STAT_CLOSED; }, 20), 12);

    // The next play (not a retry) shows the intro, but the tutorial stays closed.
    GameScene& next = play(1);
    ticksUntil([&] { return next.stageStartFlg(); }, 100);
    ticks(20);
    EXPECT_EQ(tutorial().stat, PopUp::STAT_CLOSED);
}

TEST_F(HowToPlayPopTest, LeftWithoutClosingItOpensAgainAtTheNextIntro) {
    untilTutorialOpened();
    GameScene& next = play(1);
    ticksUntil([&] { return next.stageStartFlg(); }, 100);
    EXPECT_EQ(tutorial().stat, PopUp::STAT_OPENING);
    EXPECT_FALSE(stm->howToPlayFlg());
}

TEST_F(HowToPlayPopTest, AReplayCanBeClosedAtAnyMomentAndStopsWhereItIs) {
    HowToPlayPop& t = untilTutorialOpened();
    ticksUntil([&] { return t.replay_btn->visible(); }, 500);
    testsupport::TraceCapture sounds("sound");
    tap(*t.replay_btn);
    EXPECT_EQ(played(sounds), std::vector<std::string>{"ClickSound"});
    EXPECT_FALSE(t.replay_btn->visible());
    EXPECT_FALSE(t.close_btn->visible());
    EXPECT_TRUE(t.close_btn2->visible());
    EXPECT_TRUE(t.isPlaying());
    ticks(30);
    EXPECT_FALSE(stm->howToPlayFlg());
    int frame = t.currentFrame();
    tap(*t.close_btn2);
    EXPECT_TRUE(stm->howToPlayFlg());
    EXPECT_FALSE(t.isPlaying());
    EXPECT_EQ(t.currentFrame(), frame + 1);  // the tap's press and release are a tick apart
    ticks(5);
    EXPECT_EQ(t.currentFrame(), frame + 1);
    EXPECT_EQ(t.stat, PopUp::STAT_CLOSING);
}

TEST_F(HowToPlayPopTest, TapsWhileFadingDoNothing) {
    GameScene& s = play(0);
    ticksUntil([&] { return s.stageStartFlg(); }, 100);
    HowToPlayPop& t = tutorial();
    // The buttons do not show while fading in; shown by hand, they still do not act.
    t.close_btn->setVisible(true);
    tap(*t.close_btn);
    EXPECT_FALSE(stm->howToPlayFlg());
    EXPECT_EQ(t.stat, PopUp::STAT_OPENING);
}

}  // namespace
