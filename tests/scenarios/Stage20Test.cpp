// The camp curry played through the whole game: the cutting order, the firewood, fire and rice
// threads, the rucksacks and the splashes, the onion in tears and every meal ending.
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
#include "pomlastage/PomlaStage20.h"

namespace {

using S = PomlaStage20;
constexpr int STAGE = 20;
using scenario::CLOSE_ITEM_POPUP;

// Each instance starts its own game of the stage, so nothing carries over between cases. The
// helpers take clip names on the stage, and several leave the game in a state the next helper
// needs; cookToTheLastStep shows the order that works.
struct Stage20Play : scenario::StagePlay<S> {
    Stage20Play() : StagePlay(STAGE) {}
    // The cards noted so far, as indexes within the stage, in the order they were reported.
    std::vector<int> notedCards() {
        // The game scene keeps collection numbers, while the tests speak of indexes within the
        // stage, so each number goes through the stage's converter. The report order is kept
        // because playMeal compares the whole list.
        std::vector<int> out;
        for (int card : run.gameScene()->collectionGetNoVector) out.push_back(stage->pro->getCollectionStageIndex(card));
        return out;
    }
    template <class F>
    void until(F done, int max = 600) {
        // A failed ASSERT leaves only this helper, not the test that called it. After a wait that
        // ran out, the caller goes on and its later checks may fail as a consequence, so read the
        // first failure.
        ASSERT_TRUE(scenario::flow::until(run, done, max));
    }

    // The hero rests in one of two states, with or without the goggles. Waits accept both because
    // he wears them while cutting but no longer after the bowl.
    bool heroDefault() const { return stage->shStat == S::SH_STAT_DEFAULT || stage->shStat == S::SH_STAT_DEFAULT_GORGLE; }

    // This must run before the onion is dropped on the hero: without the goggles that drop decides
    // game over 0. Taking them also brings out akira_kawaasobi_mc, which vegetables() taps.
    void goggles() {
        take("akira_kawaasobi_gorgle_mc");
        drop(S::ITEM_GORGLE, "sh_mc");
        ASSERT_EQ(stage->shStat, S::SH_STAT_DEFAULT_GORGLE);
    }
    // An accepted drop changes the hero's state at once, so the wait really covers the cutting. A
    // refused drop leaves him at rest and the wait ends immediately, without an error here. The
    // meat leads on to the bowl instead of back to rest, hence the second condition.
    void cut(const char* itemName) {
        drop(itemName, "sh_mc");
        until([&] { return heroDefault() || stage->shStat == S::SH_STAT_BOWL; });
    }
    // The first splash sends the carrot and the second the potato. Each can be taken only once it
    // has landed, at frame 15, and Akira must be back at frame 1 before the second tap, since a
    // tap during a splash is ignored. The goggles must already be off him.
    void vegetables() {
        press("akira_kawaasobi_mc");
        until([&] { return stage->ninjin_jump_mc->currentFrame() == 15; });
        take("ninjin_jump_mc");
        until([&] { return stage->akira_kawaasobi_mc->currentFrame() == 1; });
        press("akira_kawaasobi_mc");
        until([&] { return stage->jagaimo_jump_mc->currentFrame() == 15; });
        take("jagaimo_jump_mc");
    }
    // Two taps are needed: the first opens the box, the second takes the meat out.
    void meat() {
        press("coolerbox_mc");
        take("coolerbox_mc");
    }
    // From the start up to the last step, the hero back at the board.
    void cookToTheLastStep() {
        // The goggles come first, then the onion, then carrot and potato, and the meat last,
        // because an ingredient dropped ahead of its step is refused and stays in the panel.
        goggles();
        cut(S::ITEM_TAMANEGI);
        vegetables();
        cut(S::ITEM_NINJIN);
        cut(S::ITEM_JAGAIMO);
        meat();
        // The meat is dropped directly instead of through cut(), which would return as soon as the
        // bowl appears. The step wanted here comes only after the bowl is emptied into the pot and
        // the stove is lit.
        drop(S::ITEM_NIKU, "sh_mc");
        until([&] { return stage->cookStep == S::COOK_STEP_KOME_ROO; });
    }
    // The log split, the firewood laid, the fire lit (the match given to Yuto).
    void lightTheFire() {
        // Each step unlocks the next: the log has to be split before there is firewood, and the
        // match is refused until the firewood is laid. If the tin with raw rice is hanging when
        // the fire catches, the rice starts to cook.
        take("makizai_mc");
        drop(S::ITEM_MAKIZAI, "makiwari_area");
        until([&] { return stage->maki_mc->visible(); });
        take("maki_mc");
        drop(S::ITEM_MAKI, "suihan_area");
        take("match_mc");
        drop(S::ITEM_MATCH, "yuto_mc");
        until([&] { return stage->fireFlg; });
    }
};

}  // namespace

