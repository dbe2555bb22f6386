// The zoo played through the whole game: the chain from the fountain to the baby gorilla, the
// monkeys and the baby coming to the banana and going again, the negotiation and the threat,
// and every ending, the monkey handed over in the negotiation's first frames and the baby
// handed over during the threat included.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ScenarioSupport.h"
#include "StagePlay.h"
#include "app/Main.h"
#include "core/Value.h"
#include "lib/Pro.h"
#include "play/GameScene.h"
#include "play/ItemCtrl.h"
#include "pomlastage/PomlaStage23.h"

namespace {

using S = PomlaStage23;
constexpr int STAGE = 23;
using scenario::CLOSE_ITEM_POPUP;
// The monkeys stand still at their frame 7, the baby at its frame 13: a few frames after the
// banana is laid out.
constexpr int ARRIVAL_FRAMES = 14;

struct Stage23Play : scenario::StagePlay<S> {
    Stage23Play() : StagePlay(STAGE) {}
    int monkeysShown() const {
        return int(std::count_if(stage->saruArray.begin(), stage->saruArray.end(), [](auto* m) { return m->visible(); }));
    }
    template <class F>
    void until(F done, int max = 300) {
        ASSERT_TRUE(scenario::flow::until(run, done, max));
    }

    // A drop let go in the same frame as it is taken from the panel, on the centre of a target.
    void dropAtOnce(const std::string& itemName, const rt::DisplayObject& target) {
        rt::Rectangle b = target.getBounds(stage);
        const int x = int(b.x + b.width / 2), y = int(b.y + b.height / 2) + 75;
        run.run("press @item:" + itemName + "\nrelease-at " + std::to_string(x) + " " + std::to_string(y));
    }
    // Five unrelated items fill the panel without a popup.
    void fillPanel() {
        while (run.gameScene()->itemCtrl->itemVector.size() < 5) run.gameScene()->registGetItem(item("ICE"), true);
    }
    void freeOneSlot() { run.gameScene()->itemCtrl->_del(std::uint32_t(item("ICE"))); }

    // The fountain, the giraffe's frame 34, the banana off the tree.
    void getBanana() {
        press("funsui_mc");
        until([&] { return stage->bananaTapOkFlg; }, 80);
        take("banana_tree_mc");
        ASSERT_EQ(held("BANANA"), 1);
    }
    void layBanana() {
        drop("BANANA", "bananaUse_area");
        ASSERT_EQ(stage->bananaStat, S::BANANA_STAT_SARU);
        run.ticks(ARRIVAL_FRAMES);
    }
    void getBaby() {
        getBanana();
        layBanana();
        take("kogorira_mc");
        ASSERT_EQ(held("KOGORIRA"), 1);
    }
    void getMonkey() {
        getBanana();
        layBanana();
        take("saru_mc1");
        ASSERT_EQ(held("SARU"), 1);
    }
    // The gorilla turned, then the negotiation started.
    void negotiate() {
        press("gorira_back_mc");
        press("gorira_mc");
        ASSERT_EQ(stage->shStat, S::SH_STAT_KOUSHOU);
    }
};

}  // namespace

// ---- Every ending

