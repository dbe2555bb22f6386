// The museum heist played through the whole game: the one way out through the attic window
// and the ten arrests along the way, by taps on the museum's objects and drops of what the
// thief picks up, with the two floors' scroll, the lock panel and the walking buttons.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ScenarioSupport.h"
#include "app/Main.h"
#include "display/MovieClip.h"
#include "lib/Pro.h"
#include "play/GameScene.h"
#include "play/ItemCtrl.h"
#include "pomlastage/PomlaStage29.h"

namespace {

using S = PomlaStage29;
using scenario::flow::until;


// One run of the stage, with the player's steps of the heist.
struct Heist {
    scenario::GameRun run;
    S* s = nullptr;

    Heist() {
        run.startStage(29);
        s = &run.stage<S>();
    }

    // A wait that does not end stops the whole play, saying where the heist stood.
    void waitFor(const std::function<bool()>& done, int max = 800, const std::string& what = "") {
        if (!until(run, done, max))
            throw std::runtime_error("waited in vain for " + what + " (hero state " + std::to_string(s->shStat) + ")");
    }
    void waitStat(int stat, int max = 800) {
        waitFor([&] { return s->shStat == stat; }, max, "hero state " + std::to_string(stat));
        // An idle state opens the item panel, which slides open before its icons take a drag.
        if (s->isIdle()) run.ticks(10);
    }
    void closeItemPopup() {
        run.run(scenario::CLOSE_ITEM_POPUP);
    }
    void tap(const std::string& path) { run.run("tap @stage.inner_mc." + path); }
    void take(const std::string& path) {
        tap(path);
        closeItemPopup();
    }
    void drop(const std::string& item, const std::string& path) { run.run("drop " + item + " @stage.inner_mc." + path); }
    void button(const std::string& name) { run.run("tap @stage." + name); }
    void page(int n) {
        run.run(n == 1 ? "tap @scene.right_btn" : "tap @scene.left_btn");
        run.ticks(20);
    }
    void untilResting(int stat) {
        waitFor([&] { return s->stageVerticalMoveStat == stat; }, 200);
    }

    // At the entrance: the pendant and the right arm, hook 1 (the head comes down) and the key.
    void takeEntranceItems() {
        waitStat(S::SH_STAT_STANDBY);
        take("vinus_mc._in.pendant_mc");
        take("vinus_mc._in.ude_right_mc");
        take("kaginawa_mc1");
        waitFor([&] { return s->kyouryuHeadDownFlg; }, 40);
        take("kyouryu_mc.key_mc");
    }
    // The key on the guard-room door, the locker opened, the uniform on the hero.
    void putOnUniform() {
        drop("KEY2", "keibi_door_closed");
        tap("locker_mc");
        take("keibifuku_mc");
        drop("KEIBIFUKU", "sh_mc");
    }
    // In costume to the crown hall, where the panel starts up and waits for a finger.
    void walkToTheCrownHall() {
        button("susumu_btn1");
        waitStat(S::SH_STAT_STANDBY2, 500);
        waitFor([&] { return s->lockpanelStat == S::LOCKPANEL_STAT_STANDBY; }, 40);
    }
    void openTheCage() {
        drop("UDE_R", "lockpanel_mc");
        waitStat(S::SH_STAT_STANDBY2, 200);
        waitFor([&] { return s->oriOpenFlg; }, 60);
    }
    // The sandwich's cheese from the crown hall, back to the entrance.
    void takeCheese() {
        take("sandwitch_mc");
    }
    // The vent opened, the hook hung as the rope, and up into the attic.
    void climbUp() {
        tap("tsukikou_mc");
        drop("KAGINAWA", "tsukikou_mc");
        button("inner_mc.up_btn");
        waitStat(S::SH_STAT_YANEURA, 200);
        untilResting(S::STAGE_VERTIVAL_MOVE_TOP);
    }
    // The hook taken back off the rope, the cheese to the mouse, and the crawl above the crown.
    void crawlAboveTheCrown(bool feedMouse = true) {
        take("kaginawa_yaneura_mc");
        if (feedMouse) {
            drop("CHEESE", "nezumi_mc");
            waitFor([&] { return !s->nezumi_mc->visible(); }, 60);
        }
        button("susumu_btn2");
        waitStat(S::SH_STAT_TSURI_STANDBY, 400);
    }
    void fishTheCrown() {
        drop("KAGINAWA", "sh_tsuri_standby_mc");
        waitStat(S::SH_STAT_TSURI_STANDBY2, 300);
        untilResting(S::STAGE_VERTIVAL_MOVE_TOP);
    }
    // The three fossils each onto its own pedestal; the painting opens, and the pumpkin is taken.
    void solveFossilsAndTakePumpkin() {
        take("kaseki_leaf_daiza_mc._in.kaseki_mc");   // the shell
        take("kaseki_fish_daiza_mc._in.kaseki_mc");   // the leaf
        drop("KASEKI_LEAF", "kaseki_leaf_daiza_mc");
        take("kaseki_shell_daiza_mc._in.kaseki_mc");  // the fish
        drop("KASEKI_FISH", "kaseki_fish_daiza_mc");
        drop("KASEKI_SHELL", "kaseki_shell_daiza_mc");
        page(1);
        take("pumpkin_mc");
        page(0);
    }
    void lowerThePumpkin() {
        drop("PUMPKIN", "sh_tsuri_standby2_mc");
        waitStat(S::SH_STAT_OUKAN_MODORU_STATDBY, 300);
        untilResting(S::STAGE_VERTIVAL_MOVE_TOP);
    }
    // Up to the thief in the attic above the crown, the cage open, holding the pumpkin.
    void upToTheAtticReady() {
        waitStat(S::SH_STAT_STANDBY);
        solveFossilsAndTakePumpkin();
        takeEntranceItems();
        putOnUniform();
        walkToTheCrownHall();
        openTheCage();
        takeCheese();
        button("modoru_btn1");
        waitStat(S::SH_STAT_STANDBY, 300);
        climbUp();
        crawlAboveTheCrown();
    }

