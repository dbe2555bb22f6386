// The vaulting-box tower played through the whole game: the tiers and the springboard taken
// into the item panel and dropped back, the cart that the release order brings out, and the
// start tap that decides the ending from stack 1 and the springboard.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ScenarioSupport.h"
#include "app/Main.h"
#include "clips/stage25/TobibakoUnit.h"
#include "lib/Pro.h"
#include "play/GameScene.h"
#include "play/ItemCtrl.h"
#include "pomlastage/PomlaStage25.h"

namespace {

using S = PomlaStage25;
using scenario::flow::until;

constexpr int MAX_WAIT = 400;

int itemNo(const std::string& name) { return Main::getInstance()->pro->getItemNo(rt::Value(name)); }

std::string unitPath(int stack) {
    switch (stack) {
        case 1: return "tobibakoUnit_mc";
        case 2: return "daisha_mc.tobibakoUnit2_mc";
        default: return "tobibakoUnit3_mc";
    }
}

void closeItemPopup(scenario::GameRun& run) {
    run.run(scenario::CLOSE_ITEM_POPUP);
}

void takeTier(scenario::GameRun& run, int stack, int n) {
    run.run("tap @stage." + unitPath(stack) + ".box" + std::to_string(n));
    closeItemPopup(run);
}

void dropTier(scenario::GameRun& run, int n, int stack) {
    run.run("drop TOBIBAKO" + std::to_string(n) + " @stage." + unitPath(stack) + "\nwait 2");
}

// The item panel's slots as item names, empty slots left out.
std::vector<std::string> panel(scenario::GameRun& run) {
    std::vector<std::string> names;
    for (int i = 0; i < 5; ++i) {
        const int no = run.gameScene()->itemCtrl->getItemNoFromIconNo(i);
        if (no >= 0) names.push_back(Main::getInstance()->pro->getItemName(no));
    }
    return names;
}

// The tiers a stack holds, top first.
std::vector<int> tiers(const TobibakoUnit& unit) {
    std::vector<int> present;
    for (int n = TobibakoUnit::BOX_MIN; n <= TobibakoUnit::BOX_MAX; ++n)
        if (unit.boxStatArray[std::size_t(n)] == 1) present.push_back(n);
    return present;
}

std::vector<int> range(int from, int to) {
    std::vector<int> r;
    for (int n = from; n <= to; ++n) r.push_back(n);
    return r;
}

void openRightDoor(scenario::GameRun& run, S& s) {
    run.run("tap @stage.soukoDoor_right_mc");
    ASSERT_TRUE(until(run, [&] { return s.soukoDoorRightStat == S::SOUKO_DOOR_RIGHT_OPENED; }, 40));
}

void setSpringboard(scenario::GameRun& run, S& s) {
    openRightDoor(run, s);
    run.run("tap @stage.fumidai_souko_mc");
    closeItemPopup(run);
    run.run("drop FUMIDAI @stage.fumidai_area\nwait 2");
    ASSERT_EQ(s.fumidaiStat, S::FUMIDAI_STAT_SET);
}

// Stack 1 emptied into the panel (tiers 1 to 4) and tier 1 dropped back alone.
void loneTier(scenario::GameRun& run, S&) {
    for (int n = 1; n <= 4; ++n) takeTier(run, 1, n);
    dropTier(run, 1, 1);
}

// The release order in the panel, the cart out, and stack 1 rebuilt to the full box.
void fullBox(scenario::GameRun& run, S& s) {
    for (int n = 1; n <= 4; ++n) takeTier(run, 1, n);
    dropTier(run, 1, 1);
    dropTier(run, 4, 3);
    dropTier(run, 3, 3);
    takeTier(run, 1, 1);
    takeTier(run, 3, 3);
    dropTier(run, 3, 1);
    takeTier(run, 3, 4);
    takeTier(run, 1, 3);
    takeTier(run, 3, 5);
    // Slot 4 holds tier 5, not 6: not yet.
    EXPECT_EQ(panel(run), (std::vector<std::string>{"TOBIBAKO2", "TOBIBAKO1", "TOBIBAKO4", "TOBIBAKO3", "TOBIBAKO5"}));
    EXPECT_FALSE(s.daishaReleaseFlg);
    dropTier(run, 5, 1);
    run.run("mark\ntap @stage.tobibakoUnit3_mc.box6\nexpect sound op=play asset=ClearSound");
    EXPECT_TRUE(s.daishaReleaseFlg);
    closeItemPopup(run);
    ASSERT_TRUE(until(run, [&] { return s.daisha_mc->currentFrame() == 24; }, 40));
    EXPECT_TRUE(s.daisha_mc->visible());
    run.shot("cart_out");
    EXPECT_EQ(tiers(*s.tobibakoUnit2_mc), range(5, 8));
    for (int n = 4; n >= 1; --n) dropTier(run, n, 2);
    EXPECT_EQ(tiers(*s.tobibakoUnit2_mc), range(1, 8));
    takeTier(run, 1, 5);
    takeTier(run, 3, 7);
    takeTier(run, 3, 8);
    for (int n = 8; n >= 5; --n) dropTier(run, n, 1);
    for (int n = 1; n <= 4; ++n) takeTier(run, 2, n);
    for (int n = 4; n >= 1; --n) dropTier(run, n, 1);
    EXPECT_EQ(tiers(*s.tobibakoUnit_mc), range(1, 8));
    EXPECT_TRUE(panel(run).empty());
}

}  // namespace