TEST(Stage23, EveryEndingByTapsAndDrops) {
    struct Case {
        const char* name;
        void (*moves)(Stage23Play&);
        const char* end;
        const char* popup;
        std::vector<int> cards;
        int hero;
    };
    const Case cases[] = {
        {"baby_to_the_gorilla", [](Stage23Play& p) {
             p.getBaby();
             p.drop("KOGORIRA", "gorira_area");
         }, "EVENT_CLEAR", "ClearPop", {0}, S::SH_STAT_CLEAR},
        // The banana lies at the gorilla, is taken back and laid there again; the gorilla pays
        // it no heed until the baby comes.
        {"baby_with_the_banana_at_the_gorilla", [](Stage23Play& p) {
             p.getBaby();
             p.take("banana_mc");
             p.drop("BANANA", "gorira_area");
             ASSERT_EQ(p.stage->bananaStat, S::BANANA_STAT_GORIRA);
             p.take("banana_gorira_mc");
             ASSERT_EQ(p.stage->bananaStat, S::BANANA_STAT_NONE);
             p.drop("BANANA", "gorira_area");
             ASSERT_EQ(p.stage->goriraStat, S::GORIRA_STAT_BACK);
             p.drop("KOGORIRA", "gorira_area");
             ASSERT_FALSE(p.stage->banana_gorira_mc->visible());
         }, "EVENT_CLEAR", "ClearPop", {1}, S::SH_STAT_CLEAR},
        // The baby handed over while the banana waits on the ground counts as without it.
        {"baby_with_the_banana_on_the_ground", [](Stage23Play& p) {
             p.getBaby();
             ASSERT_EQ(p.stage->bananaStat, S::BANANA_STAT_SARU);
             p.press("gorira_back_mc");
             p.drop("KOGORIRA", "gorira_area");
         }, "EVENT_CLEAR", "ClearPop", {0}, S::SH_STAT_CLEAR},
        {"monkey_to_the_gorilla_with_its_back_turned", [](Stage23Play& p) {
             p.getMonkey();
             p.drop("SARU", "gorira_area");
             ASSERT_EQ(p.stage->goriraStat, S::GORIRA_STAT_IKAKU);
         }, "EVENT_GAMEOVER", "GameoverPop", {2}, S::SH_STAT_BAD_SARU},
        {"kenta", [](Stage23Play& p) { p.press("kenta_mc"); }, "EVENT_GAMEOVER", "GameoverPop", {3},
         S::SH_STAT_TSURESARI},
        {"kenta_after_the_gorilla_turned", [](Stage23Play& p) {
             p.press("gorira_back_mc");
             ASSERT_EQ(p.stage->shStat, S::SH_STAT_SHOCK);
             p.press("kenta_mc");
         }, "EVENT_GAMEOVER", "GameoverPop", {3}, S::SH_STAT_TSURESARI},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage23Play p;
        c.moves(p);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(p.decided());
        EXPECT_EQ(p.run.endEvents(), 0);
        EXPECT_FALSE(p.stage->otouto_fkds->visible());
        p.run.run("mark");
        p.run.ticks(20);
        p.run.shot(std::string(c.name) + "_decided");
        ASSERT_TRUE(scenario::flow::until(p.run, [&] { return p.run.endEvents() > 0; }, 400));
        EXPECT_EQ(p.run.endEvent(), c.end);
        EXPECT_EQ(p.stage->shStat, c.hero);
        if (std::string(c.end) == "EVENT_CLEAR") {
            EXPECT_EQ(p.stage->gorira_end_mc->currentFrame(), 256);
            EXPECT_TRUE(p.stage->gorira_end_mc->visible());
            EXPECT_EQ(p.stage->otouto_mc->currentFrame(), 75);
            const bool banana = c.cards == std::vector<int>{1};
            EXPECT_EQ(p.stage->kogorira_end_banana_mc->visible(), banana);
            EXPECT_EQ(p.stage->kogorira_end_mc->visible(), !banana);
            p.run.run("expect sound op=play asset=JumpSound\nexpect sound op=play asset=JungleSound");
        } else if (c.hero == S::SH_STAT_TSURESARI) {
            EXPECT_EQ(p.stage->kenta_tsuresari_mc->currentFrame(), 69);
            EXPECT_FALSE(p.stage->kenta_mc->visible());
            p.run.run("expect sound op=play asset=GrapSound");
        } else {
            p.run.run("expect sound op=play asset=SaruSound");
        }
        p.run.shot(std::string(c.name) + "_end");
        EXPECT_EQ(p.run.resultPopup(), c.popup);
        EXPECT_EQ(p.run.endEvents(), 1);
        EXPECT_EQ(p.run.ownedCardsOfStage(STAGE), c.cards);
    }
}