// ---- Every meal ending

namespace {

// One play of the meal: the faults to commit, the serving order, and what must follow. The cards
// are listed in the order the stage reports them, and the decided index is separate from the card
// numbers: a clean meal without the rod sets clear 0 but notes card 1.
struct MealCase {
    const char* name;
    bool tabasco, choco, burnt, rod, riceFirst;
    const char* end;
    int decided;  // index into toGameOverFlg, or into toClearFlg for a clear
    std::vector<int> cards;
    const char* reaction;  // the eaters' label in the bad tableau, "" for a clear
    const char* sound;     // the reaction's sound asset
};

// From the start to the end of the meal, by taps and drops.
void playMeal(const MealCase& c) {
    {
        SCOPED_TRACE(c.name);
        Stage20Play play;
        S& s = *play.stage;
        EXPECT_EQ(play.held(S::ITEM_TAMANEGI), 1) << "the onion is in the panel from the start";
        play.cookToTheLastStep();
        EXPECT_EQ(s.shStat, S::SH_STAT_DEFAULT) << "the goggles stay off after the bowl";
        EXPECT_EQ(s.conroStat, S::CONRO_STAT_FIRE);
        EXPECT_TRUE(s.nabe_fire_mc->visible());
        EXPECT_FALSE(s.nabe_mc->visible());
        // Akira accepts the rod only once he is bored, which begins when the meat is dropped, so
        // this has to follow cookToTheLastStep.
        if (c.rod) {
            play.press("bag2_mc");
            play.take("bag2_mc");
            play.drop(S::ITEM_TSURIZAO, "akira_hima_mc");
            EXPECT_EQ(s.akiraStat, S::AKIRA_STAT_TSURI);
        }
        // Taps and drops are refused while the bottle pours, so the pouring has to finish before
        // the fire is prepared.
        if (c.tabasco) {
            play.take("tabasco_mc");
            play.drop(S::ITEM_TABASCO, "nabe_itemUse_area");
            play.until([&] { return !s.tabascoUseMCFlg; });
        }
        play.lightTheFire();
        play.run.shot(std::string(c.name) + "_fire");
        // Burnt rice needs no action of its own: the tin just stays over the fire past the cooked
        // state. For cooked rice the tin is taken as soon as that state appears, before the
        // burning count runs out.
        const int riceState = c.burnt ? S::KOME_STAT_KOGE : S::KOME_STAT_TAKETA;
        play.until([&] { return s.komeStat == riceState; }, 400);
        play.take("hangou_mc");
        play.press("bag1_mc");
        play.take("bag1_mc");  // the chocolate first
        // The roux comes out only after the chocolate. In a chocolate case it stays in the
        // rucksack for now, so that it can be fetched later to show that it is refused.
        if (!c.choco) play.take("bag1_mc");
        const char* rice = c.burnt ? S::ITEM_KOMEKOGE : S::ITEM_KOMETAKETA;
        const char* roux = c.choco ? S::ITEM_CHOCO : S::ITEM_ROO;
        const char* first = c.riceFirst ? rice : roux;
        const char* second = c.riceFirst ? roux : rice;

        // One serving alone decides nothing, whether it is rice or roux. The hero must be back at
        // rest before the second one is offered.
        play.drop(first, "sh_mc");
        EXPECT_FALSE(play.decided());
        play.until([&] { return play.heroDefault(); });
        // Half served: the bubble of what is missing, and nothing more of the same kind.
        EXPECT_EQ(s.nabeStat, S::NABE_STAT_CLOSED);
        if (!c.riceFirst && c.choco) {
            EXPECT_TRUE(s.choco_kakera_mc->visible());
            // The tabasco outranks the chocolate in the pot's look: every_fault has both and shows
            // FRAME_HOT, while chocolate alone shows FRAME_CHOCO.
            EXPECT_EQ(s.nabeContents()->currentLabel(), c.tabasco ? "FRAME_HOT" : "FRAME_CHOCO");
            play.take("bag1_mc");  // the roux, refused after the chocolate
            play.drop(S::ITEM_ROO, "sh_mc");
            EXPECT_EQ(play.held(S::ITEM_ROO), 1);
        }
        play.run.ticks(10);
        play.run.shot(std::string(c.name) + "_half_served");

        // The drop of the second serving decides the ending at once, long before any staging:
        // flags, cards and the lock on stage movement are all set before a further tick is run
        // here.
        play.drop(second, "sh_mc");
        EXPECT_TRUE(play.decided());
        if (std::string(c.end) == "EVENT_CLEAR") EXPECT_TRUE(s.toClearFlg[std::size_t(c.decided)]);
        else EXPECT_TRUE(s.toGameOverFlg[std::size_t(c.decided)]);
        EXPECT_EQ(play.notedCards(), c.cards);
        EXPECT_TRUE(play.run.gameScene()->stageMoveLockFlg);
        play.run.ticks(10);
        EXPECT_EQ(play.run.gameScene()->itemCtrl->stat, ItemCtrl::STAT_CLOSED);

        // The curry is dished before the staging starts, and the stage ends only after it.
        play.until([&] { return s.shStat == S::SH_STAT_YOSOI_CURRY; }, 200);
        EXPECT_EQ((c.tabasco ? s.sh_curry_red_mc : s.sh_curry_mc)->visible(), true);
        play.run.ticks(60);
        play.run.shot(std::string(c.name) + "_dishing");
        // Which of the three stagings starts depends on the ending, so the wait accepts any of
        // them. By then curry entries 1 and 2 must be complete, and entry 3 as well when the rod
        // was given.
        play.until([&] { return s.clearEnshutsuFlg || s.meshiBadEnshutsuFlg || s.trueEnshutsuFlg; }, 200);
        EXPECT_EQ(s.curryStatArray[1], S::CURRY_STAT_COMPLETE);
        EXPECT_EQ(s.curryStatArray[2], S::CURRY_STAT_COMPLETE);
        if (c.rod) {
            EXPECT_EQ(s.curryStatArray[3], S::CURRY_STAT_COMPLETE);
            EXPECT_EQ(s.shStat, S::SH_STAT_ODOROKI);
            // Yuto's surprise is pinned to one frame: not yet after 12 ticks, there on the 13th.
            // Another 24 ticks make 37, by which time Akira has his catch.
            play.run.ticks(12);
            EXPECT_NE(s.yutoStat, S::YUTO_STAT_ODOROKI);
            play.run.ticks(1);
            EXPECT_EQ(s.yutoStat, S::YUTO_STAT_ODOROKI);
            play.run.ticks(24);
            EXPECT_EQ(s.akiraStat, S::AKIRA_STAT_GET);
            play.run.ticks(10);
            play.run.shot(std::string(c.name) + "_fish");
        } else {
            EXPECT_EQ(s.akiraStat, S::AKIRA_STAT_COME);
            EXPECT_EQ(s.yutoStat, S::YUTO_STAT_COME);
        }
        EXPECT_EQ(play.run.endEvents(), 0);
        // The mark makes the later sound check count only what plays from here on, so an earlier
        // sound cannot satisfy it.
        play.run.run("mark");
        play.until([&] { return s.bad_mc->visible() || s.clear_mc->visible(); }, 200);
        if (*c.reaction) {
            // The eaters chew first and react afterwards, so their labels are read only once the
            // hero has left the eating state.
            play.until([&] { return s.shStat != S::SH_STAT_EAT; }, 200);
            for (rt::MovieClip* eater : {s.bad_mc->child<rt::MovieClip>("sh_mc"), s.bad_mc->child<rt::MovieClip>("akira_mc"),
                                         s.bad_mc->child<rt::MovieClip>("yuto_mc")})
                EXPECT_EQ(eater->currentLabel(), c.reaction);
            play.run.run(std::string("expect sound op=play asset=") + c.sound);
            // The plate shows burnt rice and red curry independently of each other. Chocolate has
            // no look of its own here: the roux keeps FRAME_DEFAULT unless there was tabasco.
            auto* plate = s.bad_mc->child<rt::MovieClip>("curry1_mc");
            EXPECT_EQ(plate->child<rt::MovieClip>("kome_mc")->currentLabel(), c.burnt ? "FRAME_KOGE" : "FRAME_DEFAULT");
            EXPECT_EQ(plate->child<rt::MovieClip>("roo_mc")->currentLabel(), c.tabasco ? "FRAME_RED" : "FRAME_DEFAULT");
        } else {
            EXPECT_EQ(s.clear_mc->child<rt::MovieClip>("sh_mc")->currentLabel(), "FRAME_EAT");
            EXPECT_EQ(s.clear_mc->child<rt::MovieClip>("sakana1_mc")->visible(), c.rod);
        }
        EXPECT_FALSE(s.table_mc->visible());
        EXPECT_FALSE(s.nabe_fire_mc->visible());
        if (!*c.reaction) play.run.ticks(40);  // out of the white
        play.run.shot(std::string(c.name) + "_tableau");
        play.until([&] { return play.run.endEvents() > 0; }, 200);
        EXPECT_EQ(play.run.endEvent(), c.end);
        EXPECT_EQ(play.run.resultPopup(), std::string(c.end) == "EVENT_CLEAR" ? "ClearPop" : "GameoverPop");
        play.run.shot(std::string(c.name) + "_result");
        EXPECT_EQ(play.run.endEvents(), 1);
        // The owned cards are compared in ascending order, so a copy is sorted and the expected
        // report order stays untouched.
        std::vector<int> owned = c.cards;
        std::sort(owned.begin(), owned.end());
        EXPECT_EQ(play.run.ownedCardsOfStage(STAGE), owned);
    }
}

}  // namespace