TEST(Stage25, TheStartTapDecidesFromStackOneAndTheSpringboard) {
    struct Case {
        const char* name;
        std::function<void(scenario::GameRun&, S&)> prepare;
        const char* end;
        std::vector<int> cards;
        rt::MovieClip* S::*heroRun;
        int eventFrameOf;  // the frame of the clip at which the event comes
    };
    auto none = [](scenario::GameRun&, S&) {};
    auto springboardHeld = [](scenario::GameRun& run, S& s) {
        openRightDoor(run, s);
        run.run("tap @stage.fumidai_souko_mc");
        closeItemPopup(run);
        ASSERT_TRUE(s.fumidaiHaveFlg);
    };
    auto loneTierOnSpringboard = [](scenario::GameRun& run, S& s) {
        loneTier(run, s);
        setSpringboard(run, s);
    };
    auto fullBoxOnSpringboard = [](scenario::GameRun& run, S& s) {
        fullBox(run, s);
        setSpringboard(run, s);
    };
    const Case cases[] = {
        {"start_at_once_trips", none, "EVENT_GAMEOVER", {}, &S::sh_bad1_mc, 72},
        {"springboard_held_counts_as_none", springboardHeld, "EVENT_GAMEOVER", {}, &S::sh_bad1_mc, 72},
        {"lone_tier_scolded", loneTier, "EVENT_GAMEOVER", {0}, &S::sensei_bad_mc, 30},
        {"springboard_low_box_flies", setSpringboard, "EVENT_GAMEOVER", {1}, &S::sh_bad2_mc, 88},
        {"springboard_lone_tier_flies", loneTierOnSpringboard, "EVENT_GAMEOVER", {1}, &S::sh_bad2_mc, 88},
        {"full_box_clears", fullBoxOnSpringboard, "EVENT_CLEAR", {2}, &S::sh_clear_mc, 138},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::GameRun run;
        run.startStage(25);
        S& s = run.stage<S>();
        c.prepare(run, s);
        ASSERT_TRUE(s.start_btn->visible());
        run.shot(std::string(c.name) + "_before");
        run.run("mark\ntap @stage.start_btn\nexpect sound op=play asset=WhistleSound");
        EXPECT_TRUE(s.startBtnTapFlg);
        EXPECT_FALSE(s.start_btn->visible());
        EXPECT_FALSE(s.sh_mc->visible());
        EXPECT_EQ(run.ownedCardsOfStage(25), std::vector<int>{});
        const int panelStat = s.scene->itemCtrl->stat;
        EXPECT_TRUE(panelStat == ItemCtrl::STAT_CLOSING || panelStat == ItemCtrl::STAT_CLOSED);
        if (!panel(run).empty()) {
            EXPECT_EQ(panelStat, ItemCtrl::STAT_CLOSING);  // it was open with the items it keeps
        }

        // From the start tap on nothing of the player's counts.
        const int doorBefore = s.soukoDoorRightStat;
        run.run("mark\ntap @stage.soukoDoor_right_mc\nexpect-not sound op=play asset=SlideDoorSound");
        EXPECT_EQ(s.soukoDoorRightStat, doorBefore);
        const rt::Rectangle stack1 = s.tobibakoUnit_mc->getBounds(&s);
        EXPECT_FALSE(s.useItem(itemNo("TOBIBAKO8"), int(stack1.x + stack1.width / 2), int(stack1.y + stack1.height / 2)));
        s.checkStartBtn();
        EXPECT_FALSE(s.start_btn->visible());

        rt::MovieClip* clip = s.*c.heroRun;
        ASSERT_TRUE(until(run, [&] { return clip->visible() && clip->currentFrame() == c.eventFrameOf - 1; }, 600));
        run.shot(std::string(c.name) + "_run");
        EXPECT_EQ(run.endEvents(), 0);
        run.ticks(1);
        EXPECT_EQ(clip->currentFrame(), c.eventFrameOf);
        EXPECT_EQ(run.endEvent(), c.end);
        run.shot(std::string(c.name) + "_end");
        EXPECT_EQ(run.resultPopup(), std::string(c.end) == "EVENT_CLEAR" ? "ClearPop" : "GameoverPop");
        EXPECT_EQ(run.endEvents(), 1);
        EXPECT_EQ(run.ownedCardsOfStage(25), c.cards);
        run.shot(std::string(c.name) + "_result");
    }
}