// The monkey's flight reaches the hero before the negotiation's frame 37, which leaves him in
// his bad scene, so that its last frame still ends the stage.
TEST(Stage23, AMonkeyHandedOverInTheNegotiationsFirstFramesStillEndsTheGame) {
    Stage23Play p;
    p.getMonkey();
    p.negotiate();
    p.dropAtOnce("SARU", *p.stage->gorira_area);
    ASSERT_TRUE(p.stage->toGameOverFlg[0]);
    EXPECT_LE(p.stage->sh_koushou_mc->currentFrame(), 3);
    p.until([&] { return p.stage->shStat == S::SH_STAT_BAD_SARU; }, 60);
    EXPECT_LT(p.stage->sh_koushou_mc->currentFrame(), 37);
    p.until([&] { return p.stage->sh_koushou_mc->currentFrame() > 37; }, 20);
    EXPECT_EQ(p.stage->shStat, S::SH_STAT_BAD_SARU);
    p.until([&] { return p.run.endEvents() > 0; }, 60);
    EXPECT_EQ(p.run.endEvent(), "EVENT_GAMEOVER");
    EXPECT_EQ(p.run.resultPopup(), "GameoverPop");
    EXPECT_EQ(p.run.ownedCardsOfStage(STAGE), std::vector<int>{2});
}

// The threat's end finds the gorilla noticing its baby and leaves its ending on show.
TEST(Stage23, TheBabyHandedOverDuringTheThreatKeepsTheGorillasEndingOnShow) {
    Stage23Play p;
    p.getBaby();
    p.negotiate();
    p.until([&] { return p.stage->shStat == S::SH_STAT_SHOCK; }, 60);
    ASSERT_EQ(p.stage->goriraStat, S::GORIRA_STAT_IKAKU);
    p.drop("KOGORIRA", "gorira_area");
    ASSERT_TRUE(p.stage->toClearFlg[0]);
    ASSERT_EQ(p.stage->goriraStat, S::GORIRA_STAT_KIZUKI);
    // The threat's inner clip runs on, hidden, past its frame 48.
    p.run.ticks(40);
    EXPECT_EQ(p.stage->goriraStat, S::GORIRA_STAT_KIZUKI);
    EXPECT_TRUE(p.stage->gorira_end_mc->visible());
    EXPECT_FALSE(p.stage->gorira_mc->visible());
    p.run.shot("ending_after_the_threat");
    p.until([&] { return p.run.endEvents() > 0; }, 300);
    EXPECT_EQ(p.run.endEvent(), "EVENT_CLEAR");
    EXPECT_TRUE(p.stage->gorira_end_mc->visible());
    EXPECT_EQ(p.run.ownedCardsOfStage(STAGE), std::vector<int>{0});
}

// ---- The negotiation and the threat

TEST(Stage23, TheNegotiationBringsTheThreatWhichEndsByItself) {
    Stage23Play p;
    p.getBaby();
    p.press("gorira_back_mc");
    EXPECT_EQ(p.stage->goriraStat, S::GORIRA_STAT_DEFAULT);
    EXPECT_EQ(p.stage->shStat, S::SH_STAT_SHOCK);
    EXPECT_FALSE(p.stage->otouto_fkds->visible());
    p.press("gorira_mc");
    ASSERT_EQ(p.stage->shStat, S::SH_STAT_KOUSHOU);
    p.run.ticks(10);
    // Before the threat each tap starts the negotiation again.
    p.press("gorira_mc");
    EXPECT_EQ(p.stage->sh_koushou_mc->currentFrame(), 2);
    // While he negotiates the baby is refused and Kenta is not heard.
    p.drop("KOGORIRA", "gorira_area");
    EXPECT_EQ(p.held("KOGORIRA"), 1);
    p.press("kenta_mc");
    EXPECT_EQ(p.stage->shStat, S::SH_STAT_KOUSHOU);
    EXPECT_FALSE(p.decided());
    p.run.run("mark");
    p.until([&] { return p.stage->goriraStat == S::GORIRA_STAT_IKAKU; }, 30);
    EXPECT_EQ(p.stage->sh_koushou_mc->currentFrame(), 20);
    p.run.run("expect sound op=play asset=Gorira1Sound");
    p.run.ticks(5);
    p.run.shot("threat");
    p.press("gorira_mc");
    EXPECT_GT(p.stage->sh_koushou_mc->currentFrame(), 20) << "the threatening gorilla starts nothing";
    p.until([&] { return p.stage->shStat == S::SH_STAT_SHOCK; }, 30);
    EXPECT_EQ(p.stage->sh_koushou_mc->currentFrame(), 37);
    int frames = 0;
    p.until([&] { return p.stage->goriraStat == S::GORIRA_STAT_DEFAULT || (++frames, false); }, 60);
    EXPECT_EQ(frames, (48 - 2) - (37 - 20)) << "the threat's frame 48, played from its frame 2 at the negotiation's 20";
    EXPECT_TRUE(p.stage->gorira_mc->visible());
    p.press("gorira_mc");
    EXPECT_EQ(p.stage->shStat, S::SH_STAT_KOUSHOU);
    EXPECT_FALSE(p.run.endEvents());
}

