// The roller coaster played through the whole game: the Start tap deciding the ride from the
// coupling and the safety bar, the ride's chain of clips to each ending, the bar and the
// maintenance crew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScenarioSupport.h"
#include "StagePlay.h"
#include "play/GameScene.h"
#include "pomlastage/PomlaStage17.h"

namespace {

using S = PomlaStage17;
// Goes both to the StagePlay constructor and to ownedCardsOfStage, so the stage that is played and
// the stage whose cards are read stay the same.
constexpr int STAGE = 17;

struct Stage17Play : scenario::StagePlay<S> {
    Stage17Play() : StagePlay(STAGE) {}
    template <class F>
    void until(F done, int max = 300) {
        // ASSERT_TRUE needs a function that returns void, and it leaves only this helper. When
        // `max` runs out the test is marked failed, but the caller goes on with its next line.
        ASSERT_TRUE(scenario::flow::until(run, done, max));
    }
    // The bar is looked up by its path on each call and not kept in a pointer, because the repair
    // switches `_in` to another label and the bar has to be read from what is under it then.
    rt::MovieClip* stationBar() const { return S::inner(stage->coaster_start_mc, "_in._in.bar_mc"); }
    void repair() {
        press("renketsu_tap");
        // Waits for the crew's flag and not for the coupling. The coupling is already repaired at
        // frame 42 of the crew's clip, while the flag is still set; once it clears, Start is on
        // show again and can be pressed.
        until([&] { return !stage->seibiTimeFlg; }, 200);
        ASSERT_EQ(stage->renketsuStat, S::RENKETSU_STAT_REPAIR);
    }
};

}  // namespace

// ---- Every ending