// The clear waits for the teacher: the run holds at its frame 123 while the gym door opens and
// the teacher walks in and whistles, and goes on from frame 124 when he is done.
TEST(Stage25, TheClearRunWaitsForTheTeachersEntry) {
    scenario::GameRun run;
    run.startStage(25);
    S& s = run.stage<S>();
    fullBox(run, s);
    setSpringboard(run, s);
    run.run("tap @stage.start_btn");
    EXPECT_TRUE(s.toClearFlg[0]);
    EXPECT_TRUE(s.scene->itemCtrl->stat == ItemCtrl::STAT_CLOSING || s.scene->itemCtrl->stat == ItemCtrl::STAT_CLOSED);
    ASSERT_TRUE(until(run, [&] { return s.sh_clear_mc->currentFrame() == 123; }, 200));
    EXPECT_FALSE(s.sh_clear_mc->isPlaying());
    EXPECT_EQ(s.x(), -640);  // the hero's run has taken the gym to its second page
    EXPECT_EQ(s.door_mc->currentFrame(), 2);
    ASSERT_TRUE(until(run, [&] { return s.sensei_clear_mc->currentFrame() == 61; }, 100));
    run.shot("teacher_whistles");
    EXPECT_FALSE(s.sensei_bad_mc->visible());
    EXPECT_EQ(s.sh_clear_mc->currentFrame(), 123);
    ASSERT_TRUE(until(run, [&] { return s.sh_clear_mc->currentFrame() == 124; }, 20));
    EXPECT_EQ(s.sensei_clear_mc->currentFrame(), 67);
    EXPECT_EQ(run.endEvents(), 0);
}

// The lone tier's teacher: he comes in through the gym door and, at his frame 30, the hero's
// place is taken by the cowering hero, who trembles on.
TEST(Stage25, TheLoneTierBringsTheScoldingTeacher) {
    scenario::GameRun run;
    run.startStage(25);
    S& s = run.stage<S>();
    loneTier(run, s);
    run.run("tap @stage.start_btn");
    ASSERT_TRUE(until(run, [&] { return s.door_mc->currentFrame() == 9; }, 200));
    EXPECT_EQ(s.sh_bad3_mc->currentFrame(), 86);
    EXPECT_FALSE(s.sh_bad3_mc->isPlaying());
    ASSERT_TRUE(until(run, [&] { return s.sensei_bad_mc->currentFrame() == 30; }, 60));
    EXPECT_FALSE(s.sh_bad3_mc->visible());
    EXPECT_TRUE(s.sh_obie_mc->visible());
    EXPECT_FALSE(s.sensei_clear_mc->visible());
    run.ticks(12);
    EXPECT_TRUE(s.sh_obie_mc->isPlaying());
    EXPECT_GE(s.sh_obie_mc->currentFrame(), 2);
    run.shot("cowering");
}