// ---- The banana, the monkeys and the baby

TEST(Stage23, TheTreesBananaWaitsForTheGiraffeToDrinkAndComesOffOnce) {
    Stage23Play p;
    p.press("banana_tree_mc");
    EXPECT_EQ(p.stage->bananaStat, S::BANANA_STAT_TREE);
    p.run.run("mark");
    p.press("funsui_mc");
    p.run.run("expect sound op=play asset=Water6Sound");
    EXPECT_EQ(p.stage->funsuiStat, S::FUNSUI_STAT_WATER);
    EXPECT_EQ(p.stage->kirinStat, S::KIRIN_STAT_WATER);
    p.until([&] { return p.stage->kirin_mc->currentFrame() == 33; }, 40);
    p.press("banana_tree_mc");
    EXPECT_EQ(p.stage->bananaStat, S::BANANA_STAT_TREE) << "the giraffe still watches";
    p.run.ticks(1);
    ASSERT_TRUE(p.stage->bananaTapOkFlg);
    // A full panel refuses it, and the banana stays on the tree to be tapped again.
    p.fillPanel();
    p.press("banana_tree_mc");
    EXPECT_EQ(p.stage->bananaStat, S::BANANA_STAT_TREE);
    EXPECT_FALSE(p.stage->bananaGetFlg);
    EXPECT_TRUE(p.stage->banana_tree_mc->visible());
    p.freeOneSlot();
    p.take("banana_tree_mc");
    EXPECT_EQ(p.held("BANANA"), 1);
    EXPECT_EQ(p.stage->bananaStat, S::BANANA_STAT_NONE);
    EXPECT_FALSE(p.stage->banana_tree_mc->visible());
    // The giraffe drinks on to its frame 54 and stays there; the fountain stays on.
    p.until([&] { return p.stage->kirin_mc->currentFrame() == 54; }, 40);
    p.run.ticks(10);
    EXPECT_EQ(p.stage->kirin_mc->currentFrame(), 54);
    p.press("funsui_mc");
    EXPECT_EQ(p.stage->funsuiStat, S::FUNSUI_STAT_WATER);
    p.run.shot("giraffe_drinking");
    // Laid anywhere but the square or the gorilla, the banana stays in the panel.
    p.drop("BANANA", "kenta_mc");
    EXPECT_EQ(p.held("BANANA"), 1);
    EXPECT_EQ(p.stage->bananaStat, S::BANANA_STAT_NONE);
}