// The two cases also cover both serving orders: rice first without the rod, roux first with it.
// The rod moves the decision from clear 0 to clear 1 and adds card 0 to card 1.
TEST(Stage20, ACleanMealClearsAndTheRodBringsTheFish) {
    const MealCase cases[] = {
        {"clean", false, false, false, false, true, "EVENT_CLEAR", 0, {1}, "", ""},
        {"clean_with_the_rod", false, false, false, true, false, "EVENT_CLEAR", 1, {0, 1}, "", ""},
    };
    for (const MealCase& c : cases) playMeal(c);
}

// Every fault notes its own card, 2 for tabasco, 3 for chocolate and 4 for burnt rice, but only
// one game over is decided. With all three the tabasco wins: index 1, cards 2, 3 and 4.
TEST(Stage20, TabascoChocolateOrBurntRiceSpoilTheMeal) {
    const MealCase cases[] = {
        {"tabasco", true, false, false, false, true, "EVENT_GAMEOVER", 1, {2}, "FRAME_HOT", "DonSound"},
        {"every_fault", true, true, true, false, false, "EVENT_GAMEOVER", 1, {2, 3, 4}, "FRAME_HOT", "DonSound"},
        // The decision asks for chocolate before burnt rice; the reaction the other way round.
        {"chocolate_and_burnt", false, true, true, false, true, "EVENT_GAMEOVER", 2, {3, 4}, "FRAME_KOGE", "BokeSound"},
        {"chocolate", false, true, false, false, false, "EVENT_GAMEOVER", 2, {3}, "FRAME_CHOCO", "KusaiSound"},
        {"burnt", false, false, true, false, true, "EVENT_GAMEOVER", 3, {4}, "FRAME_KOGE", "BokeSound"},
    };
    for (const MealCase& c : cases) playMeal(c);
}