// Drops onto the stacks: a tier goes only onto an empty stack or right onto the tier one higher,
// the first stack under the point decides, and stack 3 stops at 7 tiers under its shelf.
TEST(Stage25, TiersGoBackOnlyWhereTheyFit) {
    scenario::GameRun run;
    run.startStage(25);
    S& s = run.stage<S>();
    for (int n = 1; n <= 4; ++n) takeTier(run, 1, n);
    struct Drop {
        const char* name;
        int tier;
        int stack;
        bool used;
        std::vector<int> stackAfter;
    };
    const Drop drops[] = {
        {"three_on_five_refused", 3, 3, false, range(5, 8)},
        {"four_on_five", 4, 3, true, range(4, 8)},
        {"one_on_the_empty_stack", 1, 1, true, {1}},
        {"two_under_one_refused", 2, 1, false, {1}},
        {"three_makes_six_under_the_shelf", 3, 3, true, range(3, 8)},
        {"two_makes_seven", 2, 3, true, range(2, 8)},
    };
    for (const Drop& d : drops) {
        SCOPED_TRACE(d.name);
        const auto before = panel(run);
        dropTier(run, d.tier, d.stack);
        EXPECT_EQ(tiers(*s.stackOf(d.stack)), d.stackAfter);
        EXPECT_EQ(panel(run).size(), before.size() - (d.used ? 1 : 0));
    }
    // Seven under the shelf: even tier 1, which would fit, is refused, and the shelf wobbles.
    takeTier(run, 1, 1);
    run.run("mark");
    dropTier(run, 1, 3);
    run.run("expect sound op=play asset=BuyoSound");
    EXPECT_EQ(tiers(*s.tobibakoUnit3_mc), range(2, 8));
    EXPECT_GT(s.tana_mc->currentFrame(), 1);
    EXPECT_EQ(panel(run), std::vector<std::string>{"TOBIBAKO1"});
    run.shot("shelf_wobbles");
    // A full panel refuses a take, and the stack keeps its tier.
    run.run("drop TOBIBAKO1 @stage.tobibakoUnit_mc\nwait 2");
    for (int n = 2; n <= 6; ++n) takeTier(run, 3, n);
    run.run("tap @stage.tobibakoUnit3_mc.box7\nwait 2");
    EXPECT_EQ(tiers(*s.tobibakoUnit3_mc), range(7, 8));
    EXPECT_EQ(panel(run).size(), 5u);
}

// The unit's own rules, on stack 1 of a stage in play: takes from the top only, tier 8 only
// into an empty unit, any other tier only directly onto the tier one higher.
TEST(Stage25, TheBoxStackTakesAndGivesAsAVaultingBoxDoes) {
    scenario::GameRun run;
    run.startStage(25);
    TobibakoUnit& unit = *run.stage<S>().tobibakoUnit_mc;
    struct Op {
        const char* name;
        bool add;  // addBox, else reduceBox
        int n;
        bool done;
        std::vector<int> after;
    };
    const Op ops[] = {
        {"below_the_top", false, 2, false, range(1, 4)},
        {"five_under_four", true, 5, false, range(1, 4)},
        {"eight_onto_a_box", true, 8, false, range(1, 4)},
        {"zero", true, 0, false, range(1, 4)},
        {"nine", false, 9, false, range(1, 4)},
        {"top", false, 1, true, range(2, 4)},
        {"one_without_two", false, 1, false, range(2, 4)},
        {"top_again", false, 2, true, range(3, 4)},
        {"two_back_on_three", true, 2, true, range(2, 4)},
        {"three_twice", true, 3, false, range(2, 4)},
        {"empty_it_2", false, 2, true, range(3, 4)},
        {"empty_it_3", false, 3, true, {4}},
        {"empty_it_4", false, 4, true, {}},
        {"empty_unit", false, 4, false, {}},
        {"eight_into_empty", true, 8, true, {8}},
        {"six_onto_eight", true, 6, false, {8}},
        {"seven_onto_eight", true, 7, true, range(7, 8)},
    };
    for (const Op& o : ops) {
        SCOPED_TRACE(o.name);
        EXPECT_EQ(o.add ? unit.addBox(o.n) : unit.reduceBox(o.n), o.done);
        EXPECT_EQ(tiers(unit), o.after);
        EXPECT_EQ(unit.getBoxNum(), int(o.after.size()));
        EXPECT_EQ(unit.getTopBoxNo(), o.after.empty() ? 0 : o.after.front());
        EXPECT_EQ(unit.getBottomBoxNo(), o.after.empty() ? 0 : o.after.back());
        for (int n = 1; n <= 8; ++n) EXPECT_EQ(unit.box(n)->visible(), unit.boxStatArray[std::size_t(n)] == 1) << n;
        if (!o.after.empty()) {
            EXPECT_EQ(unit.box(o.after.back())->y(), 0);
        }
    }
    // Bounds outside 1..8 are brought into it; crossed bounds leave the unit empty.
    unit._init(-3, 12);
    EXPECT_EQ(tiers(unit), range(1, 8));
    EXPECT_EQ(unit.box(1)->y(), -238);
    unit._init(6, 3);
    EXPECT_EQ(unit.getBoxNum(), 0);
}