TEST(Stage23, WhoeverIsNotTakenYetComesToTheBananaAndLeavesWithIt) {
    struct Case {
        const char* name;
        const char* first;  // taken at the first arrival
        int monkeysAfter;   // shown once the banana is laid out again
        bool babyAfter;
    };
    const Case cases[] = {
        {"a_monkey_taken", "saru_mc5", 0, true},
        {"the_baby_taken", "kogorira_mc", S::SARU_NUM, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Stage23Play p;
        p.getBanana();
        p.drop("BANANA", "bananaUse_area");
        EXPECT_EQ(p.monkeysShown(), S::SARU_NUM);
        EXPECT_TRUE(p.stage->kogorira_mc->visible());
        // Arriving, the monkeys cannot be taken yet.
        p.press("saru_mc5");
        EXPECT_FALSE(p.stage->saruGetFlg);
        p.run.ticks(ARRIVAL_FRAMES);
        EXPECT_EQ(p.stage->saruArray[4]->currentFrame(), 7);
        p.run.shot(std::string(c.name) + "_arrived");
        p.take(c.first);
        const bool monkey = std::string(c.first) != "kogorira_mc";
        EXPECT_EQ(monkey ? p.stage->saruGetFlg : p.stage->kogoriraGetFlg, true);
        EXPECT_EQ(p.monkeysShown(), monkey ? 0 : S::SARU_NUM);
        EXPECT_EQ(p.stage->kogorira_mc->visible(), monkey);
        // The banana taken again: who is left goes, out of sight at the end of the leaving.
        p.take("banana_mc");
        EXPECT_EQ(p.stage->bananaStat, S::BANANA_STAT_NONE);
        p.run.ticks(ARRIVAL_FRAMES);
        EXPECT_EQ(p.monkeysShown(), 0);
        if (monkey) {
            EXPECT_EQ(p.stage->kogorira_mc->currentFrame(), 1) << "the baby's leaving ended";
        }
        p.layBanana();
        EXPECT_EQ(p.monkeysShown(), c.monkeysAfter);
        EXPECT_EQ(p.stage->kogorira_mc->visible() && p.stage->kogorira_mc->currentFrame() == 13, c.babyAfter);
        p.run.shot(std::string(c.name) + "_laid_again");
    }
}

TEST(Stage23, AFullPanelRefusesEveryPickUpAndLeavesEachSourceToBeTappedAgain) {
    Stage23Play p;
    p.getBanana();
    p.layBanana();
    p.fillPanel();
    for (const char* source : {"saru_mc1", "kogorira_mc", "banana_mc"}) {
        SCOPED_TRACE(source);
        p.press(source);
        EXPECT_FALSE(p.stage->saruGetFlg);
        EXPECT_FALSE(p.stage->kogoriraGetFlg);
        EXPECT_EQ(p.stage->bananaStat, S::BANANA_STAT_SARU);
        EXPECT_EQ(p.monkeysShown(), S::SARU_NUM);
        EXPECT_TRUE(p.stage->kogorira_mc->visible());
        EXPECT_TRUE(p.stage->banana_mc->visible());
    }
    p.freeOneSlot();
    p.take("saru_mc1");
    EXPECT_TRUE(p.stage->saruGetFlg);
    EXPECT_EQ(p.monkeysShown(), 0);
}

// ---- After a decision

TEST(Stage23, ADecisionClosesThePanelLocksThePagesAndIgnoresTapsAndDrops) {
    Stage23Play p;
    p.getBanana();
    ASSERT_EQ(p.run.gameScene()->itemCtrl->stat, ItemCtrl::STAT_OPENED);
    p.press("kenta_mc");
    ASSERT_TRUE(p.stage->toGameOverFlg[1]);
    EXPECT_EQ(p.run.gameScene()->itemCtrl->stat, ItemCtrl::STAT_CLOSING);
    EXPECT_TRUE(p.run.gameScene()->stageMoveLockFlg);
    p.press("gorira_back_mc");
    EXPECT_EQ(p.stage->goriraStat, S::GORIRA_STAT_BACK);
    rt::Rectangle square = p.stage->bananaUse_area->getBounds(p.stage);
    EXPECT_FALSE(p.stage->useItem(p.item("BANANA"), int(square.x + 10), int(square.y + 10)));
    EXPECT_EQ(p.stage->bananaStat, S::BANANA_STAT_NONE);
    EXPECT_EQ(p.held("BANANA"), 1);
    p.until([&] { return p.run.endEvents() > 0; }, 200);
    EXPECT_EQ(p.run.endEvent(), "EVENT_GAMEOVER");
}