// ---- The onion without goggles

TEST(Stage20, TheOnionWithoutGogglesEndsInTearsOnTheFortyNinthFrame) {
    Stage20Play play;
    S& s = *play.stage;
    play.run.run("mark");
    play.run.run("drop TAMANEGI @stage.sh_mc");
    EXPECT_TRUE(s.toGameOverFlg[0]);
    EXPECT_EQ(play.notedCards(), std::vector<int>{5});
    EXPECT_TRUE(play.run.gameScene()->stageMoveLockFlg);
    EXPECT_EQ(s.shStat, S::SH_STAT_CUT_TAMANEGI);
    // The tears run on bad1EnshutsuCnt, not on the ordinary cutting staging, so that flag has to
    // stay off.
    EXPECT_FALSE(s.cuttingEnshutsuFlg);
    // Taps are refused from the decision on.
    play.press("akira_kawaasobi_gorgle_mc");
    EXPECT_FALSE(s.gorgleGetFlg);
    // Frame by frame: the tears at the count of 24, the cutting sound at every seventh count.
    int puts = 0;
    // Each pass runs one tick and expects the count to rise by exactly one. The fresh mark in each
    // pass ties the sound check to that frame: count 21 must play it, count 22 must not.
    while (s.bad1EnshutsuCnt < S::BAD1_ENSHUTSU_CNT_MAX) {
        const int before = s.bad1EnshutsuCnt;
        play.run.run("mark");
        play.run.ticks(1);
        const int k = s.bad1EnshutsuCnt;
        ASSERT_EQ(k, before + 1);
        const bool put = k % 7 == 0;
        play.run.run(std::string(put ? "expect" : "expect-not") + " sound op=play asset=PutSound");
        // The sound follows the count, not the hero's state, so it is still expected at 28, 35 and
        // 42, after the tears have begun at 24.
        puts += put;
        EXPECT_EQ(s.shStat, k < 24 ? S::SH_STAT_CUT_TAMANEGI : S::SH_STAT_TAMANEGI_BAD) << k;
        if (k == 30) play.run.shot("tears");
    }
    // With the count below 7 when the loop starts, six sounds mean 7, 14, 21, 28, 35 and 42. A
    // limit of 49 or more would give a seventh.
    EXPECT_EQ(puts, 6);
    EXPECT_TRUE(s.sh_tamanegi_bad_mc->visible());
    EXPECT_EQ(play.run.endEvents(), 0);
    play.run.run("mark");
    // Reaching the limit does not end the stage yet; the following tick sends the event and plays
    // the closing sound.
    play.run.ticks(1);
    EXPECT_EQ(play.run.endEvent(), "EVENT_GAMEOVER");
    play.run.run("expect sound op=play asset=BokeSound");
    EXPECT_EQ(play.run.resultPopup(), "GameoverPop");
    EXPECT_EQ(play.run.ownedCardsOfStage(STAGE), std::vector<int>{5});
}

