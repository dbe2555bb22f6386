// Stage 5 played through the whole game: the leaf, the watermelon, the bait and the insects.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "play/GameScene.h"
#include "play/ItemCtrl.h"
#include "ScenarioSupport.h"
#include "lib/Pro.h"
#include "pomlastage/PomlaStage5.h"

namespace {

constexpr int STAGE_NO = 5;  // select-order number and custom number alike
using S5 = PomlaStage5;

// A pick-up opens the item popup; it is closed by its button once open, and the panel has
// opened by the end.
std::string pickUp(const std::string& path) {
    return "tap " + path +
           "\nuntil @popup:ItemGetPop..close_btn max 48\nwait 16\ntap @popup:ItemGetPop..close_btn\nwait 40\n";
}
const std::string TO_HOUSE = "tap @scene.right_btn\nwait 30\n";
const std::string TO_TREE = "tap @scene.left_btn\nwait 30\n";
// The leaf and the slice in the panel (the watermelon cut by grandma), back at the tree.
const std::string LEAF_AND_SLICE = TO_HOUSE + pickUp("@stage.fuki_mc") + pickUp("@stage.suika_mc") +
                                   "drop SUIKA_MARU @stage.bachan_mc\nwait 130\n" + pickUp("@stage.suikaCut_mc") + TO_TREE;
const std::string SLICE = TO_HOUSE + pickUp("@stage.suika_mc") + "drop SUIKA_MARU @stage.bachan_mc\nwait 130\n" +
                          pickUp("@stage.suikaCut_mc") + TO_TREE;
const std::string UNDER_LEAF = "drop FUKI @stage.sh_mc\nwait 2\n";
const std::string BAIT_AREA1 = "drop SUIKA_CUT @stage.suikaPut_area1\nwait 50\n";
const std::string BAIT_AREA2 = "tap @stage.shigemi_mc\nwait 12\ndrop SUIKA_CUT @stage.suikaPut_area2\nwait 150\n";

int item(const char* name) { return Main::getInstance()->pro->getItemNo(rt::Value(std::string(name))); }
bool inPanel(scenario::GameRun& run, const char* name) { return run.gameScene()->itemCtrl->isExistItem(std::uint32_t(item(name))); }

// The balloon of the walk-up clip shown now: the label its content holds, or "" when it is
// hidden.
std::string walkBalloon(S5& stage) {
    for (rt::MovieClip* walk : {stage.sh_bad0_mc, stage.sh_semiClear_mc}) {
        if (!walk->visible()) continue;
        auto* balloon = walk->part<rt::MovieClip>("_in")->part<rt::MovieClip>("fkds_mc");
        return balloon->visible() ? balloon->part<rt::MovieClip>("_in")->currentLabel() : "";
    }
    return "no walk";
}

struct Ending {
    const char* name;
    std::string setup;
    std::function<void(scenario::GameRun&, S5&)> check;  // before the deciding tap (may be empty)
    const char* decide;
    const char* balloon;  // the walk-up balloon 12 frames after the deciding press
    int pressToEnd;
    const char* event;
    std::vector<int> cards;
};

// Cases print by their name.
void PrintTo(const Ending& e, std::ostream* os) { *os << e.name; }

class Stage5 : public ::testing::TestWithParam<Ending> {};

// Each ending: the decision locks the pages at once, the staging plays out, and the end
// event comes with the ending's card saved and the result popup after it.
TEST_P(Stage5, Ending) {
    const Ending& e = GetParam();
    scenario::GameRun run;
    run.startStage(STAGE_NO);
    auto& stage = run.stage<S5>();
    run.run(e.setup);
    if (e.check) e.check(run, stage);
    run.shot(std::string(e.name) + "-before");
    run.run(e.decide);
    GameScene* scene = run.gameScene();
    EXPECT_FALSE(scene->left_btn->visible());
    EXPECT_FALSE(scene->right_btn->visible());
    run.ticks(11);
    EXPECT_EQ(walkBalloon(stage), e.balloon);
    run.shot(std::string(e.name) + "-walk");
    run.ticks(e.pressToEnd - 2 - 11);
    run.shot(std::string(e.name) + "-staging");
    EXPECT_EQ(run.endEvents(), 0) << "the end came early";
    run.run("mark");
    run.ticks(1);
    EXPECT_EQ(run.endEvent(), e.event);
    if (std::string(e.event) == "EVENT_GAMEOVER") run.run("expect sound op=play asset=BokeSound");
    else run.run("expect-not sound op=play asset=BokeSound");
    EXPECT_FALSE(scene->right_btn->visible());
    EXPECT_EQ(run.resultPopup(), std::string(e.event) == "EVENT_CLEAR" ? "ClearPop" : "GameoverPop");
    run.ticks(24);
    run.shot(std::string(e.name) + "-end");
    EXPECT_EQ(run.ownedCardsOfStage(STAGE_NO), e.cards);
    // A late end call sends nothing more.
    run.run("mark");
    stage.gameover();
    stage.clear();
    EXPECT_EQ(run.endEvents(), 1);
    run.run("expect-not sound op=play asset=BokeSound");
}

INSTANTIATE_TEST_SUITE_P(
    Stage5Endings, Stage5,
    ::testing::Values(
        Ending{"BeetleUncovered", "", {}, "tap @stage.kabuto_mc", "FRAME_KABUTO", 49, "EVENT_GAMEOVER", {0}},
        Ending{"StagUncovered", "", {}, "tap @stage.kuwa_mc", "FRAME_KUWA", 49, "EVENT_GAMEOVER", {0}},
        // Bait and bush do not help without the leaf; the fight shows no balloon.
        Ending{"FightUncovered", SLICE + BAIT_AREA2,
               [](scenario::GameRun&, S5& s) {
                   EXPECT_FALSE(s.kabuto_mc->visible());
                   EXPECT_FALSE(s.kuwa_mc->visible());
               },
               "tap @stage.mushi_battle_mc", "", 49, "EVENT_GAMEOVER", {0}},
        // While the beetle walks to the bait its taps are ignored; the stag still takes them.
        Ending{"StagUnderLeaf", LEAF_AND_SLICE + UNDER_LEAF + "drop SUIKA_CUT @stage.suikaPut_area1\nwait 10\ntap @stage.kabuto_move_mc\n",
               [](scenario::GameRun&, S5& s) {
                   EXPECT_TRUE(s.kabutoMoveFlg);
                   EXPECT_EQ(s.shTarget, S5::SH_TARGET_NONE);
                   EXPECT_EQ(s.shStat, S5::SH_STAT_HASU);
               },
               "tap @stage.kuwa_mc", "FRAME_KUWA", 84 + 65, "EVENT_GAMEOVER", {2}},
        Ending{"BeetleAtTheBait", LEAF_AND_SLICE + BAIT_AREA1 + UNDER_LEAF, {}, "tap @stage.kabuto_move_mc", "FRAME_KABUTO",
               84 + 65, "EVENT_CLEAR", {1}},
        // The fight takes no taps before its frame 150.
        Ending{"BothAtTheBait",
               LEAF_AND_SLICE + UNDER_LEAF + "tap @stage.shigemi_mc\nwait 12\ndrop SUIKA_CUT @stage.suikaPut_area2\nwait 100\n"
                                             "tap-at 115 800\nwait 50\n",
               [](scenario::GameRun&, S5& s) {
                   EXPECT_EQ(s.shStat, S5::SH_STAT_HASU);
                   EXPECT_EQ(s.shTarget, S5::SH_TARGET_NONE);
               },
               "tap @stage.mushi_battle_mc", "", 84 + 48, "EVENT_CLEAR", {3}}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

// Under the leaf without bait the beetle is missed, with no decision; the boy then waits in
// the second miss state, where another miss replays, and bait on area 1 lets the next tap
// clear at once, with no second cicada attack.
TEST(Stage5Play, MissedBeetleThenBait) {
    scenario::GameRun run;
    run.startStage(STAGE_NO);
    auto& stage = run.stage<S5>();
    // The press starts the attempt at its frame 2; a tap lasts one frame.
    run.run(LEAF_AND_SLICE + UNDER_LEAF + "tap @stage.kabuto_mc\nwait 32");
    EXPECT_EQ(stage.semiStat, S5::SEMI_STAT_DEFAULT);
    run.ticks(1);  // frame 36 of the attempt
    EXPECT_EQ(stage.semiStat, S5::SEMI_STAT_ATTACK);
    EXPECT_EQ(stage.toClearFlg, std::vector<bool>({false, false}));
    run.ticks(148 - 34);
    EXPECT_EQ(stage.shStat, S5::SH_STAT_KABUTO_FAIL);
    run.ticks(1);
    EXPECT_EQ(stage.shStat, S5::SH_STAT_KABUTO_FAIL2);
    EXPECT_EQ(stage.shTarget, S5::SH_TARGET_NONE);
    run.shot("missed");
    run.run("tap @stage.kabuto_mc\nwait 20");
    EXPECT_EQ(stage.shStat, S5::SH_STAT_KABUTO_FAIL);
    // The slice is refused while the miss plays.
    run.run("drop SUIKA_CUT @stage.suikaPut_area1\nwait 60");
    EXPECT_FALSE(stage.suikaCutUseFlg);
    EXPECT_TRUE(inPanel(run, "SUIKA_CUT"));
    EXPECT_EQ(stage.shStat, S5::SH_STAT_KABUTO_FAIL2);
    EXPECT_EQ(stage.toClearFlg, std::vector<bool>({false, false}));
    EXPECT_EQ(stage.toGameOverFlg, std::vector<bool>({false, false}));
    run.run(BAIT_AREA1 + "mark\ntap @stage.kabuto_move_mc");
    EXPECT_EQ(stage.shStat, S5::SH_STAT_CLEAR);
    EXPECT_EQ(stage.toClearFlg, std::vector<bool>({true, false}));
    run.run("until-trace event type=EVENT_CLEAR max 70\nexpect-not sound op=play asset=Semi4Sound");
    EXPECT_EQ(run.resultPopup(), "ClearPop");
    EXPECT_EQ(run.ownedCardsOfStage(STAGE_NO), std::vector<int>({1}));
}

// Drops that do not fit stay in the panel: the slice on area 2 with the bush closed, anything
// once an ending is decided; and taps are ignored from the decision on.
TEST(Stage5Play, RefusedDrops) {
    scenario::GameRun run;
    run.startStage(STAGE_NO);
    auto& stage = run.stage<S5>();
    run.run(LEAF_AND_SLICE + "drop SUIKA_CUT @stage.suikaPut_area2\nwait 2");
    EXPECT_FALSE(stage.suikaCutUseFlg);
    EXPECT_TRUE(inPanel(run, "SUIKA_CUT"));
    EXPECT_FALSE(stage.suikaCut_set_mc2->visible());
    run.run("tap @stage.kabuto_mc\ndrop FUKI @stage.sh_mc\nwait 2\ndrop SUIKA_CUT @stage.suikaPut_area1\nwait 2");
    EXPECT_TRUE(inPanel(run, "FUKI"));
    EXPECT_TRUE(inPanel(run, "SUIKA_CUT"));
    EXPECT_EQ(stage.shStat, S5::SH_STAT_BAD0);
    run.run("tap @stage.kuwa_mc\ntap @stage.shigemi_mc");
    EXPECT_EQ(stage.shTarget, S5::SH_TARGET_KABUTO);
    EXPECT_FALSE(stage.shigemiOpenFlg);
    EXPECT_EQ(stage.toGameOverFlg, std::vector<bool>({true, false}));
}

}  // namespace
