// The video-failed and video-help popups in the play scene: a video that cannot play opens
// the failed popup, and either close button acts only while its popup is opened.
#include "GamePopupsBench.h"

#include "popups/AdMovieFailPop.h"
#include "popups/AdMovieHelpPop.h"

namespace {

using popbench::PlayBench;

class AdMoviePopsTest : public PlayBench {
protected:
    void SetUp() override {
        PlayBench::SetUp();
        rt::Library::instance().loadText("p3popups.json", popbench::readAsset("library/p3popups.json"));
        using G = GameScene;
        // Each popup number is bound to its class here, after the base bench is set up, so fail()
        // and help() find objects of the types they ask for.
        G::registPopupClass(G::POP_ADMOVIEFAIL, G::popupClassOf<G::POP_ADMOVIEFAIL, AdMovieFailPop>());
        G::registPopupClass(G::POP_ADMOVIEHELP, G::popupClassOf<G::POP_ADMOVIEHELP, AdMovieHelpPop>());
    }
    AdMovieFailPop& fail() const { return pop<AdMovieFailPop>(GameScene::POP_ADMOVIEFAIL); }
    AdMovieHelpPop& help() const { return pop<AdMovieHelpPop>(GameScene::POP_ADMOVIEHELP); }
};

TEST_F(AdMoviePopsTest, AVideoNotReadyOpensTheFailedPopupWhichClosesOnlyWhenOpened) {
    playStarted();
    bool called = false, rewarded = true;
    scene->playVideoReward([&](bool r) {
        called = true;
        rewarded = r;
    });
    // Passes whether or not the callback has run by now; what it rules out is a call that grants
    // the reward.
    EXPECT_FALSE(called && rewarded);
    AdMovieFailPop& p = fail();
    EXPECT_EQ(p.stat, PopUp::STAT_OPENING);
    // The first tap lands while the popup is still opening and must not start the close; the same
    // tap after STAT_OPENED does.
    tap(*p.close_btn);
    EXPECT_NE(p.stat, PopUp::STAT_CLOSING);
    ticksUntil([&] { return p.stat == PopUp::STAT_OPENED; }, 20);
    ASSERT_EQ(p.stat, PopUp::STAT_OPENED);
    EXPECT_TRUE(p._isActive());
    tap(*p.close_btn);
    EXPECT_EQ(p.stat, PopUp::STAT_CLOSING);
    EXPECT_FALSE(p._isActive());
    EXPECT_GT(ticksUntil([&] { return p.stat == PopUp::STAT_CLOSED; }, 10), 0);
    EXPECT_FALSE(p.visible());
}

TEST_F(AdMoviePopsTest, TheHelpPopupFadesOverEightStepsAtTwentyFourFrames) {
    playStarted();
    scene->openAdMovieHelpPop();
    AdMovieHelpPop& p = help();
    // Six ticks, the step taken by the tap and one more tick make the eight steps of the opening
    // fade, so the popup is still opening after seven and opened at the eighth.
    ticks(6);
    tap(*p.close_btn);  // still opening (the tap takes a step)
    EXPECT_EQ(p.stat, PopUp::STAT_OPENING);
    ticks(1);
    EXPECT_EQ(p.stat, PopUp::STAT_OPENED);
    EXPECT_DOUBLE_EQ(p.alpha(), 1);
    tap(*p.close_btn);
    EXPECT_EQ(p.stat, PopUp::STAT_CLOSING);
    EXPECT_EQ(ticksUntil([&] { return p.stat == PopUp::STAT_CLOSED; }, 20), 8);
}

}  // namespace
