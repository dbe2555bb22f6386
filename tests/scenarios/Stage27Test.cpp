// The reversed vaulting box played through the whole game: stage 25's gym with one box of
// tiers 1 to 4, where the start tap clears only with tier 1 alone and no springboard.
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
#include "pomlastage/PomlaStage27.h"

namespace {

using S = PomlaStage27;
using scenario::flow::until;

// The scripts name items by text, while useItem takes this number, looked up in the table of the
// running Main instance.
int itemNo(const std::string& name) { return Main::getInstance()->pro->getItemNo(rt::Value(name)); }

void closeItemPopup(scenario::GameRun& run) {
    run.run(scenario::CLOSE_ITEM_POPUP);
}

// Each pickup raises the item popup, which is closed here so that the next tap reaches the stage
// again.
void takeTier(scenario::GameRun& run, int n) {
    run.run("tap @stage.tobibakoUnit_mc.box" + std::to_string(n));
    closeItemPopup(run);
}

// The tier must already be in the panel, so takeTier comes first; the short wait lets the drop
// take effect before the caller checks it.
void dropTier(scenario::GameRun& run, int n, const std::string& target = "tobibakoUnit_mc") {
    run.run("drop TOBIBAKO" + std::to_string(n) + " @stage." + target + "\nwait 2");
}

// Lists the standing tiers in ascending order, so front() is the top tier and an emptied box gives
// an empty list. The array is indexed by tier number, not from zero.
std::vector<int> tiers(const TobibakoUnit& unit) {
    std::vector<int> present;
    for (int n = TobibakoUnit::BOX_MIN; n <= TobibakoUnit::BOX_MAX; ++n)
        if (unit.boxStatArray[std::size_t(n)] == 1) present.push_back(n);
    return present;
}

int panelSize(scenario::GameRun& run) { return run.gameScene()->itemCtrl->getItemNum(); }

// The springboard is tapped only after the storeroom door has reached its opened state. It ends up
// held in the panel, not yet set on the floor.
void takeSpringboard(scenario::GameRun& run, S& s) {
    run.run("tap @stage.soukoDoor_right_mc");
    ASSERT_TRUE(until(run, [&] { return s.soukoDoorRightStat == S::SOUKO_DOOR_RIGHT_OPENED; }, 40));
    run.run("tap @stage.fumidai_souko_mc");
    closeItemPopup(run);
    ASSERT_TRUE(s.fumidaiHaveFlg);
}

void setSpringboard(scenario::GameRun& run, S& s) {
    takeSpringboard(run, s);
    run.run("drop FUMIDAI @stage.fumidai_area\nwait 2");
    ASSERT_EQ(s.fumidaiStat, S::FUMIDAI_STAT_SET);
}

// Takes all four tiers, then puts 1 back on the empty box, so 2, 3 and 4 stay in the panel. The
// unused stage parameter keeps the signature that the case table's prepare expects.
void loneTier(scenario::GameRun& run, S&) {
    for (int n = 1; n <= 4; ++n) takeTier(run, n);
    dropTier(run, 1);
}

}  // namespace