// The unit stacks whatever run it holds on its own base line with the layout's spacing, and
// the start button shows exactly while stack 1 has tier 1 on top, re-checked after every tap
// on a tier, the lower ones too.
TEST(Stage25, StacksStandOnTheirBaseLineAndTheStartButtonFollowsTierOne) {
    scenario::GameRun run;
    run.startStage(25);
    S& s = run.stage<S>();
    TobibakoUnit& stack1 = *s.tobibakoUnit_mc;
    TobibakoUnit& stack3 = *s.tobibakoUnit3_mc;
    EXPECT_EQ(stack1.box(4)->y(), 0);
    EXPECT_EQ(stack3.box(8)->y(), 0);
    EXPECT_EQ(stack3.box(5)->y(), -102);
    EXPECT_EQ(stack1.box(1)->y(), stack3.box(1)->y() - stack3.box(4)->y());
    for (int n = 5; n <= 8; ++n) EXPECT_FALSE(stack1.box(n)->visible());

    run.run("tap @stage.tobibakoUnit_mc.box3\nwait 2");
    EXPECT_EQ(tiers(stack1), range(1, 4));
    EXPECT_TRUE(panel(run).empty());
    s.start_btn->setVisible(false);
    run.run("tap @stage.tobibakoUnit_mc.box2\nwait 2");
    EXPECT_TRUE(s.start_btn->visible());  // re-evaluated though nothing was taken

    takeTier(run, 1, 1);
    EXPECT_FALSE(s.start_btn->visible());
    for (int n = 2; n <= 4; ++n) takeTier(run, 1, n);
    dropTier(run, 4, 1);
    EXPECT_EQ(stack1.box(4)->y(), 0);
    EXPECT_FALSE(s.start_btn->visible());
    dropTier(run, 3, 1);
    dropTier(run, 2, 1);
    EXPECT_EQ(stack1.box(2)->y(), -68);
    dropTier(run, 1, 1);
    EXPECT_TRUE(s.start_btn->visible());
    EXPECT_EQ(stack1.box(1)->y(), -102);
    run.shot("rebuilt");
}

// The springboard back into the storeroom only while its right door is open or opening;
// otherwise only its own place takes it. Taken from either, it leaves for the panel.
TEST(Stage25, TheStoreroomTakesTheSpringboardOnlyThroughItsOpenRightDoor) {
    struct Case {
        const char* name;
        int door;  // the right door's state at the drop
        const char* target;
        int fumidaiAfter;
    };
    const Case cases[] = {
        {"closed", S::SOUKO_DOOR_RIGHT_CLOSED, "souko_area", S::FUMIDAI_STAT_NONE},
        {"opening", S::SOUKO_DOOR_RIGHT_OPENING, "souko_area", S::FUMIDAI_STAT_SOUKO},
        {"opened", S::SOUKO_DOOR_RIGHT_OPENED, "souko_area", S::FUMIDAI_STAT_SOUKO},
        {"closing", S::SOUKO_DOOR_RIGHT_CLOSING, "souko_area", S::FUMIDAI_STAT_NONE},
        {"its_place_door_closed", S::SOUKO_DOOR_RIGHT_CLOSED, "fumidai_area", S::FUMIDAI_STAT_SET},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::GameRun run;
        run.startStage(25);
        S& s = run.stage<S>();
        openRightDoor(run, s);
        run.run("tap @stage.fumidai_souko_mc");
        EXPECT_EQ(s.fumidaiStat, S::FUMIDAI_STAT_NONE);
        EXPECT_FALSE(s.fumidai_souko_mc->visible());
        closeItemPopup(run);
        // The door: closing and closed, or opening from closed.
        if (c.door != S::SOUKO_DOOR_RIGHT_OPENED) run.run("tap @stage.soukoDoor_right_mc");
        if (c.door == S::SOUKO_DOOR_RIGHT_CLOSED || c.door == S::SOUKO_DOOR_RIGHT_OPENING) {
            ASSERT_TRUE(until(run, [&] { return s.soukoDoorRightStat == S::SOUKO_DOOR_RIGHT_CLOSED; }, 40));
        }
        if (c.door == S::SOUKO_DOOR_RIGHT_OPENING) run.run("tap @stage.soukoDoor_right_mc\nwait 2");
        ASSERT_EQ(s.soukoDoorRightStat, c.door);
        run.run(std::string("drop FUMIDAI @stage.") + c.target + "\nwait 2");
        EXPECT_EQ(s.fumidaiStat, c.fumidaiAfter);
        EXPECT_EQ(s.fumidaiHaveFlg, c.fumidaiAfter == S::FUMIDAI_STAT_NONE);
        EXPECT_EQ(panel(run).size(), c.fumidaiAfter == S::FUMIDAI_STAT_NONE ? 1u : 0u);
        EXPECT_EQ(s.fumidai_mc->visible(), c.fumidaiAfter == S::FUMIDAI_STAT_SET);
        EXPECT_EQ(s.fumidai_souko_mc->visible(), c.fumidaiAfter == S::FUMIDAI_STAT_SOUKO);
    }
}