TEST(Stage17, StartDecidesTheRideFromTheCouplingAndTheBar) {
    enum class Bar { Open, Closed, Closing };
    struct Case {
        const char* name;
        bool repaired;
        Bar bar;
        const char* end;
        int gameover;  // the bad ending decided, or -1 for the clear
        // Card numbers do not follow the index in `gameover`: the repaired ride with an open bar
        // decides bad ending 2 but gives card 3, and the clear gives card 2.
        std::vector<int> cards;
        std::vector<int> ride;  // the coaster states after the departure
    };
    const std::vector<int> crash = {S::COASTER_STAT_YAMA_KOSHOU, S::COASTER_STAT_BACK};
    const std::vector<int> loop = {S::COASTER_STAT_YAMA_REPAIR, S::COASTER_STAT_KAITEN, S::COASTER_STAT_END};
    // Two couplings times three bars. Closed and Closing share their results in both halves, and
    // the coupling alone picks the ride: the open bar after a repair still goes through the whole
    // loop and fails only by its ending.
    const Case cases[] = {
        {"broken_open", false, Bar::Open, "EVENT_GAMEOVER", 0, {0}, crash},
        {"broken_closed", false, Bar::Closed, "EVENT_GAMEOVER", 1, {1}, crash},
        {"broken_closing", false, Bar::Closing, "EVENT_GAMEOVER", 1, {1}, crash},
        {"repaired_open", true, Bar::Open, "EVENT_GAMEOVER", 2, {3}, loop},
        {"repaired_closed", true, Bar::Closed, "EVENT_CLEAR", -1, {2}, loop},
        {"repaired_closing", true, Bar::Closing, "EVENT_CLEAR", -1, {2}, loop},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new game for each case, since the decision flags, the end event and the owned cards
        // would otherwise carry over from the case before.
        Stage17Play play;
        S& s = *play.stage;
        // The repair has to come before the bar. It runs for many frames, and a bar tapped earlier
        // would be fully closed by its end, which would turn the Closing case into the Closed one.
        if (c.repaired) play.repair();
        if (c.bar != Bar::Open) play.press("bar_tap");
        if (c.bar == Bar::Closed) play.until([&] { return s.barStat == S::BAR_STAT_CLOSED; }, 20);
        // Makes sure that the Closing case really reaches Start in the middle of the clip; without
        // it that case could quietly repeat the Closed one.
        ASSERT_EQ(s.barStat == S::BAR_STAT_CLOSING, c.bar == Bar::Closing);
        play.run.shot(std::string(c.name) + "_waiting");

        // A bar that closed earlier has already played Metal4Sound. The mark leaves that one out,
        // so the expect-not further down speaks only of what happens from Start on.
        play.run.run("mark");
        play.press("start_btn");
        play.run.run("expect sound op=play asset=Bell3Sound");
        EXPECT_TRUE(s.startBtnTapFlg);
        EXPECT_FALSE(s.start_btn->visible());
        EXPECT_EQ(s.coasterStat, S::COASTER_STAT_START);
        // A bar still closing is held closed at once and counts as closed.
        const bool closed = c.bar != Bar::Open;
        EXPECT_EQ(s.barStat, closed ? S::BAR_STAT_CLOSED : S::BAR_STAT_OPENED);
        EXPECT_EQ(play.stationBar()->currentLabel(), closed ? "FRAME_CLOSED" : "FRAME_OPENED");
        // The ending is fixed by the tap itself, before a single frame of the ride has run; the
        // clips that follow only play it out.
        EXPECT_TRUE(c.gameover >= 0 ? s.toGameOverFlg[std::size_t(c.gameover)] : s.toClearFlg[0]);
        // After Start no tap changes anything.
        play.press("bar_tap");
        play.press("renketsu_tap");
        EXPECT_EQ(s.barStat, closed ? S::BAR_STAT_CLOSED : S::BAR_STAT_OPENED);
        EXPECT_FALSE(s.seibiTimeFlg);
        // A bar closes in five frames, so forty are more than enough for Metal4Sound to be heard
        // if the held bar, or the tap after Start, had let the clip run to its end.
        play.run.ticks(40);
        play.run.run("expect-not sound op=play asset=Metal4Sound");
        EXPECT_EQ(s.shStat, S::SH_STAT_BYE);
        play.run.shot(std::string(c.name) + "_departure");

        // The ride: each clip hands over to the next at its last scripted frame.
        std::vector<int> ride;
        // The condition also records. A state is added only when it differs from the last one
        // noted, so a clip that lasts a hundred frames counts once, and the departure state is
        // left out. The broken ride thus gives exactly two entries.
        play.until([&] {
            if (s.coasterStat != S::COASTER_STAT_START && (ride.empty() || ride.back() != s.coasterStat)) {
                ride.push_back(s.coasterStat);
                play.run.shot(std::string(c.name) + "_ride" + std::to_string(ride.size()));
            }
            if (s.coasterStat == S::COASTER_STAT_YAMA_KOSHOU && s.coaster_yama_koshou_mc->currentFrame() == 140)
                play.run.shot(std::string(c.name) + "_crash");
            if (s.coasterStat == S::COASTER_STAT_KAITEN &&
                (s.coaster_kaiten_mc->currentFrame() == 50 || s.coaster_kaiten_fall_mc->currentFrame() == 70))
                play.run.shot(std::string(c.name) + "_loop");
            return play.run.endEvents() > 0;
        }, 800);
        EXPECT_EQ(ride, c.ride);
        EXPECT_EQ(play.run.endEvent(), c.end);
        // The roll back ends the broken rides at its frame 35, the arrival the others at 58.
        EXPECT_EQ(c.repaired ? s.coaster_end_mc->currentFrame() : s.coaster_back_mc->currentFrame(), c.repaired ? 58 : 35);
        // The hero's state follows the coupling and not the ending: the repaired ride with an open
        // bar is a game over, yet he stays in the default state.
        EXPECT_EQ(s.shStat, c.repaired ? S::SH_STAT_DEFAULT : S::SH_STAT_BAD1);
        play.run.run(std::string(c.gameover >= 0 ? "expect" : "expect-not") + " sound op=play asset=BokeSound");
        play.run.ticks(4);
        play.run.shot(std::string(c.name) + "_end");
        EXPECT_EQ(play.run.resultPopup(), c.gameover >= 0 ? "GameoverPop" : "ClearPop");
        // Read again some frames after the ride stopped at the first end event, so a second report
        // during the popup would show here.
        EXPECT_EQ(play.run.endEvents(), 1);
        EXPECT_EQ(play.run.ownedCardsOfStage(STAGE), c.cards);
    }
}

// ---- The safety bar