    void expectEnding(const std::string& event, const std::vector<int>& cards) {
        std::string popup = run.resultPopup();
        EXPECT_EQ(run.endEvent(), event);
        EXPECT_EQ(run.endEvents(), 1);
        EXPECT_EQ(popup, event == "EVENT_CLEAR" ? "ClearPop" : "GameoverPop");
        EXPECT_EQ(run.ownedCardsOfStage(29), cards);
    }
};

}  // namespace

TEST(Stage29, TheHeistThroughTheAtticWindowIsTheClear) {
    Heist h;
    S& s = *h.s;
    h.upToTheAtticReady();
    EXPECT_EQ(s.sh_tsuri_standby_mc->currentFrame(), 3);  // in the uniform
    EXPECT_EQ(s.oukanStat, S::OUKAN_STAT_DEFAULT);
    h.fishTheCrown();
    EXPECT_EQ(s.oukanStat, S::OUKAN_STAT_TSURI);
    EXPECT_EQ(s.switchStat, S::SWITCH_STAT_ON);
    EXPECT_TRUE(s.sekigaisen_mc->visible());
    h.run.shot("crown_fished");
    h.lowerThePumpkin();
    EXPECT_EQ(s.switchStat, S::SWITCH_STAT_OFF);
    EXPECT_FALSE(s.sekigaisen_mc->visible());
    EXPECT_TRUE(s.pumpkin_set_mc->visible());
    h.run.shot("pumpkin_on_the_pedestal");
    h.tap("mado_mc");
    EXPECT_TRUE(s.toClearFlg[0]);
    EXPECT_EQ(s.shStat, S::SH_STAT_OUKAN_MODORU);
    h.waitStat(S::SH_STAT_WINDOW, 40);
    h.waitFor([&] { return s.currentFrame() == 2; }, 200);
    h.run.ticks(45);
    h.run.shot("escape_movie_1");
    h.waitFor([&] { return s.currentFrame() == 3; }, 200);
    h.run.ticks(140);
    h.run.shot("escape_movie_2");
    h.expectEnding("EVENT_CLEAR", {9});
}

