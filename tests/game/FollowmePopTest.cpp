/*
 * Checks when the follow-us and thank-you popups accept a closing tap, which text the thank-you
 * popup shows, and what closing the follow-us popup does to the interstitial's switches. The first
 * fixture opens both popups inside a play scene and drives them with player ticks and pointer
 * taps. The second builds a title scene and an ad manager by hand and steps a popup directly
 * through its play_loop. In both, the library files are loaded before the objects that are built
 * from them.
 */
#include "popups/FollowmePop.h"

#include "popups/AnkeEndPop.h"
#include "GamePopupsBench.h"
#include "display/TextField.h"
#include <fstream>
#include <iterator>

#include "TestStage.h"
#include "TitleBench.h"
#include "title/TitleScene.h"
#include "lib/InterAdMC.h"
#include "system/AdManager.h"

namespace {

using popbench::PlayBench;
using popbench::readAsset;

// The play scene's follow-us and thank-you popups.
class FollowmePopTest : public PlayBench {
protected:
    // The base set-up has to run first: it empties the scene's popup table and fills in its own
    // slots, so classes registered earlier would be lost. The added slots need no clean-up here,
    // because the base tear-down restores the whole table.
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
        // The state is read straight after the release, with no tick between, so an accepted tap
        // must start the closing within its own handler.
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
        // pop() is an unchecked static cast, so the type asked for must match the slot. The button
        // is fetched through each popup's own class, while the stepping needs only the shared
        // base.
        rt::MovieClip* btn = slot == G::POP_FOLLOWME ? pop<FollowmePop>(slot).close_btn : pop<AnkeEndPop>(slot).close_btn;
        ASSERT_TRUE(btn);
        if (slot == G::POP_FOLLOWME) s.openFollowMePop();
        else s.openAnkeEndPop();
        auto [sounds, closing] = tapCloseThroughOpening(p, *btn);
        // The tap during the opening must be ignored without a sound, so two taps give a single
        // click.
        EXPECT_EQ(closing, (std::vector<bool>{false, true}));
        EXPECT_EQ(sounds, std::vector<std::string>{"ClickSound"});
        // ticksUntil returns -1 when it gives up, hence the test for a positive count. It also
        // sees the popup closed before the next slot's turn.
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
    // A text once set must outlast closing and opening again.
    p._close();
    p._open();
    EXPECT_EQ(p.main_text->text(), "又见面了");
    p.setMainText("");
    p._open();
    EXPECT_EQ(p.main_text->text(), AnkeEndPop::DEFAULT_TEXT);
}

}  // namespace

// Closing the follow-us popup on the title turns the own interstitial's switches on.
namespace {

class FollowmePopTitleTest : public testbench::GameSceneBench {
protected:
    void SetUp() override {
        GameSceneBench::SetUp();
        for (const char* f : {"title.json", "ownads.json", "p4popups.json"}) rt::Library::instance().loadText(f, testbench::readLibraryFile(f));
        // This is a class-wide value, so it is set before the title is built and put back to false
        // in the tear-down for later tests.
        TitleScene::autoIn = false;
        title = rt::make<TitleScene>();
        main->addChild(title);
        main->adManager = std::make_shared<AdManager>(main.get(), "127.0.0.1:1", 122, "pomla2", "1.4.0");
        main->adManager->interAdMC = rt::make<InterAdMC>(*main, *main->adManager, "http://127.0.0.1:1/ad", 60, false, "");
    }
    void TearDown() override {
        // The interstitial was built with a reference to the manager, so it is released first. The
        // base tear-down comes last, since the steps before it still use main.
        main->adManager->interAdMC.reset();
        main->adManager.reset();
        title->_remove();
        title->_delete();
        main->removeChild(title.get());
        title.reset();
        TitleScene::autoIn = false;
        GameSceneBench::TearDown();
    }
    // Opens and closes a follow-us popup of the host with both switches off before.
    std::pair<bool, bool> switchesAfterClosing(IFScene* host) {
        BaseInterAdMC& ad = *main->adManager->interAdMC;
        // Both switches start off, so one found on afterwards was turned on by this popup's run.
        ad.setHouchiOn(false);
        ad.setChudanFukkiOn(false);
        // The popup is a child of the title in either case, so only the host passed here differs
        // between the two calls.
        auto pop = rt::make<FollowmePop>(main.get(), host);
        title->addChild(pop);
        pop->_init();
        pop->_open();
        rt::Event step(rt::Event::ENTER_FRAME);
        // No player tick runs here; each play_loop call is one step. The limit of 20 keeps a stuck
        // popup from hanging the test, and the check of STAT_CLOSED below then reports it.
        for (int i = 0; i < 20 && pop->stat != PopUp::STAT_OPENED; ++i) pop->play_loop(step);
        pop->_close();
        for (int i = 0; i < 20 && pop->stat != PopUp::STAT_CLOSED; ++i) pop->play_loop(step);
        EXPECT_EQ(pop->stat, PopUp::STAT_CLOSED);
        pop->_remove();
        title->removeChild(pop.get());
        return {ad.getHouchiOn(), ad.getChudanFukkiOn()};
    }
    std::shared_ptr<TitleScene> title;
};

TEST_F(FollowmePopTitleTest, ClosingOnTheTitleSwitchesTheInterstitialOnAndElsewhereNot) {
    EXPECT_EQ(switchesAfterClosing(title.get()), std::make_pair(true, true));
    // A null host stands for any place other than the title: the popup still opens and closes, but
    // both switches must stay off.
    EXPECT_EQ(switchesAfterClosing(nullptr), std::make_pair(false, false));
}

}  // namespace