// ---- Yuto's thread and the rice

TEST(Stage20, TheRiceCooksOnlyHungOverTheFireAndBurnsOnlyWhileHung) {
    Stage20Play play;
    S& s = *play.stage;
    // The match waits for the firewood.
    play.take("match_mc");
    // Without firewood the match is refused both on Yuto and on the cooking place, and a refused
    // item stays in the panel.
    play.drop(S::ITEM_MATCH, "yuto_mc");
    play.drop(S::ITEM_MATCH, "suihan_area");
    EXPECT_EQ(play.held(S::ITEM_MATCH), 1);
    EXPECT_EQ(s.yutoStat, S::YUTO_STAT_STANDBY);

    play.take("makizai_mc");
    play.drop(S::ITEM_MAKIZAI, "makiwari_area");
    EXPECT_EQ(s.yutoStat, S::YUTO_STAT_MAKIWARI);
    EXPECT_TRUE(s.wariMCArray[1]->visible());
    play.until([&] { return s.maki_mc->visible(); });
    play.run.shot("firewood_split");
    play.take("maki_mc");
    // The chopping goes on, and a split log no longer brings back the firewood taken.
    play.until([&] { return s.wariMcCnt == 4; });
    EXPECT_FALSE(s.maki_mc->visible());
    play.drop(S::ITEM_MAKI, "suihan_area");
    EXPECT_TRUE(s.maki_set_mc->visible());

    // The tin off the hook: the fire lit now cooks nothing.
    play.take("hangou_mc");
    EXPECT_EQ(s.hangouStat, S::HANGOU_STAT_NONE);
    play.drop(S::ITEM_MATCH, "yuto_mc");  // he stops chopping at once
    EXPECT_EQ(s.yutoStat, S::YUTO_STAT_TENKA);
    EXPECT_FALSE(s.yuto_mc->visible());
    play.until([&] { return s.fireFlg; }, 200);
    play.until([&] { return s.yutoStat == S::YUTO_STAT_TENKA_AFTER; }, 20);
    play.run.ticks(30);
    EXPECT_FALSE(s.suihanEnshutsuFlg);
    EXPECT_EQ(s.komeStat, S::KOME_STAT_TAKETENAI);

    // Hung back, it cooks for 72 frames and cannot be taken meanwhile.
    play.drop(S::ITEM_KOMETAKETENAI, "suihan_area");
    // Hanging raw rice over a burning fire starts the cooking with the drop itself. This is an
    // ASSERT because the counting below has no meaning if it did not start.
    ASSERT_TRUE(s.suihanEnshutsuFlg);
    play.press("hangou_mc");
    EXPECT_FALSE(s.hangouHaveFlg);
    // The count reaches its limit one tick before the rice changes, so the state is checked on
    // both sides of that tick. The burning count further down behaves the same way.
    play.until([&] { return s.suihanEnshutsuCnt == S::SUIHAN_ENSHUTSU_CNT_MAX; }, 100);
    EXPECT_EQ(s.komeStat, S::KOME_STAT_TAKETENAI);
    play.run.ticks(1);
    EXPECT_EQ(s.komeStat, S::KOME_STAT_TAKETA);
    EXPECT_EQ(s.hangou_mc->currentLabel(), "FRAME_TAKETA");
    EXPECT_TRUE(s.hangou_kemuri_mc->visible());
    EXPECT_EQ(s.kogeEnshutsuCnt, 1) << "burning is tested after cooking, in the same frame";
    play.run.ticks(99);
    play.run.shot("rice_cooked");

    // Off the hook the burning count holds; hung back it goes on from there.
    play.take("hangou_mc");
    EXPECT_EQ(play.held(S::ITEM_KOMETAKETA), 1);
    // The value is saved to show that taking the tin off pauses the burning. After 50 ticks off
    // the hook it must be unchanged, neither advanced nor reset.
    const int held = s.kogeEnshutsuCnt;
    play.run.ticks(50);
    EXPECT_EQ(s.kogeEnshutsuCnt, held);
    play.drop(S::ITEM_KOMETAKETA, "suihan_area");
    EXPECT_EQ(s.hangouStat, S::HANGOU_STAT_HUNG);
    EXPECT_FALSE(s.suihanEnshutsuFlg) << "cooked rice hung back cooks no further";
    play.until([&] { return s.kogeEnshutsuCnt == S::KOGE_ENSHUTSU_CNT_MAX; }, 300);
    EXPECT_EQ(s.komeStat, S::KOME_STAT_TAKETA);
    play.run.ticks(1);
    EXPECT_EQ(s.komeStat, S::KOME_STAT_KOGE);
    EXPECT_TRUE(s.hangou_kemuri2_mc->visible());
    EXPECT_FALSE(s.hangou_kemuri_mc->visible());
    play.run.ticks(20);
    play.run.shot("rice_burnt");
    play.take("hangou_mc");
    EXPECT_EQ(play.held(S::ITEM_KOMEKOGE), 1);
    // Burnt rice is refused on the hero before the last step; back on the hook it stays burnt.
    play.drop(S::ITEM_KOMEKOGE, "sh_mc");
    EXPECT_EQ(play.held(S::ITEM_KOMEKOGE), 1);
    play.drop(S::ITEM_KOMEKOGE, "suihan_area");
    EXPECT_EQ(s.komeStat, S::KOME_STAT_KOGE);
    // Burning the rice ends nothing by itself; it only matters once the meal is served.
    EXPECT_EQ(play.run.endEvents(), 0);
}