TEST(Stage29, EachArrestReportsItsCards) {
    struct Case {
        const char* name;
        std::function<void(Heist&)> play;
        std::vector<int> cards;
    };
    const Case cases[] = {
        {"both_hooks_at_the_entrance", [](Heist& h) {
             h.waitStat(S::SH_STAT_STANDBY);
             h.take("kaginawa_mc2");
             EXPECT_FALSE(h.s->toGameOverFlg[0]);  // hook 2 alone decides nothing
             h.take("kaginawa_mc1");
             EXPECT_TRUE(h.s->toGameOverFlg[0]);
             h.waitStat(S::SH_STAT_KABAI, 200);
             EXPECT_TRUE(h.s->fallKey_mc->visible());  // the key was never taken
             h.waitStat(S::SH_STAT_TAIHO_BAD3, 200);
         }, {0}},
        {"both_hooks_after_the_rope", [](Heist& h) {
             h.waitStat(S::SH_STAT_STANDBY);
             h.take("kaginawa_mc1");
             h.tap("tsukikou_mc");
             h.drop("KAGINAWA", "tsukikou_mc");
             h.take("kaginawa_nobori_mc");
             EXPECT_FALSE(h.s->kaginawaUseFlg);
             h.take("kaginawa_mc2");  // the hooks count as taken for good
             EXPECT_TRUE(h.s->toGameOverFlg[0]);
             h.waitStat(S::SH_STAT_TAIHO_BAD3, 300);
         }, {0}},
        {"both_hooks_at_the_crown_hall", [](Heist& h) {
             h.takeEntranceItems();
             h.putOnUniform();
             h.walkToTheCrownHall();
             h.page(0);  // hook 2 hangs at the entrance
             h.take("kaginawa_mc2");
             EXPECT_TRUE(h.s->toGameOverFlg[0]);
             h.waitStat(S::SH_STAT_TAIHO_BAD4, 200);
             EXPECT_FALSE(h.s->fallKey_mc->visible());  // the key is on the door
             h.waitFor([&] { return h.s->sh_taiho_bad_mc4->currentFrame() > 1; }, 200);
         }, {0}},
        {"no_pendant", [](Heist& h) {
             h.waitStat(S::SH_STAT_STANDBY);
             h.button("susumu_btn1");
             h.waitStat(S::SH_STAT_PENDANT, 200);
             h.waitFor([&] { return !h.s->pendant_mc->visible(); }, 100);
         }, {1}},
        {"no_disguise", [](Heist& h) {
             h.waitStat(S::SH_STAT_STANDBY);
             h.take("vinus_mc._in.pendant_mc");
             h.button("susumu_btn1");
             h.waitFor([&] { return h.s->toGameOverFlg[2]; }, 300);
             EXPECT_EQ(h.s->keibiinStat, S::KEIBIIN_GINMI2);
             h.waitStat(S::SH_STAT_TAIHO_BAD, 200);
         }, {2}},
        {"the_left_arm", [](Heist& h) {
             h.takeEntranceItems();
             h.take("vinus_mc._in.ude_left_mc");
             h.putOnUniform();
             h.walkToTheCrownHall();
             h.drop("UDE_L", "sh_standby2_mc");
             EXPECT_EQ(h.s->shStat, S::SH_STAT_PANEL3);
             h.waitFor([&] { return h.s->lockpanelStat == S::LOCKPANEL_STAT_BROKEN; }, 100);
             h.waitStat(S::SH_STAT_TAIHO_BAD2, 100);
         }, {3}},
        {"asking_the_guard", [](Heist& h) {
             h.takeEntranceItems();
             h.putOnUniform();
             h.walkToTheCrownHall();
             h.tap("keibiin_mc");
             EXPECT_EQ(h.s->keibiinStat, S::KEIBIIN_ONEDARI);
             h.waitStat(S::SH_STAT_TAIHO_BAD2, 100);
         }, {4}},
        {"the_crown_by_hand_cage_shut", [](Heist& h) {
             h.takeEntranceItems();
             h.putOnUniform();
             h.walkToTheCrownHall();
             h.tap("oukan_mc");
             h.waitFor([&] { return h.s->keibiinStat == S::KEIBIIN_GINMI2; }, 60);
             EXPECT_EQ(h.s->keibiin_ginmi2_mc->scaleX(), -1);
             EXPECT_EQ(h.s->switchStat, S::SWITCH_STAT_OFF);  // the crown never left its pedestal
             h.waitStat(S::SH_STAT_TAIHO_BAD2, 100);
         }, {5}},
        {"the_crown_by_hand_cage_open", [](Heist& h) {
             h.takeEntranceItems();
             h.putOnUniform();
             h.walkToTheCrownHall();
             h.openTheCage();
             h.tap("oukan_mc");
             h.waitStat(S::SH_STAT_KAKAE_MODORU, 100);
             EXPECT_EQ(h.s->switchStat, S::SWITCH_STAT_ON);
             EXPECT_TRUE(h.s->sekigaisen_mc->visible());
         }, {5}},
        {"the_mouse", [](Heist& h) {
             h.waitStat(S::SH_STAT_STANDBY);
             h.take("kaginawa_mc1");
             h.climbUp();
             h.button("susumu_btn2");
             h.waitStat(S::SH_STAT_NEZUMI_BAD, 100);
         }, {6}},
        {"fishing_with_the_cage_shut", [](Heist& h) {
             h.waitStat(S::SH_STAT_STANDBY);
             h.page(1);
             h.takeCheese();
             h.page(0);
             h.take("kaginawa_mc1");
             h.climbUp();
             h.crawlAboveTheCrown();
             h.drop("KAGINAWA", "sh_tsuri_standby_mc");
             h.waitFor([&] { return h.s->toGameOverFlg[9]; }, 100);
             EXPECT_EQ(h.s->tsuriito_down_mc->currentFrame(), 68);  // the line stops before the catch
             h.waitStat(S::SH_STAT_HERI_BAD, 100);
             EXPECT_EQ(h.s->stageVerticalMoveStat, S::STAGE_VERTIVAL_MOVE_UP);
         }, {7, 10}},
        {"leaving_with_the_switch_on", [](Heist& h) {
             h.upToTheAtticReady();
             h.fishTheCrown();
             h.button("modoru_btn2");
             h.waitFor([&] { return h.s->toGameOverFlg[7]; }, 60);
             h.waitStat(S::SH_STAT_HERI_BAD, 40);
         }, {7}},
        {"the_window_with_the_switch_on", [](Heist& h) {
             h.upToTheAtticReady();
             h.fishTheCrown();
             h.tap("mado_mc");
             EXPECT_TRUE(h.s->madoTapFlg);
             EXPECT_FALSE(h.s->toClearFlg[0]);  // with the beams on, the window does not clear
             h.waitFor([&] { return h.s->toGameOverFlg[7]; }, 60);
             h.waitStat(S::SH_STAT_HERI_BAD, 40);
         }, {7}},
        {"the_net", [](Heist& h) {
             h.upToTheAtticReady();
             h.fishTheCrown();
             h.lowerThePumpkin();
             h.button("modoru_btn2");
             EXPECT_TRUE(h.s->toGameOverFlg[8]);
             EXPECT_TRUE(h.s->ami_mc->visible());
             h.waitStat(S::SH_STAT_YANEURA_FALL, 200);
             h.waitFor([&] { return h.s->ami_bad_mc->visible(); }, 60);
         }, {8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Heist h;
        c.play(h);
        if (c.cards.empty()) continue;
        h.run.shot(c.name);
        h.expectEnding("EVENT_GAMEOVER", c.cards);
    }
}

TEST(Stage29, ButtonsArrowsAndThePanelShowOnlyInIdleStates) {
    Heist h;
    S& s = *h.s;
    GameScene* scene = h.run.gameScene();
    rt::DisplayObject* rightArrow = scene->getChildByName("right_btn");
    auto shown = [&] {
        return std::vector<bool>{s.susumu_btn1->visible(), rightArrow->visible(), scene->itemCtrl->stat == ItemCtrl::STAT_OPENED};
    };
    // The entrance: nothing until the hero stands idle.
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
    h.waitStat(S::SH_STAT_STANDBY);
    EXPECT_TRUE(s.susumu_btn1->visible());
    EXPECT_TRUE(rightArrow->visible());
    h.take("vinus_mc._in.pendant_mc");
    h.run.ticks(10);
    EXPECT_EQ(shown(), (std::vector<bool>{true, true, true}));
    // Walking, the panel closes and the arrows hide, though the panel holds the pendant.
    h.button("susumu_btn1");
    h.run.ticks(10);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, false}));
}

