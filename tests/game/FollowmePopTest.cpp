#include "FollowmePop.h"

#include "AnkeEndPop.h"
#include "GamePopupsBench.h"
#include "display/TextField.h"

namespace {

using popbench::PlayBench;
using popbench::readAsset;

// The play scene's follow-us and thank-you popups.
class FollowmePopTest : public PlayBench {
protected:
    void SetUp() override {
        PlayBench::SetUp();
        rt::Library::instance().loadText("p4popups.json", readAsset("library/p4popups.json"));
        using G = GameScene;
        G::registPopupClass(G::POP_FOLLOWME, G::popupClassOf<G::POP_FOLLOWME, FollowmePop>());
        G::registPopupClass(G::POP_ANKEEND, G::popupClassOf<G::POP_ANKEEND, AnkeEndPop>());
    }
    // Opens a popup of the scene and taps its close button once during the opening and once
    // when opened; the clicks heard and whether each tap started the closing.
    std::pair<std::vector<std::string>, std::vector<bool>> tapCloseThroughOpening(SteppedPopUp& p, rt::MovieClip& btn) {
        testsupport::TraceCapture sounds("sound");
        std::vector<bool> closing;
        ticks(2);
        tap(btn);
        closing.push_back(p.stat == PopUp::STAT_CLOSING);
        ticksUntil([&] { return p.stat == PopUp::STAT_OPENED; }, 40);
        tap(btn);
        closing.push_back(p.stat == PopUp::STAT_CLOSING);
        return {played(sounds), closing};
    }
};

TEST_F(FollowmePopTest, CloseButtonsActOnlyOnceOpened) {
    GameScene& s = playStarted();
    using G = GameScene;
    for (int slot : {G::POP_FOLLOWME, G::POP_ANKEEND}) {
        SCOPED_TRACE(G::POPUP_CLASS_NAMES[slot]);
        auto& p = pop<SteppedPopUp>(slot);
        rt::MovieClip* btn = slot == G::POP_FOLLOWME ? pop<FollowmePop>(slot).close_btn : pop<AnkeEndPop>(slot).close_btn;
        ASSERT_TRUE(btn);
        if (slot == G::POP_FOLLOWME) s.openFollowMePop();
        else s.openAnkeEndPop();
        auto [sounds, closing] = tapCloseThroughOpening(p, *btn);
        EXPECT_EQ(closing, (std::vector<bool>{false, true}));
        EXPECT_EQ(sounds, std::vector<std::string>{"ClickSound"});
        EXPECT_GT(ticksUntil([&] { return p.stat == PopUp::STAT_CLOSED; }, 40), 0);
    }
}

TEST_F(FollowmePopTest, ThankYouShowsItsTextOrTheDefault) {
    GameScene& s = playStarted();
    AnkeEndPop& p = pop<AnkeEndPop>(GameScene::POP_ANKEEND);
    s.openAnkeEndPop();
    EXPECT_EQ(p.main_text->text(), AnkeEndPop::DEFAULT_TEXT);
    p.setMainText("又见面了");
    p._open();
    EXPECT_EQ(p.main_text->text(), "又见面了");
    p._close();
    p._open();
    EXPECT_EQ(p.main_text->text(), "又见面了");
    p.setMainText("");
    p._open();
    EXPECT_EQ(p.main_text->text(), AnkeEndPop::DEFAULT_TEXT);
}

}  // namespace