// ---- The cutting order

TEST(Stage20, TheIngredientsAreCutInTheirOrderWithTheGoggles) {
    Stage20Play play;
    S& s = *play.stage;
    EXPECT_TRUE(s.tamanegi_fkds->visible());
    play.take("akira_kawaasobi_gorgle_mc");
    EXPECT_FALSE(s.akira_kawaasobi_gorgle_mc->visible());
    EXPECT_TRUE(s.akira_kawaasobi_mc->visible());
    // The goggles have just been taken, so Akira can be tapped for the vegetables. With the onion,
    // goggles, carrot, potato and meat the panel now holds five items, which is all it has room
    // for.
    play.vegetables();
    play.meat();
    // Before the onion nothing else is cut.
    for (const char* early : {S::ITEM_NINJIN, S::ITEM_JAGAIMO, S::ITEM_NIKU}) {
        play.drop(early, "sh_mc");
        EXPECT_EQ(play.held(early), 1) << early;
    }
    play.drop(S::ITEM_GORGLE, "sh_mc");
    EXPECT_EQ(s.shStat, S::SH_STAT_DEFAULT_GORGLE);
    EXPECT_TRUE(s.tamanegi_fkds->isPlaying());
    // The step advances when the onion is dropped, while the cutting still runs. The piece appears
    // in the bowl only when the hero is back at rest.
    play.drop(S::ITEM_TAMANEGI, "sh_mc");
    EXPECT_EQ(s.shStat, S::SH_STAT_CUT_TAMANEGI_GORGLE);
    EXPECT_EQ(s.cookStep, S::COOK_STEP_NINJIN_JAGAIMO);
    EXPECT_FALSE(play.decided());
    play.run.shot("cutting_the_onion");
    play.until([&] { return s.shStat == S::SH_STAT_DEFAULT_GORGLE; });
    EXPECT_TRUE(s.bowl_mc->child<rt::MovieClip>("tamanegi_mc")->visible());
    play.run.ticks(8);
    EXPECT_TRUE(s.ninjin_fkds->visible());
    EXPECT_TRUE(s.jagaimo_fkds->visible());
    play.run.shot("carrot_and_potato_asked");

    // The potato first; the step moves on at the drop of the second, while it is still cut.
    play.cut(S::ITEM_JAGAIMO);
    EXPECT_EQ(s.cookStep, S::COOK_STEP_NINJIN_JAGAIMO);
    play.drop(S::ITEM_NINJIN, "sh_mc");
    EXPECT_EQ(s.shStat, S::SH_STAT_CUT_NINJIN_GORGLE);
    EXPECT_EQ(s.cookStep, S::COOK_STEP_NIKU);
    // While he cuts, no drop on him applies.
    play.drop(S::ITEM_NIKU, "sh_mc");
    EXPECT_EQ(play.held(S::ITEM_NIKU), 1);
    play.until([&] { return play.heroDefault(); });

    // The meat's drop already moves the step to the pot and makes Akira bored, which is what lets
    // him take the rod from then on.
    play.drop(S::ITEM_NIKU, "sh_mc");
    EXPECT_EQ(s.cookStep, S::COOK_STEP_NABE);
    EXPECT_EQ(s.akiraStat, S::AKIRA_STAT_HIMA);
    play.until([&] { return s.shStat == S::SH_STAT_BOWL; });
    EXPECT_TRUE(s.bowl_mc->child<rt::MovieClip>("niku_mc")->visible());
    // From here the states follow in a fixed order: the pot opens and the bowl disappears, the
    // stove lights with the pot closed and nabe_fire_mc in place of nabe_mc, and only then does
    // the step move on to rice and roux.
    play.until([&] { return s.nabeStat == S::NABE_STAT_OPENED; }, 30);
    EXPECT_FALSE(s.bowl_mc->visible());
    EXPECT_TRUE(s.nabe_mc->visible());
    play.run.shot("bowl_into_the_pot");
    play.until([&] { return s.conroStat == S::CONRO_STAT_FIRE; }, 40);
    EXPECT_EQ(s.nabeStat, S::NABE_STAT_CLOSED);
    EXPECT_TRUE(s.nabe_fire_mc->visible());
    EXPECT_FALSE(s.nabe_mc->visible());
    EXPECT_EQ(s.cookStep, S::COOK_STEP_NABE);
    play.until([&] { return s.cookStep == S::COOK_STEP_KOME_ROO; }, 20);
    EXPECT_EQ(s.shStat, S::SH_STAT_DEFAULT);
    // The bowl comes back after pouring, but emptied: all four pieces must be hidden again.
    EXPECT_TRUE(s.bowl_mc->visible());
    for (const char* piece : {"tamanegi_mc", "ninjin_mc", "jagaimo_mc", "niku_mc"})
        EXPECT_FALSE(s.bowl_mc->child<rt::MovieClip>(piece)->visible()) << piece;
    play.run.ticks(8);
    EXPECT_TRUE(s.kome_fkds->visible());
    EXPECT_TRUE(s.roo_fkds->visible());
    play.run.shot("rice_and_roux_asked");
    // Uncooked rice is no serving.
    play.take("hangou_mc");
    play.drop(S::ITEM_KOMETAKETENAI, "sh_mc");
    EXPECT_EQ(play.held(S::ITEM_KOMETAKETENAI), 1);
}