TEST(Stage29, TheFloorsScrollIn24LoopsAndMovesAreNotQueued) {
    Heist h;
    S& s = *h.s;
    h.waitStat(S::SH_STAT_STANDBY);
    s.moveDownStage();  // resting on the ground floor: nothing
    s.moveUpStage();
    h.run.ticks(1);
    s.moveUpStage();  // moving: nothing
    EXPECT_EQ(s.stageVerticalMoveStat, S::STAGE_VERTIVAL_MOVE_UP);
    h.run.ticks(22);
    EXPECT_EQ(s.stageVerticalMoveStat, S::STAGE_VERTIVAL_MOVE_UP);
    h.run.ticks(1);
    EXPECT_EQ(s.stageVerticalMoveStat, S::STAGE_VERTIVAL_MOVE_TOP);
    EXPECT_EQ(s.inner_mc->y(), 780);
    EXPECT_FALSE(s.yaneura_mekakushi_mc->visible());
    EXPECT_DOUBLE_EQ(s.mekakushi_mc->alpha(), 0.7);
    s.moveUpStage();  // resting in the attic: nothing
    s.moveDownStage();
    h.run.ticks(24);
    EXPECT_EQ(s.stageVerticalMoveStat, S::STAGE_VERTIVAL_MOVE_BOTTOM);
    EXPECT_EQ(s.inner_mc->y(), 0);
    EXPECT_TRUE(s.yaneura_mekakushi_mc->visible());
    EXPECT_DOUBLE_EQ(s.yaneura_mekakushi_mc->alpha(), 1);
    EXPECT_FALSE(s.mekakushi_mc->visible());
}

