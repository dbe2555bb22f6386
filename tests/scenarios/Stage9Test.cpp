// The rain and the umbrellas played through the whole game: the cloud's timeline as the clock,
// umbrellas picked up, dropped on the hero and tapped back, and every ending with its cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "play/GameScene.h"
#include "play/ItemCtrl.h"
#include "ScenarioSupport.h"
#include "StagePlay.h"
#include "core/Value.h"
#include "lib/Pro.h"
#include "pomlastage/PomlaStage9.h"

namespace {

using S = PomlaStage9;
// The run is started by this number, while the next one looks up the stage's cards. They happen to
// be equal here but go to different calls, so one must not stand in for the other.
constexpr int STAGE9_SELECT_NO = 9;
constexpr int STAGE9_CUSTOM_NO = 9;
using scenario::CLOSE_ITEM_POPUP;

struct Stage9Play : scenario::StagePlay<S> {
    Stage9Play() : StagePlay(STAGE9_SELECT_NO) {}
    int cloud() const { return stage->kumo_mc->currentFrame(); }
    // The scene's list holds collection numbers, so the stage's own card index is first translated
    // through Pro. A plain search for the card index would compare two different numberings.
    bool noted(int card) {
        const auto& v = run.gameScene()->collectionGetNoVector;
        return std::find(v.begin(), v.end(), stage->pro->getCollectionNo(STAGE9_CUSTOM_NO, card)) != v.end();
    }
    // The assertion needs a void function and returns from this helper only: after a timeout the
    // caller runs on with a failure recorded.
    template <class F>
    void until(F done, int max = 1200) {
        ASSERT_TRUE(scenario::flow::until(run, done, max));
    }
    // Reaching a frame means being at it or past it, so a popup or drop that let the cloud run
    // beyond the frame does not leave the wait hanging.
    void untilCloud(int frame) {
        until([&] { return cloud() >= frame; });
    }
    // The frame counts only while the rainbow is shown; a hidden clip's frame would say nothing
    // about the announcement.
    void untilRainbow(int frame) {
        until([&] { return stage->rainbow_mc->visible() && stage->rainbow_mc->currentFrame() >= frame; });
    }
    // Picking up opens the item popup, and the stage waits under it, so every pick-up closes it
    // before the next move.
    void pickGreen() { run.run(std::string("tap @stage.kasaGreen_mc\n") + CLOSE_ITEM_POPUP); }
    void pickYellow() { run.run(std::string("tap @stage.kasaYellow_mc\n") + CLOSE_ITEM_POPUP); }
    // Goes through the scene's own drop, which lands some frames later, and does not report
    // whether the hero took the umbrella. Callers check shStat or the use flag; dropAt gives the
    // stage's answer directly.
    void give(const std::string& name) { run.run("drop " + name + " @stage.sh_mc\nwait 1"); }
    // The path leads to the umbrella inside the hero's clip, so this works only while he holds it.
    // It returns to the panel through the same item popup as a pick-up.
    void handBackGreen() { run.run(std::string("tap @stage.sh_mc._in.kasaGreen_mc\n") + CLOSE_ITEM_POPUP); }
    void handBackYellow() { run.run(std::string("tap @stage.sh_mc._in.yellowKasa_mc\n") + CLOSE_ITEM_POPUP); }
    // A drop straight through the stage's contract, at a point of the stage (it stands at x 0);
    // a drop it takes leaves the panel, as the scene has it.
    bool dropAt(const std::string& name, rt::Point p) {
        bool taken = stage->useItem(item(name), int(p.x), int(p.y));
        if (taken) run.gameScene()->itemCtrl->_del(item(name));
        return taken;
    }
    // The bounds are taken in the stage's own space, so the result can be passed to dropAt
    // unchanged: x 200 with width 100 gives 250. It is measured on each call because his pose may
    // change.
    rt::Point heroCentre() const {
        rt::Rectangle b = stage->sh_mc->getBounds(stage);
        return {b.x + b.width / 2, b.y + b.height / 2};
    }
};

// ---- Every ending, by what the hero holds when

enum class Decided { InTheRain, AtTheAnnouncement, AtThePuddle };

// One row of the table: the moves to play, then what must be true at the decision and after the
// end event. The two flags are the expected visibility of the falling umbrella clips.
struct EndingCase {
    const char* name;
    void (*moves)(Stage9Play&);
    const char* endEvent;
    const char* popup;
    // Compared as a whole vector, so the order and the number of cards matter as well as their
    // values.
    std::vector<int> cards;
    // Read after the end event, not at the decision: a clear decided at the announcement shows
    // SH_STAT_POMLA first and SH_STAT_COMPLETE here.
    int finalShStat;
    Decided decided;
    bool greenBlownAway;
    bool yellowFallen;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EndingCase; otherwise a failing case is printed as raw bytes.
void PrintTo(const EndingCase& c, std::ostream* os) { *os << c.name; }

void nothing(Stage9Play&) {}
void yellowOnly(Stage9Play& p) {
    p.pickYellow();
    p.give("KASAYELLOW");
}
void greenOnly(Stage9Play& p) {
    p.pickGreen();
    p.give("KASAGREEN");
}
// A rain ending may be decided as late as cloud frame 461, so the green umbrella is kept until
// then. Handed back at 350, as another test does, it would leave him soaked.
void greenBackAfterTheRain(Stage9Play& p) {
    greenOnly(p);
    p.untilCloud(461);
    p.handBackGreen();
}
void both(Stage9Play& p) {
    p.pickGreen();
    p.pickYellow();
    p.give("KASAGREEN");
    p.give("KASAYELLOW");
}
// He keeps the green umbrella, so the rainbow finds him in SH_STAT_CLEAR and the yellow one is
// refused. The yellow is picked up first so that it is already in the panel when the pose comes.
void yellowOnThePose(Stage9Play& p) {
    p.pickYellow();
    greenOnly(p);
    p.untilRainbow(11);
    ASSERT_EQ(p.stage->shStat, S::SH_STAT_CLEAR);
    p.give("KASAYELLOW");
    EXPECT_FALSE(p.stage->kasaYellowUseFlg);
    EXPECT_TRUE(p.noted(S::CARD_YELLOW_GIVEN)) << "a refused yellow umbrella still finds its card";
}
// With the green umbrella handed back he can still take the yellow one. Dropped at rainbow frame
// 12 it lands about 17, so he holds it when the announcement decides at 21.
void yellowInThePoseWindow(Stage9Play& p) {
    p.pickYellow();
    greenBackAfterTheRain(p);
    p.untilRainbow(12);
    p.give("KASAYELLOW");  // lands five frames on, before frame 21
    ASSERT_EQ(p.stage->shStat, S::SH_STAT_YELLOW);
}
// Five frames later than the case above: 17 plus 5 is 22, just past the announcement at 21. He
// still takes the umbrella because the car has not started, and the decision is left to the
// puddle.
void yellowAfterTheAnnouncement(Stage9Play& p) {
    p.pickYellow();
    greenBackAfterTheRain(p);
    p.untilRainbow(17);
    p.give("KASAYELLOW");  // lands as the rainbow reaches 22, the car not yet started
    ASSERT_EQ(p.stage->shStat, S::SH_STAT_YELLOW);
    EXPECT_FALSE(p.stage->carStartFlg);
    EXPECT_FALSE(p.decided());
}

class Stage9Ending : public ::testing::TestWithParam<EndingCase> {};

// The checks in the switch must run on the very frame of the decision, before any further tick,
// since the pose and the clips move on while the end event is pending.
TEST_P(Stage9Ending, WhatHeHoldsDecides) {
    const EndingCase& c = GetParam();
    Stage9Play play;
    S& s = *play.stage;
    c.moves(play);
    // A fatal assertion inside the moves leaves only that helper, so the test has to stop itself
    // here instead of waiting for an ending that may never come.
    if (::testing::Test::HasFatalFailure()) return;
    play.until([&] { return play.decided(); });
    switch (c.decided) {
        // The check starts at cloud frame 300 and decides on the following frame at the earliest,
        // hence the open lower bound.
        case Decided::InTheRain: EXPECT_TRUE(play.cloud() > 300 && play.cloud() <= 461) << play.cloud(); break;
        case Decided::AtTheAnnouncement:
            EXPECT_EQ(s.rainbow_mc->currentFrame(), 21);
            EXPECT_FALSE(s.carStartFlg);
            EXPECT_EQ(s.shStat, S::SH_STAT_POMLA);
            break;
        case Decided::AtThePuddle: EXPECT_EQ(s.car_mc->currentFrame(), 6); break;
    }
    play.run.shot("decided");
    play.run.run("mark");
    play.run.run(std::string("until-trace event type=") + c.endEvent + " max 300");
    if (std::string(c.endEvent) == "EVENT_CLEAR") play.run.run("expect sound op=play asset=ShineSound");
    play.run.ticks(4);
    play.run.shot("ended");
    EXPECT_EQ(play.run.endEvent(), c.endEvent);
    EXPECT_EQ(s.shStat, c.finalShStat);
    EXPECT_EQ(s.greenKasa_fall_mc->visible(), c.greenBlownAway);
    EXPECT_EQ(s.kasaYellow_fall_mc->visible(), c.yellowFallen);
    EXPECT_EQ(play.run.resultPopup(), c.popup);
    // Counted after the four extra ticks, so an end event sent again on the following frames would
    // show up.
    EXPECT_EQ(play.run.endEvents(), 1);
    EXPECT_EQ(play.run.ownedCardsOfStage(STAGE9_CUSTOM_NO), c.cards);
}

// Each case name becomes part of a test name, so it must be unique and hold only letters, digits
// or underscores. The three clears share cards and final pose; BothUmbrellas and
// YellowInThePoseWindow are decided at the announcement, the last one at the puddle.
INSTANTIATE_TEST_SUITE_P(
    Endings, Stage9Ending,
    ::testing::Values(
        EndingCase{"NothingGiven", nothing, "EVENT_GAMEOVER", "GameoverPop", {0}, S::SH_STAT_BAD1, Decided::InTheRain,
                   false, false},
        // The limp yellow umbrella gives no shelter; it falls from his hand.
        EndingCase{"YellowOnly", yellowOnly, "EVENT_GAMEOVER", "GameoverPop", {0, 2}, S::SH_STAT_BAD1,
                   Decided::InTheRain, false, true},
        EndingCase{"GreenOnly", greenOnly, "EVENT_GAMEOVER", "GameoverPop", {3}, S::SH_STAT_BAD2, Decided::AtThePuddle,
                   true, false},
        // Safe from the rain once the check is over; then no umbrella blows away.
        EndingCase{"GreenBackAfterTheRain", greenBackAfterTheRain, "EVENT_GAMEOVER", "GameoverPop", {3},
                   S::SH_STAT_BAD2, Decided::AtThePuddle, false, false},
        EndingCase{"YellowRefusedInThePose", yellowOnThePose, "EVENT_GAMEOVER", "GameoverPop", {2, 3}, S::SH_STAT_BAD2,
                   Decided::AtThePuddle, true, false},
        EndingCase{"BothUmbrellas", both, "EVENT_CLEAR", "ClearPop", {1, 2}, S::SH_STAT_COMPLETE,
                   Decided::AtTheAnnouncement, false, false},
        EndingCase{"YellowInThePoseWindow", yellowInThePoseWindow, "EVENT_CLEAR", "ClearPop", {1, 2},
                   S::SH_STAT_COMPLETE, Decided::AtTheAnnouncement, false, false},
        EndingCase{"YellowAfterTheAnnouncement", yellowAfterTheAnnouncement, "EVENT_CLEAR", "ClearPop", {1, 2},
                   S::SH_STAT_COMPLETE, Decided::AtThePuddle, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The rain

TEST(Stage9, TheRainSoaksHimOnTheFrameAfterTheCheckStartsAndSoundsOnUnderThePopup) {
    Stage9Play play;
    S& s = *play.stage;
    EXPECT_LT(play.cloud(), 40) << "the cloud waits under the intro";
    play.run.run("mark");
    play.untilCloud(162);
    play.run.run("expect sound op=play asset=RainSound");
    EXPECT_TRUE(s.kumo_mc->findPath("_in.ame_mc")->visible());
    play.untilCloud(300);
    // Frame 300 only arms the check; the single tick below separates arming from deciding.
    EXPECT_TRUE(s.checkGameoverFlg);
    EXPECT_FALSE(play.decided());
    play.run.ticks(1);
    EXPECT_TRUE(s.toGameOverFlg[0]);
    EXPECT_FALSE(s.checkGameoverFlg);
    EXPECT_EQ(s.shStat, S::SH_STAT_BAD1);
    play.run.shot("soaked");
    // Decided: the umbrellas stay where they are.
    play.run.run("tap @stage.kasaGreen_mc\nwait 2");
    EXPECT_FALSE(s.kasaGreenGetFlg);
    EXPECT_TRUE(s.kasaGreen_mc->visible());
    // This pins the delay exactly: silent up to here, the event on the next tick. Any wait added
    // above shifts the count.
    play.run.ticks(33);  // 36 counted frames after the deciding one
    EXPECT_EQ(play.run.endEvents(), 0);
    play.run.ticks(1);
    EXPECT_EQ(play.run.endEvent(), "EVENT_GAMEOVER");
    // Only the cloud's frame 560 stops the rain, and the popup holds the cloud short of it.
    play.run.run("mark");
    EXPECT_EQ(play.run.resultPopup(), "GameoverPop");
    play.run.ticks(60);
    EXPECT_LT(play.cloud(), 560);
    // The frame bound alone could hold just because too few ticks had passed; the stopped clip
    // shows that the cloud is really held.
    EXPECT_FALSE(s.kumo_mc->isPlaying());
    play.run.run("expect-not sound op=stop asset=RainSound");
}

TEST(Stage9, HandingBackTheGreenUmbrellaInTheRainSoaksHimOnceThePopupHasClosed) {
    Stage9Play play;
    S& s = *play.stage;
    both(play);
    play.untilCloud(350);
    EXPECT_FALSE(play.decided()) << "both umbrellas keep him dry";
    // The closing is spelled out instead of using CLOSE_ITEM_POPUP, so that twenty frames can pass
    // with the popup open. He already holds only the yellow umbrella then, yet nothing may be
    // decided.
    play.run.run("tap @stage.sh_mc._in.kasaGreen_mc\nuntil @popup:ItemGetPop..close_btn max 100\nwait 20");
    EXPECT_EQ(s.shStat, S::SH_STAT_YELLOW);
    EXPECT_FALSE(play.decided()) << "the stage waits under the item popup";
    play.run.run("tap @popup:ItemGetPop..close_btn");
    play.until([&] { return play.decided(); }, 60);
    EXPECT_TRUE(s.toGameOverFlg[0]);
    EXPECT_EQ(s.shStat, S::SH_STAT_BAD1);
    play.run.ticks(1);
    EXPECT_TRUE(s.kasaYellow_fall_mc->visible());
    play.run.shot("yellow_falls");
}

// ---- The umbrellas in his hands

TEST(Stage9, TheLimpYellowUmbrellaGoesOnWhereItStoodAndIsTappableOnceLimp) {
    Stage9Play play;
    S& s = *play.stage;
    play.pickGreen();
    play.pickYellow();
    play.run.run("mark");
    play.give("KASAYELLOW");
    play.run.run("expect sound op=play asset=UmbrellaSound\nexpect-not sound op=play asset=GunyaSound");
    EXPECT_EQ(s.shStat, S::SH_STAT_YELLOW);
    EXPECT_TRUE(play.noted(S::CARD_YELLOW_GIVEN));
    play.run.ticks(3);
    int frame = s.heldYellow()->currentFrame();
    // The early tap below proves something only while the umbrella is still short of its limp
    // frame, 20.
    ASSERT_LT(frame, 20);
    // Not limp yet: a tap does not take it back.
    play.run.run("tap @stage.sh_mc._in.yellowKasa_mc\nwait 1");
    EXPECT_EQ(s.shStat, S::SH_STAT_YELLOW);
    EXPECT_TRUE(s.kasaYellowUseFlg);
    // The green one joins it; the yellow one carries on from the same frame in the new label.
    frame = s.heldYellow()->currentFrame();
    ASSERT_TRUE(play.dropAt("KASAGREEN", play.heroCentre()));
    EXPECT_EQ(s.shStat, S::SH_STAT_YELLOW_GREEN);
    EXPECT_EQ(s.heldYellow()->currentFrame(), frame);
    EXPECT_TRUE(s.heldYellow()->isPlaying());
    play.until([&] { return s.heldYellow()->currentFrame() == 20; }, 40);
    play.run.run("expect sound op=play asset=GunyaSound\nwait 2");
    EXPECT_FALSE(s.heldYellow()->isPlaying());
    play.run.shot("both_limp");

    // Each held umbrella goes back to the panel on its own, and each change is heard.
    play.run.run("mark");
    play.handBackYellow();
    play.run.run("expect sound op=play asset=UmbrellaSound");
    EXPECT_EQ(s.shStat, S::SH_STAT_GREEN);
    EXPECT_FALSE(s.kasaYellowUseFlg);
    // The frame is remembered while the umbrella lies in the panel; when given again below, it
    // starts at 20.
    EXPECT_EQ(s.kasaYellowFrame, 20);
    // A new mark keeps the sound of the yellow umbrella's return out of the check below, which
    // expects none when his hands become empty.
    play.run.run("mark");
    play.handBackGreen();
    EXPECT_EQ(s.shStat, S::SH_STAT_DEFAULT);
    play.run.run("expect-not sound op=play asset=UmbrellaSound");
    // Given again, it is limp and tappable at once, without its animation or its sound.
    play.run.run("mark");
    play.give("KASAYELLOW");
    EXPECT_EQ(s.shStat, S::SH_STAT_YELLOW);
    EXPECT_EQ(s.heldYellow()->currentFrame(), 20);
    EXPECT_FALSE(s.heldYellow()->isPlaying());
    play.run.run("wait 10\nexpect-not sound op=play asset=GunyaSound");
    play.handBackYellow();
    EXPECT_EQ(s.shStat, S::SH_STAT_DEFAULT);
    EXPECT_FALSE(play.decided());
}

TEST(Stage9, DropsTheHeroRefuses) {
    Stage9Play play;
    S& s = *play.stage;
    play.pickGreen();
    play.pickYellow();
    const rt::Point street{600, 1000};
    EXPECT_FALSE(play.dropAt("KASAYELLOW", street)) << "only the hero takes umbrellas";
    EXPECT_FALSE(play.noted(S::CARD_YELLOW_GIVEN));
    EXPECT_TRUE(play.dropAt("KASAGREEN", play.heroCentre()));
    // The first drop already took the umbrella out of the panel, but dropAt asks the stage by item
    // number, so the refusal is the stage's own.
    EXPECT_FALSE(play.dropAt("KASAGREEN", play.heroCentre())) << "he already holds it";
    EXPECT_EQ(s.shStat, S::SH_STAT_GREEN);

    // Once the car has started nothing is taken, not even before an ending is decided.
    play.untilCloud(461);
    // Handed back only once the rain can no longer end the stage, so the car starts with his hands
    // empty and the ending still open.
    play.handBackGreen();
    play.until([&] { return s.carStartFlg; });
    ASSERT_FALSE(play.decided());
    EXPECT_FALSE(play.dropAt("KASAYELLOW", play.heroCentre()));
    // Unlike the refusal in the pose, a drop after the car has started finds no card.
    EXPECT_FALSE(play.noted(S::CARD_YELLOW_GIVEN));
    EXPECT_EQ(s.shStat, S::SH_STAT_DEFAULT);
    play.until([&] { return play.decided(); }, 20);
    EXPECT_FALSE(play.dropAt("KASAGREEN", play.heroCentre()));
    EXPECT_EQ(s.shStat, S::SH_STAT_BAD2);
}

}  // namespace