TEST(Stage17, TheBarClosesOverItsClipAndOpensAtOnce) {
    Stage17Play play;
    S& s = *play.stage;
    EXPECT_EQ(play.stationBar()->currentLabel(), "FRAME_OPENED");
    play.press("bar_tap");
    EXPECT_EQ(s.barStat, S::BAR_STAT_CLOSING);
    EXPECT_EQ(play.stationBar()->currentFrame(), 2);
    play.run.run("mark");
    // Closing takes five frames from the tap. Four leave the bar one short of closed, the last
    // moment at which a second tap can be refused; the single frame further down then finishes it.
    play.run.ticks(4);
    play.press("bar_tap");
    EXPECT_EQ(s.barStat, S::BAR_STAT_CLOSING) << "a closing bar takes no tap";
    play.run.run("expect-not sound op=play asset=Metal4Sound");
    play.run.ticks(1);
    EXPECT_EQ(play.stationBar()->currentFrame(), 8);
    EXPECT_EQ(s.barStat, S::BAR_STAT_CLOSED);
    play.run.run("expect sound op=play asset=Metal4Sound");
    play.run.shot("bar_closed");

    // Without a new mark the sound of the closing would already satisfy the expectation for the
    // opening, as both play Metal4Sound.
    play.run.run("mark");
    play.press("bar_tap");
    EXPECT_EQ(s.barStat, S::BAR_STAT_OPENED);
    EXPECT_EQ(play.stationBar()->currentLabel(), "FRAME_OPENED");
    play.run.run("expect sound op=play asset=Metal4Sound");
}

// ---- The maintenance crew

TEST(Stage17, TheCrewRepairsTheCouplingOnceAndHoldsStartBackUntilItLeaves) {
    Stage17Play play;
    S& s = *play.stage;
    EXPECT_EQ(S::inner(s.coaster_start_mc, "_in")->currentLabel(), "FRAME_DEFAULT");
    play.press("renketsu_tap");
    EXPECT_TRUE(s.seibiTimeFlg);
    EXPECT_FALSE(s.start_btn->visible());
    EXPECT_TRUE(s.seibi_mc->visible());
    EXPECT_EQ(s.seibi_mc->currentFrame(), 2);
    play.press("start_btn");
    EXPECT_FALSE(s.startBtnTapFlg);
    play.press("renketsu_tap");
    EXPECT_EQ(s.seibi_mc->currentFrame(), 2) << "the crew comes once";

    // The bar still answers; closing across the repair, it closes again on the new car.
    play.until([&] { return s.seibi_mc->currentFrame() == 39; }, 60);
    // Tapped at frame 39, the bar has run only three of its five frames when the coupling changes
    // at 42. It then starts again from frame 2 and needs five more, so it closes eight frames
    // after the tap, not five.
    play.press("bar_tap");
    EXPECT_EQ(s.barStat, S::BAR_STAT_CLOSING);
    play.run.run("mark");
    play.run.ticks(2);
    EXPECT_EQ(s.renketsuStat, S::RENKETSU_STAT_DEFAULT);
    play.run.ticks(1);
    EXPECT_EQ(s.seibi_mc->currentFrame(), 42);
    EXPECT_EQ(s.renketsuStat, S::RENKETSU_STAT_REPAIR);
    EXPECT_EQ(S::inner(s.coaster_start_mc, "_in")->currentLabel(), "FRAME_REPAIR");
    EXPECT_EQ(s.barStat, S::BAR_STAT_CLOSING);
    EXPECT_EQ(play.stationBar()->currentFrame(), 2);
    play.run.run("expect sound op=play asset=Metal3Sound");
    play.run.ticks(5);
    EXPECT_EQ(s.barStat, S::BAR_STAT_CLOSED);
    EXPECT_FALSE(s.start_btn->visible()) << "Start comes back only as the crew leaves";
    play.run.shot("repairing");
    // The bar closed at about frame 47 of the crew's clip, yet Start stays hidden until frame 100:
    // the coupling, the bar and the button each follow their own moment.
    play.until([&] { return s.seibi_mc->currentFrame() == 100; }, 80);
    EXPECT_FALSE(s.seibiTimeFlg);
    EXPECT_TRUE(s.start_btn->visible());
    play.run.shot("repaired");

    play.press("renketsu_tap");
    EXPECT_FALSE(s.seibiTimeFlg) << "a repaired coupling needs no crew";
    // The crew is still leaving when Start comes back, so its clip is checked as hidden only some
    // frames later.
    play.run.ticks(20);
    EXPECT_FALSE(s.seibi_mc->visible());
}