// The closed right door lies over the springboard and takes the press itself; a door answers
// no tap while it moves; the set springboard is taken back from its place.
TEST(Stage25, TheClosedDoorCoversTheSpringboard) {
    scenario::GameRun run;
    run.startStage(25);
    S& s = run.stage<S>();
    run.run("mark\ntap @stage.fumidai_souko_mc\nexpect sound op=play asset=SlideDoorSound");
    EXPECT_EQ(s.soukoDoorRightStat, S::SOUKO_DOOR_RIGHT_OPENING);
    EXPECT_EQ(s.fumidaiStat, S::FUMIDAI_STAT_SOUKO);
    run.run("mark\ntap @stage.soukoDoor_right_mc\nexpect-not sound op=play asset=SlideDoorSound");
    EXPECT_EQ(s.soukoDoorRightStat, S::SOUKO_DOOR_RIGHT_OPENING);
    ASSERT_TRUE(until(run, [&] { return s.soukoDoorRightStat == S::SOUKO_DOOR_RIGHT_OPENED; }, 40));
    EXPECT_EQ(s.soukoDoor_right_mc->currentFrameLabel(), "FRAME_OPENED");
    // Closed again, then the left door opened behind it: opening the right one now leaves the
    // open left door standing before the springboard, and that door takes the press.
    run.run("tap @stage.soukoDoor_right_mc");
    ASSERT_TRUE(until(run, [&] { return s.soukoDoorRightStat == S::SOUKO_DOOR_RIGHT_CLOSED; }, 40));
    EXPECT_EQ(s.soukoDoor_right_mc->currentFrame(), 1);
    run.run("tap @stage.soukoDoor_left_mc");
    EXPECT_EQ(s.soukoDoorLeftStat, S::SOUKO_DOOR_LEFT_OPENING);
    ASSERT_TRUE(until(run, [&] { return s.soukoDoorLeftStat == S::SOUKO_DOOR_LEFT_OPENED; }, 40));
    openRightDoor(run, s);
    run.shot("both_doors_open");
    run.run("tap @stage.fumidai_souko_mc");
    EXPECT_EQ(s.soukoDoorLeftStat, S::SOUKO_DOOR_LEFT_CLOSING);
    EXPECT_EQ(s.fumidaiStat, S::FUMIDAI_STAT_SOUKO);
    ASSERT_TRUE(until(run, [&] { return s.soukoDoorLeftStat == S::SOUKO_DOOR_LEFT_CLOSED; }, 40));
    run.run("tap @stage.fumidai_souko_mc");
    closeItemPopup(run);
    EXPECT_TRUE(s.fumidaiHaveFlg);
    run.run("drop FUMIDAI @stage.fumidai_area\nwait 2");
    EXPECT_EQ(s.fumidaiStat, S::FUMIDAI_STAT_SET);
    run.run("tap @stage.fumidai_mc");
    closeItemPopup(run);
    EXPECT_EQ(s.fumidaiStat, S::FUMIDAI_STAT_NONE);
    EXPECT_EQ(panel(run), std::vector<std::string>{"FUMIDAI"});
}
