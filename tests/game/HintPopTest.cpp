// The hint popup in the play scene: hints offered in order from the saved flags, a panel's
// texts, the video-help button on Android while opened only, and a hint button with no video
// ready closing the popup for the video-failed popup without releasing anything.
#include "GamePopupsBench.h"

#include "popups/HintPop.h"
#include "display/TextField.h"

namespace {

using popbench::PlayBench;

class HintPopTest : public PlayBench {
protected:
    void SetUp() override {
        PlayBench::SetUp();
        rt::Library::instance().loadText("p3popups.json", popbench::readAsset("library/p3popups.json"));
        using G = GameScene;
        G::registPopupClass(G::POP_HINT, G::popupClassOf<G::POP_HINT, HintPop>());
    }
    HintPop& hints() const { return pop<HintPop>(GameScene::POP_HINT); }
    // What each slot shows: 'P' panel, 'B' button, '-' nothing.
    static std::string shown(const HintPop& p) {
        std::string out;
        for (int i = 0; i < HintPop::SLOT_NUM; ++i)
            out += p.hint[i]->visible() ? 'P' : p.hint_btn[i]->visible() ? 'B' : '-';
        return out;
    }
};

TEST_F(HintPopTest, HintsAreOfferedInOrderFromTheSavedFlags) {
    struct Case {
        const char* name;
        std::vector<int> released;
        const char* expected;
    } cases[] = {
        {"none", {}, "B--"},
        {"the first", {0}, "PB-"},
        {"the second alone", {1}, "B-B"},
        {"the first two", {0, 1}, "PPB"},
        {"all three", {0, 1, 2}, "PPP"},
    };
    int selectNo = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int slot : c.released) stm->releaseStageHint(selectNo, slot);
        playStarted(selectNo);
        scene->openHintPop();
        EXPECT_EQ(shown(hints()), c.expected);
        EXPECT_EQ(hints().hintNum(), 3);
        ++selectNo;  // a stage of its own for each case
    }
}

TEST_F(HintPopTest, PanelsShowTheHintNamesAndTexts) {
    stm->releaseStageHint(2, 0);
    playStarted(2);
    scene->openHintPop();
    const HintPop& p = hints();
    EXPECT_EQ(p.hint[0]->child<rt::TextField>("title_text")->text(), "提示１");
    EXPECT_EQ(p.hint[0]->child<rt::TextField>("hint_text")->text(), "h1");
    EXPECT_EQ(p.hint[1]->child<rt::TextField>("title_text")->text(), "提示２");
}

TEST_F(HintPopTest, TheHelpButtonShowsOnAndroidFromOpenedUntilClosing) {
    for (int os : {Main::OS_TYPE_ANDROID, Main::OS_TYPE_OTHERS}) {
        SCOPED_TRACE(os);
        main->osType = os;
        playStarted(1);
        scene->openHintPop();
        HintPop& p = hints();
        ticks(12);
        EXPECT_FALSE(p.adMovieHelp_btn->visible());
        ticks(1);
        ASSERT_EQ(p.stat, PopUp::STAT_OPENED);
        EXPECT_EQ(p.adMovieHelp_btn->visible(), os == Main::OS_TYPE_ANDROID);
        tap(*p.close_btn);
        EXPECT_FALSE(p.adMovieHelp_btn->visible());
        leave();
    }
}

TEST_F(HintPopTest, AHintButtonWithNoVideoReadyOpensTheFailedPopupAndReleasesNothing) {
    stm->releaseStageHint(3, 0);
    playStarted(3);
    scene->openHintPop();
    HintPop& p = hints();
    ticks(3);  // a button acts while opening too
    tap(*p.hint_btn[1]);
    EXPECT_EQ(p.hintNo(), 1);
    EXPECT_EQ(failPop().opens, 1);
    EXPECT_EQ(p.stat, PopUp::STAT_CLOSING);
    EXPECT_FALSE(stm->isStageHintReleased(3, 1));
}

TEST_F(HintPopTest, TheSlotAskedForStaysWithinTheHints) {
    playStarted();
    HintPop& p = hints();
    for (auto [in, out] : {std::pair{-4, 0}, {1, 1}, {7, 2}}) {
        p.hintNo(in);
        EXPECT_EQ(p.hintNo(), out);
    }
}

}  // namespace