TEST(Stage29, TheLockPanelRefusesFor84LoopsAndWalkingBackTurnsItOff) {
    for (bool walkBack : {false, true}) {
        SCOPED_TRACE(walkBack);
        Heist h;
        S& s = *h.s;
        h.takeEntranceItems();
        h.putOnUniform();
        h.button("susumu_btn1");
        h.waitFor([&] { return s.lockpanelStat == S::LOCKPANEL_STAT_KIDOU; }, 500, "the panel starting up");
        h.tap("keibiin_mc");  // the guard takes taps only while the panel stands by
        EXPECT_FALSE(s.toGameOverFlg[4]);
        h.waitFor([&] { return s.lockpanelStat == S::LOCKPANEL_STAT_STANDBY; }, 40, "the panel standing by");
        h.run.ticks(10);
        h.tap("lockpanel_mc");
        ASSERT_EQ(s.shStat, S::SH_STAT_PANEL1);
        ASSERT_EQ(s.lockpanelStat, S::LOCKPANEL_STAT_NG);
        int loops = s.lockpanelCnt;
        h.tap("lockpanel_mc");  // refusing: changes nothing, the count goes on
        EXPECT_EQ(s.lockpanelStat, S::LOCKPANEL_STAT_NG);
        EXPECT_GT(s.lockpanelCnt, loops);
        if (walkBack) {
            h.waitStat(S::SH_STAT_STANDBY2, 120);
            h.button("modoru_btn1");
            EXPECT_EQ(s.lockpanelStat, S::LOCKPANEL_STAT_OFF);
            continue;
        }
        h.waitFor([&] { return s.lockpanelCnt == S::LOCKPANEL_CNT_MAX; }, 100, "the refusal's last loop");
        EXPECT_EQ(s.lockpanelStat, S::LOCKPANEL_STAT_NG);
        h.run.ticks(1);
        EXPECT_EQ(s.lockpanelStat, S::LOCKPANEL_STAT_STANDBY);
    }
}

TEST(Stage29, DropsThatMissTheirRuleStayInThePanel) {
    Heist h;
    S& s = *h.s;
    GameScene* scene = h.run.gameScene();
    auto holds = [&](const char* item) {
        for (int i = 0; i < 5; ++i)
            if (scene->itemCtrl->getItemNoFromIconNo(i) == Main::getInstance()->pro->getItemNo(rt::Value(item))) return true;
        return false;
    };
    h.waitStat(S::SH_STAT_STANDBY);
    // A fossil on an occupied pedestal; then onto the pedestal it left, which is not its own.
    h.take("kaseki_leaf_daiza_mc._in.kaseki_mc");
    h.drop("KASEKI_SHELL", "kaseki_fish_daiza_mc");
    EXPECT_TRUE(holds("KASEKI_SHELL"));
    h.drop("KASEKI_SHELL", "kaseki_leaf_daiza_mc");
    EXPECT_FALSE(holds("KASEKI_SHELL"));
    EXPECT_EQ(s.kasekiSetArray[1], 3);
    EXPECT_EQ(s.kasekiLockFlgArray[1], 0);
    // A hook on the shut vent hangs nothing; on the hook's own place it does.
    h.take("kaginawa_mc1");
    h.drop("KAGINAWA", "tsukikou_mc");
    EXPECT_FALSE(s.kaginawaUseFlg);
    h.drop("KAGINAWA", "kaginawa_useArea");
    EXPECT_TRUE(s.kaginawaUseFlg);
    // The uniform back into the locker only while it stands open.
    h.take("kyouryu_mc.key_mc");
    h.drop("KEY2", "keibi_door_closed");
    h.tap("locker_mc");
    h.take("keibifuku_mc");
    h.tap("locker_mc");
    h.drop("KEIBIFUKU", "keibi_door_opened");
    EXPECT_TRUE(holds("KEIBIFUKU"));
    h.tap("locker_mc");
    h.drop("KEIBIFUKU", "keibi_door_opened");
    EXPECT_FALSE(holds("KEIBIFUKU"));
    EXPECT_TRUE(s.keibifuku_mc->visible());
    // While the hero walks, nothing is taken.
    h.take("vinus_mc._in.pendant_mc");
    h.button("susumu_btn1");
    h.run.ticks(10);
    EXPECT_FALSE(s.useItem(Main::getInstance()->pro->getItemNo(rt::Value("PENDANT")), 400, 714));
}