// Each case prepares a fresh run, taps start, checks that later input changes nothing, then
// follows the hero's clip to the single end event and its card.
TEST(Stage27, TheStartTapDecidesFromTheBoxAndTheSpringboard) {
    struct Case {
        const char* name;
        std::function<void(scenario::GameRun&, S&)> prepare;
        const char* end;
        int card;
        // A member pointer, because the table is built before any stage exists; it is resolved
        // against each run's own stage.
        rt::MovieClip* S::*heroRun;
        // The clip frame on which the end event arrives: with 72, there is no event at frame 71
        // and one after a single further tick.
        int eventFrame;
    };
    auto none = [](scenario::GameRun&, S&) {};
    // Tier 2 goes back before tier 1, since the box accepts only the next lower number on top; the
    // other way round, 2 would be refused.
    auto twoTiers = [](scenario::GameRun& run, S&) {
        takeTier(run, 1);
        takeTier(run, 2);
        dropTier(run, 2);
        dropTier(run, 1);
    };
    auto loneTierSpringboardHeld = [](scenario::GameRun& run, S& s) {
        loneTier(run, s);
        takeSpringboard(run, s);
    };
    // With the springboard set, even the lone tier that would otherwise clear ends in game over
    // with card 2.
    auto loneTierOnSpringboard = [](scenario::GameRun& run, S& s) {
        loneTier(run, s);
        setSpringboard(run, s);
    };
    const Case cases[] = {
        {"start_at_once_trips", none, "EVENT_GAMEOVER", 0, &S::sh_bad1_mc, 72},
        {"two_tiers_trip", twoTiers, "EVENT_GAMEOVER", 0, &S::sh_bad1_mc, 72},
        {"lone_tier_clears", loneTier, "EVENT_CLEAR", 1, &S::sh_clear_mc, 86},
        {"springboard_held_counts_as_none", loneTierSpringboardHeld, "EVENT_CLEAR", 1, &S::sh_clear_mc, 86},
        {"springboard_set_full_box_flies", setSpringboard, "EVENT_GAMEOVER", 2, &S::sh_bad2_mc, 88},
        {"springboard_set_lone_tier_flies", loneTierOnSpringboard, "EVENT_GAMEOVER", 2, &S::sh_bad2_mc, 88},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::GameRun run;
        run.startStage(27);
        S& s = run.stage<S>();
        c.prepare(run, s);
        // Every preparation has to leave tier 1 on top, or there would be no button to tap.
        ASSERT_TRUE(s.start_btn->visible());
        run.shot(std::string(c.name) + "_before");
        run.run("mark\ntap @stage.start_btn\nexpect sound op=play asset=WhistleSound");
        EXPECT_FALSE(s.start_btn->visible());
        EXPECT_FALSE(s.sh_mc->visible());
        const int panelStat = s.scene->itemCtrl->stat;
        EXPECT_TRUE(panelStat == ItemCtrl::STAT_CLOSING || panelStat == ItemCtrl::STAT_CLOSED);
        if (panelSize(run) > 0) {
            EXPECT_EQ(panelStat, ItemCtrl::STAT_CLOSING);  // it was open with the items it keeps
        }
        // Decided: nothing of the player's counts any more.
        const int fumidaiBefore = s.fumidaiStat;
        run.run("mark\ntap @stage.soukoDoor_right_mc\nexpect-not sound op=play asset=SlideDoorSound");
        run.run("tap @stage.fumidai_mc\nwait 2");
        EXPECT_EQ(s.fumidaiStat, fumidaiBefore);
        // The drop is made by calling useItem at the centre of the box, in stage coordinates,
        // because the panel is closing and a scripted drag could not be relied on.
        const rt::Rectangle box = s.tobibakoUnit_mc->getBounds(&s);
        EXPECT_FALSE(s.useItem(itemNo("TOBIBAKO4"), int(box.x + box.width / 2), int(box.y + box.height / 2)));
        // Tier 1 is still on top here, so a recheck must not bring the button back once the run is
        // decided.
        s.checkStartBtn();
        EXPECT_FALSE(s.start_btn->visible());

        rt::MovieClip* clip = s.*c.heroRun;
        ASSERT_TRUE(until(run, [&] { return clip->currentFrame() == c.eventFrame - 1; }, 300));
        run.shot(std::string(c.name) + "_run");
        EXPECT_EQ(run.endEvents(), 0);
        run.ticks(1);
        EXPECT_EQ(run.endEvent(), c.end);
        EXPECT_FALSE(s.sh_bad3_mc->visible());
        run.shot(std::string(c.name) + "_end");
        EXPECT_EQ(run.resultPopup(), std::string(c.end) == "EVENT_CLEAR" ? "ClearPop" : "GameoverPop");
        EXPECT_EQ(run.endEvents(), 1);
        EXPECT_EQ(run.ownedCardsOfStage(27), std::vector<int>{c.card});
        run.shot(std::string(c.name) + "_result");
    }
}

// Only an unbroken run within tiers 1 to 4 ever stands on the stack, and the start button shows
// while tier 1 is its top tier.
TEST(Stage27, TheBoxTakesOnlyTheTierOneHigherAndTheButtonWaitsForTierOne) {
    scenario::GameRun run;
    run.startStage(27);
    S& s = run.stage<S>();
    EXPECT_EQ(tiers(*s.tobibakoUnit_mc), (std::vector<int>{1, 2, 3, 4}));
    for (int n = 1; n <= 4; ++n) takeTier(run, n);
    EXPECT_FALSE(s.start_btn->visible());
    struct Drop {
        const char* name;
        int tier;
        const char* target;
        bool used;
        std::vector<int> after;
    };
    // The drops share one run and build on each other, so their order matters. The box goes from
    // empty to {3}, refuses 4 and 1, then grows to {2, 3} and {1, 2, 3}; the panel shrinks from
    // four items to one, tier 4.
    const Drop drops[] = {
        {"beside_the_box", 3, "fumidai_area", false, {}},
        {"three_on_the_empty_box", 3, "tobibakoUnit_mc", true, {3}},
        {"four_under_three", 4, "tobibakoUnit_mc", false, {3}},
        {"one_on_three", 1, "tobibakoUnit_mc", false, {3}},
        {"two_on_three", 2, "tobibakoUnit_mc", true, {2, 3}},
        {"one_on_two", 1, "tobibakoUnit_mc", true, {1, 2, 3}},
    };
    for (const Drop& d : drops) {
        SCOPED_TRACE(d.name);
        const int before = panelSize(run);
        dropTier(run, d.tier, d.target);
        EXPECT_EQ(tiers(*s.tobibakoUnit_mc), d.after);
        // A refused tier stays in the panel, and an accepted one leaves it.
        EXPECT_EQ(panelSize(run), before - (d.used ? 1 : 0));
        // The empty check comes first because front() on an empty vector is undefined.
        EXPECT_EQ(s.start_btn->visible(), !d.after.empty() && d.after.front() == 1);
    }
    run.shot("one_to_three");
}