// ---- The rucksacks, the cooler box and a full panel

TEST(Stage20, TheYellowRucksackGivesChocolateThenRouxAndAFullPanelClosesIt) {
    Stage20Play play;
    S& s = *play.stage;
    play.press("bag1_mc");
    EXPECT_EQ(s.bag1Stat, S::BAG1_STAT_OPENED);
    EXPECT_TRUE(s.choco_mc->visible());
    EXPECT_TRUE(s.roo_mc->visible());
    play.run.shot("rucksack_open");
    play.take("bag1_mc");
    EXPECT_EQ(play.held(S::ITEM_CHOCO), 1);
    EXPECT_FALSE(s.choco_mc->visible());
    play.take("bag1_mc");
    EXPECT_EQ(play.held(S::ITEM_ROO), 1);
    EXPECT_EQ(s.bag1Stat, S::BAG1_STAT_OPENED);
    // With both items gone there is nothing left to give, so the same tap now closes the rucksack.
    play.press("bag1_mc");
    EXPECT_EQ(s.bag1Stat, S::BAG1_STAT_CLOSED);
    // Back in the open rucksack, the chocolate is the next one given again.
    play.press("bag1_mc");
    play.drop(S::ITEM_CHOCO, "bag1_mc");
    EXPECT_EQ(play.held(S::ITEM_CHOCO), 0);
    EXPECT_TRUE(s.choco_mc->visible());
    play.take("bag1_mc");
    EXPECT_EQ(play.held(S::ITEM_CHOCO), 1);
    play.drop(S::ITEM_ROO, "bag1_mc");
    play.drop(S::ITEM_CHOCO, "bag1_mc");
    EXPECT_TRUE(s.roo_mc->visible());
    EXPECT_TRUE(s.choco_mc->visible());
    // The rod only for a bored Akira; back into the green rucksack.
    play.press("bag2_mc");
    play.take("bag2_mc");
    // Akira is still playing in the river at this point, so the rod is refused and stays in the
    // panel, where it takes up one of the five places counted below.
    play.drop(S::ITEM_TSURIZAO, "akira_hima_mc");
    EXPECT_EQ(play.held(S::ITEM_TSURIZAO), 1);
    EXPECT_FALSE(s.tsurizaoUseFlg);

    // Five in the panel: the onion, the rod, the tabasco, the match and the log.
    play.take("tabasco_mc");
    play.take("match_mc");
    play.take("makizai_mc");
    ASSERT_EQ(play.heldCount(), 5);
    play.press("bag1_mc");  // tries the chocolate, then the roux, then closes
    EXPECT_EQ(s.bag1Stat, S::BAG1_STAT_CLOSED);
    EXPECT_FALSE(s.chocoHaveFlg);
    EXPECT_FALSE(s.rooHaveFlg);
    play.press("coolerbox_mc");
    // The second tap tries to take the meat and fails for lack of room. Unlike the rucksack, the
    // box stays open and keeps the meat in view.
    play.press("coolerbox_mc");
    EXPECT_EQ(s.coolerboxStat, S::COOLERBOX_STAT_OPENED);
    EXPECT_TRUE(s.coolerbox_niku_mc->visible());
    EXPECT_FALSE(s.nikuGetFlg);
    // Putting the rod back frees one place, which is what lets the meat be taken next.
    play.drop(S::ITEM_TSURIZAO, "bag2_mc");
    EXPECT_FALSE(s.tsurizaoHaveFlg);
    EXPECT_TRUE(s.tsurizao_mc->visible());
    // With room again the meat comes out, and the empty box closes on the next tap.
    play.take("coolerbox_mc");
    EXPECT_FALSE(s.coolerbox_niku_mc->visible());
    play.press("coolerbox_mc");
    EXPECT_EQ(s.coolerboxStat, S::COOLERBOX_STAT_CLOSED);
}

// ---- Akira's splashes

TEST(Stage20, EachSplashFromItsFirstFrameAndOnlyTheFirstTwoSendAVegetable) {
    Stage20Play play;
    S& s = *play.stage;
    play.take("akira_kawaasobi_gorgle_mc");
    // Taking the goggles must leave Akira playing in the river, since the taps counted below
    // depend on that state.
    ASSERT_EQ(s.akiraStat, S::AKIRA_STAT_KAWAASOBI);
    play.press("akira_kawaasobi_mc");
    EXPECT_EQ(s.akiraTapCnt, 1);
    play.run.ticks(4);
    play.press("akira_kawaasobi_mc");
    EXPECT_EQ(s.akiraTapCnt, 1) << "ignored while the splash plays";
    play.until([&] { return s.ninjin_jump_mc->visible(); }, 40);
    EXPECT_FALSE(s.jagaimo_jump_mc->visible());
    // The carrot is visible from its jump onwards but still moving, so being visible is not enough
    // for it to be taken.
    play.press("ninjin_jump_mc");
    EXPECT_FALSE(s.ninjinGetFlg) << "a vegetable in the air is not taken";
    play.run.ticks(6);
    play.run.shot("splash");
    play.until([&] { return s.akira_kawaasobi_mc->currentFrame() == 1; });
    // The second splash sends the potato; the third is counted but sends nothing. The carrot
    // staying at frame 15 shows that it was not made to jump again.
    for (int splash = 2; splash <= 3; ++splash) {
        play.press("akira_kawaasobi_mc");
        play.until([&] { return s.akira_kawaasobi_mc->currentFrame() == 1; });
    }
    EXPECT_EQ(s.akiraTapCnt, 3);
    EXPECT_EQ(s.ninjin_jump_mc->currentFrame(), 15);
    EXPECT_EQ(s.jagaimo_jump_mc->currentFrame(), 15);
    play.take("jagaimo_jump_mc");
    play.take("ninjin_jump_mc");
    EXPECT_EQ(play.held(S::ITEM_NINJIN), 1);
    EXPECT_EQ(play.held(S::ITEM_JAGAIMO), 1);
    EXPECT_FALSE(s.ninjin_jump_mc->visible());
}

// ---- The tabasco

TEST(Stage20, TheTabascoPoursAtAnyStepAndHoldsTapsAndDropsMeanwhile) {
    Stage20Play play;
    S& s = *play.stage;
    play.take("tabasco_mc");
    play.take("akira_kawaasobi_gorgle_mc");
    // This is done before the onion is cut, which shows that the pot takes the tabasco without
    // waiting for any cooking step.
    play.drop(S::ITEM_TABASCO, "nabe_itemUse_area");
    ASSERT_TRUE(s.tabascoUseMCFlg);
    EXPECT_EQ(s.nabeStat, S::NABE_STAT_OPENED);
    EXPECT_EQ(s.nabeContents()->currentLabel(), "FRAME_HOT");
    EXPECT_TRUE(s.tabasco_use_mc->visible());
    play.press("coolerbox_mc");
    EXPECT_EQ(s.coolerboxStat, S::COOLERBOX_STAT_CLOSED);
    // The goggles are refused only because of the pouring: the same drop succeeds further down
    // once the bottle is done.
    play.drop(S::ITEM_GORGLE, "sh_mc");
    EXPECT_EQ(play.held(S::ITEM_GORGLE), 1);
    play.run.shot("pouring");
    play.until([&] { return !s.tabascoUseMCFlg; }, 30);
    EXPECT_EQ(s.tabasco_use_mc->currentFrame(), 25);
    EXPECT_EQ(s.nabeStat, S::NABE_STAT_CLOSED);
    EXPECT_TRUE(s.tabasco_kara_mc->visible());
    play.drop(S::ITEM_GORGLE, "sh_mc");
    EXPECT_EQ(s.shStat, S::SH_STAT_DEFAULT_GORGLE);
    // Tabasco by itself decides nothing; its game over comes only with the second serving of the
    // meal.
    EXPECT_FALSE(play.decided());
}
