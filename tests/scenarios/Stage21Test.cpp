// The cats and the grilled fish played through the whole game: the opening and the grilling
// clock, the cats' schedule with its meows, a tap sending a cat home, the theft, the burn, the
// mouse and the chase to the meal, the direction pictures and the depth of the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "ScenarioSupport.h"
#include "StagePlay.h"
#include "display/MovieClip.h"
#include "play/GameScene.h"
#include "pomlastage/PomlaStage21.h"

namespace {

using S = PomlaStage21;
constexpr int STAGE = 21;
// A cat is tapped once it has walked this far from home, well before it can reach the fish.
constexpr double TAP_FROM_HOME = 60;

struct Stage21Play : scenario::StagePlay<S> {
    // Cats the player leaves alone.
    std::vector<int> spared;

    Stage21Play() : StagePlay(STAGE) {}
    rt::MovieClip& cat(int i) const { return *stage->catArray[std::size_t(i)]; }
    int catStat(int i) const { return stage->catStatArray[std::size_t(i)]; }
    double fromHome(int i) const {
        return std::hypot(cat(i).x() - stage->catStdXArray[std::size_t(i)], cat(i).y() - stage->catStdYArray[std::size_t(i)]);
    }
    bool spares(int i) const {
        for (int s : spared)
            if (s == i) return true;
        return false;
    }
    // The player's defence: each cat on its way to the fish is tapped once it is out in the open.
    void defend() {
        for (int i = 0; i < S::CAT_NUM; ++i)
            if (catStat(i) == S::CAT_STAT_ATTACK && !spares(i) && fromHome(i) >= TAP_FROM_HOME)
                press("cat_mc" + std::to_string(i));
    }
    template <class F>
    void defendUntil(F done, int max) {
        ASSERT_TRUE(scenario::flow::until(run, [&] {
            if (done()) return true;
            defend();
            return false;
        }, max));
    }
    template <class F>
    void until(F done, int max = 300) {
        ASSERT_TRUE(scenario::flow::until(run, done, max));
    }
    void untilClock(int t) {
        until([&] { return stage->timeCnt >= t; }, t + 100);
        ASSERT_EQ(stage->timeCnt, t);
    }
    void defendUntilClock(int t) {
        defendUntil([&] { return stage->timeCnt >= t; }, t + 100);
        ASSERT_EQ(stage->timeCnt, t);
    }
    std::string carriedFishLabel(int i) const {
        auto* dir = dynamic_cast<rt::MovieClip*>(cat(i).getChildByName("_in"));
        auto* fish = dir ? dynamic_cast<rt::MovieClip*>(dir->getChildByName("sakana_mc")) : nullptr;
        return fish ? fish->currentLabel() : "";
    }
    int directionFrame(int i) const {
        auto* dir = dynamic_cast<rt::MovieClip*>(cat(i).getChildByName("_in"));
        return dir ? dir->currentFrame() : 0;
    }
};

void expectEnded(Stage21Play& play, const char* end, const char* popup, std::vector<int> cards) {
    EXPECT_EQ(play.run.endEvent(), end);
    EXPECT_EQ(play.run.resultPopup(), popup);
    EXPECT_EQ(play.run.endEvents(), 1);
    EXPECT_EQ(play.run.ownedCardsOfStage(STAGE), cards);
}

}  // namespace

// ---- Every ending

TEST(Stage21, TheFirstCatLeftAloneCarriesTheRawFishOff) {
    Stage21Play play;
    S& s = *play.stage;
    play.untilClock(72);
    ASSERT_EQ(play.catStat(0), S::CAT_STAT_ATTACK);
    play.run.shot("first_cat");
    play.until([&] { return play.catStat(0) != S::CAT_STAT_ATTACK; }, 60);
    EXPECT_EQ(play.catStat(0), S::CAT_STAT_GET);
    EXPECT_EQ(s.sakanaGetCatNo, 0);
    EXPECT_TRUE(s.toGameOverFlg[0]);
    EXPECT_TRUE(s.timeCntStopFlg);
    EXPECT_EQ(s.shStat, S::SH_STAT_KIZUKI);
    EXPECT_EQ(s.sh_mc->currentLabel(), "FRAME_KIZUKI");
    const int clock = s.timeCnt;
    play.run.shot("caught");

    // The cat holds the fish for twelve frames, its walk stopped, then carries it home.
    play.run.run("mark");
    play.run.ticks(12);
    EXPECT_EQ(play.catStat(0), S::CAT_STAT_GET);
    play.run.ticks(1);
    EXPECT_EQ(play.catStat(0), S::CAT_STAT_GET_NIGERU);
    play.run.run("expect sound op=play asset=EatSound");
    EXPECT_EQ(s.shStat, S::SH_STAT_BAD1);
    EXPECT_EQ(s.sakanaStat, S::SAKANA_STAT_GET);
    EXPECT_EQ(s.sakanaYakeStat, S::SAKANA_YAKE_STAT_DEFAULT);
    EXPECT_FALSE(s.sakana_mc->visible());
    EXPECT_FALSE(s.kemuri_eff->visible());
    EXPECT_EQ(play.cat(0).currentLabel(), "FRAME_8DIRECT_SAKANA");
    EXPECT_EQ(play.carriedFishLabel(0), "FRAME_DEFAULT");
    play.run.ticks(10);
    play.run.shot("carried_off");

    play.until([&] { return play.run.endEvents() > 0; }, 80);
    EXPECT_EQ(play.catStat(0), S::CAT_STAT_NONE);
    EXPECT_FALSE(play.cat(0).visible());
    EXPECT_EQ(s.timeCnt, clock) << "the clock stopped for good";
    EXPECT_EQ(s.mouseStat, S::MOUSE_STAT_NONE);
    play.run.run("expect sound op=play asset=BokeSound");
    expectEnded(play, "EVENT_GAMEOVER", "GameoverPop", {0});
    play.run.shot("stolen_end");
}

// The frame in which the thief gets home ends the stage, and the cats after it in the frame's
// order still take their step: one far out walking home, one that has set out for the fish.
TEST(Stage21, TheFrameTheThiefGetsHomeTheCatsAfterItStillStep) {
    Stage21Play play;
    S& s = *play.stage;
    play.untilClock(72);
    play.until([&] { return play.catStat(0) == S::CAT_STAT_GET_NIGERU; }, 80);
    // Level with its home and farther out than the thief: it is still walking when the thief is in.
    play.cat(4).setX(s.catStdXArray[4] + play.fromHome(0) + 100);
    play.cat(4).setY(s.catStdYArray[4]);
    s.setCatStat(4, S::CAT_STAT_NIGERU);
    double before = 0;
    play.until([&] {
        if (play.run.endEvents() > 0) return true;
        s.setCatStat(5, S::CAT_STAT_ATTACK);
        before = play.fromHome(4);
        return false;
    }, 100);
    EXPECT_EQ(play.catStat(0), S::CAT_STAT_NONE);
    EXPECT_EQ(play.run.endEvent(), "EVENT_GAMEOVER");
    EXPECT_DOUBLE_EQ(play.fromHome(4), before - S::CAT_SPEED) << "cat 4 took its step";
    EXPECT_EQ(play.catStat(5), S::CAT_STAT_NIGERU) << "cat 5 turned home";
    EXPECT_EQ(play.run.endEvents(), 1);
}

TEST(Stage21, AGrilledFishStolenWithTheMouseOutLeavesTheMouseUntappable) {
    Stage21Play play;
    S& s = *play.stage;
    play.defendUntilClock(S::TIME_CNT_MOUSE + 1);
    EXPECT_EQ(s.mouseStat, S::MOUSE_STAT_TOUJOU);
    EXPECT_TRUE(s.mouse_mc->visible());
    EXPECT_EQ(s.sakana_mc->currentLabel(), "FRAME_YAKE");
    EXPECT_EQ(s.kemuri_eff->currentLabel(), "FRAME_YAKE");
    play.run.shot("mouse_out");

    // Now every cat is left alone: the first to arrive takes the fish.
    for (int i = 0; i < S::CAT_NUM; ++i) play.spared.push_back(i);
    play.until([&] { return s.sakanaGetCatNo != -1; }, 200);
    const int thief = s.sakanaGetCatNo;
    const int clock = s.timeCnt;
    play.press("mouse_mc");
    EXPECT_EQ(s.mouseStat, S::MOUSE_STAT_TOUJOU);
    EXPECT_FALSE(s.toClearFlg[0]);
    // Any other cat on its way turns home; none sets out any more.
    play.run.ticks(1);
    for (int i = 0; i < S::CAT_NUM; ++i)
        if (i != thief) {
            EXPECT_NE(play.catStat(i), S::CAT_STAT_ATTACK) << "cat " << i;
        }
    play.until([&] { return play.catStat(thief) == S::CAT_STAT_GET_NIGERU; }, 20);
    EXPECT_EQ(play.carriedFishLabel(thief), "FRAME_YAKE");
    play.run.ticks(6);
    play.run.shot("grilled_carried_off");
    play.until([&] { return play.run.endEvents() > 0; }, 100);
    EXPECT_EQ(s.timeCnt, clock);
    EXPECT_EQ(s.mouseStat, S::MOUSE_STAT_TOUJOU);
    expectEnded(play, "EVENT_GAMEOVER", "GameoverPop", {0});
}

TEST(Stage21, AFishLeftOnTheGrillToSixtySecondsBurns) {
    Stage21Play play;
    S& s = *play.stage;
    play.defendUntilClock(S::TIME_CNT_KOGE);
    // The 60 s entry has just sent cat 1 out; the burn on the next frame sends it home.
    ASSERT_EQ(play.catStat(1), S::CAT_STAT_ATTACK);
    const double homeX = play.cat(1).x();
    // A tap on the mouse with the clock at 60 s is too late.
    play.press("mouse_mc");
    EXPECT_EQ(s.mouseStat, S::MOUSE_STAT_TOUJOU);
    play.run.ticks(1);
    EXPECT_TRUE(s.toGameOverFlg[1]);
    EXPECT_TRUE(s.badEnshutsuFlg);
    EXPECT_EQ(s.timeCnt, S::TIME_CNT_KOGE);
    EXPECT_NE(play.cat(1).x(), homeX) << "cat 1 took its one step";
    EXPECT_EQ(play.catStat(1), S::CAT_STAT_NIGERU);
    for (int i = 0; i < S::CAT_NUM; ++i) EXPECT_NE(play.catStat(i), S::CAT_STAT_ATTACK) << "cat " << i;
    EXPECT_EQ(s.shStat, S::SH_STAT_BAD2);
    EXPECT_EQ(s.sh_mc->currentLabel(), "FRAME_BAD2");
    EXPECT_EQ(s.sakana_mc->currentLabel(), "FRAME_KOGE");
    EXPECT_EQ(s.kemuri_eff->currentLabel(), "FRAME_KOGE");
    EXPECT_TRUE(s.kemuri_eff->visible());
    play.run.ticks(10);
    play.run.shot("burnt");

    // The game over comes on the 37th frame after the burn.
    play.run.ticks(26);
    EXPECT_EQ(play.run.endEvents(), 0);
    play.run.run("mark");
    play.run.ticks(1);
    EXPECT_EQ(play.run.endEvents(), 1);
    play.run.run("expect sound op=play asset=BokeSound");
    expectEnded(play, "EVENT_GAMEOVER", "GameoverPop", {1});
}

TEST(Stage21, TheMouseTappedDrawsTheCatsOffAndTheHeroEats) {
    Stage21Play play;
    S& s = *play.stage;
    play.defendUntilClock(S::TIME_CNT_MOUSE + 1);
    // Leave a cat on its way, to see it frozen.
    play.spared = {0, 1, 2, 3, 4, 5};
    int walker = -1;
    play.until([&] {
        for (int i = 0; i < S::CAT_NUM; ++i)
            if (play.catStat(i) == S::CAT_STAT_ATTACK && play.fromHome(i) >= TAP_FROM_HOME) walker = i;
        return walker >= 0;
    }, 200);
    ASSERT_EQ(s.sakanaGetCatNo, -1);
    std::vector<double> frozenX;
    for (int i = 0; i < S::CAT_NUM; ++i) frozenX.push_back(play.cat(i).x());
    const int clock = s.timeCnt;

    play.run.run("mark");
    play.press("mouse_mc");
    play.run.run("expect sound op=play asset=MouseSound");
    EXPECT_EQ(s.mouseStat, S::MOUSE_STAT_NIGERU);
    EXPECT_EQ(s.mouse_mc->currentLabel(), "FRAME_RUN");
    EXPECT_TRUE(s.toClearFlg[0]);
    EXPECT_TRUE(s.catPauseFlg);
    // Cat taps count for nothing once the clear is decided.
    play.press("cat_mc" + std::to_string(walker));
    EXPECT_EQ(play.catStat(walker), S::CAT_STAT_ATTACK);

    // The cats stand still until the mouse is within 450 px of its target.
    auto toTarget = [&] { return std::hypot(s.mouseTargetX - s.mouse_mc->x(), s.mouseTargetY - s.mouse_mc->y()); };
    int frozenFrames = 0;
    play.until([&] {
        if (s.catsOikakeFlg) return true;
        ++frozenFrames;
        for (int i = 0; i < S::CAT_NUM; ++i) EXPECT_EQ(play.cat(i).x(), frozenX[std::size_t(i)]) << "cat " << i;
        return false;
    }, 100);
    EXPECT_GT(frozenFrames, 3);
    EXPECT_LE(toTarget(), S::OIKAKE_START_KYORI + S::MOUSE_SPEED);
    EXPECT_FALSE(s.catPauseFlg);
    for (int i = 0; i < S::CAT_NUM; ++i) {
        EXPECT_EQ(play.catStat(i), S::CAT_STAT_MOUSE) << "cat " << i;
        EXPECT_TRUE(play.cat(i).visible());
    }
    EXPECT_EQ(s.timeCnt, clock);
    play.run.ticks(8);
    play.run.shot("chase");

    // The clear staging starts when the mouse is in; the cats vanish at it on their own time.
    play.until([&] { return s.mouseStat == S::MOUSE_STAT_NONE; }, 100);
    EXPECT_FALSE(s.mouse_mc->visible());
    EXPECT_TRUE(s.clearEnshutsuFlg);
    play.run.ticks(24);
    EXPECT_EQ(s.shStat, S::SH_STAT_DEFAULT);
    play.run.ticks(1);
    EXPECT_EQ(s.shStat, S::SH_STAT_CLEAR);
    EXPECT_TRUE(s.sh_clear_mc->visible());
    EXPECT_EQ(s.sh_clear_mc->currentFrame(), 2);
    play.until([&] { return s.sh_clear_mc->currentFrame() == 44; }, 50);
    EXPECT_FALSE(s.sakana_mc->visible());
    EXPECT_FALSE(s.kemuri_eff->visible());
    EXPECT_EQ(s.sakanaStat, S::SAKANA_STAT_DEFAULT);
    play.run.ticks(30);
    play.run.shot("eating");
    play.until([&] { return play.run.endEvents() > 0; }, 80);
    EXPECT_EQ(s.sh_clear_mc->currentFrame(), 116);
    for (int i = 0; i < S::CAT_NUM; ++i) EXPECT_EQ(play.catStat(i), S::CAT_STAT_NONE) << "cat " << i;
    play.run.run("expect sound op=play asset=EatSound\nexpect sound op=play asset=ShineSound");
    play.run.run("expect-not sound op=play asset=BokeSound");
    play.run.shot("clear_end");
    expectEnded(play, "EVENT_CLEAR", "ClearPop", {2});
}

TEST(Stage21, AMouseAtItsTargetArrivesAtOnceAndTheCatsStayFrozen) {
    Stage21Play play;
    S& s = *play.stage;
    play.defendUntilClock(S::TIME_CNT_MOUSE + 1);
    // As if the editor had placed the mark 14 px from the mouse.
    s.mouseTargetX = int(s.mouse_mc->x()) + 10;
    s.mouseTargetY = int(s.mouse_mc->y()) - 10;
    play.press("mouse_mc");
    play.run.ticks(1);
    EXPECT_EQ(s.mouseStat, S::MOUSE_STAT_NONE);
    EXPECT_TRUE(s.clearEnshutsuFlg);
    EXPECT_FALSE(s.catsOikakeFlg);
    play.until([&] { return play.run.endEvents() > 0; }, 200);
    EXPECT_TRUE(s.catPauseFlg);
    EXPECT_FALSE(s.catsOikakeFlg);
    expectEnded(play, "EVENT_CLEAR", "ClearPop", {2});
}

// ---- The opening and the clock

TEST(Stage21, TheClockStartsAfterTheOpeningAndTheCatsComeOnTheirSchedule) {
    Stage21Play play;
    S& s = *play.stage;
    EXPECT_EQ(s.shStat, S::SH_STAT_START);
    EXPECT_TRUE(s.sh_start_mc->visible());
    EXPECT_FALSE(s.sh_mc->visible());
    EXPECT_FALSE(s.kemuri_eff->visible());
    EXPECT_TRUE(s.sakana_mc->visible());
    EXPECT_EQ(s.sakana_mc->currentLabel(), "FRAME_DEFAULT");
    play.run.shot("opening");
    play.until([&] { return s.sh_start_mc->currentFrame() == 53; }, 60);
    EXPECT_TRUE(s.timeCntStartFlg);
    EXPECT_EQ(s.timeCnt, 0);
    EXPECT_EQ(s.shStat, S::SH_STAT_DEFAULT);
    EXPECT_TRUE(s.kemuri_eff->visible());
    for (int i = 0; i < S::CAT_NUM; ++i) EXPECT_FALSE(play.cat(i).visible()) << "cat " << i;
    play.run.ticks(1);
    EXPECT_EQ(s.timeCnt, 1);
    play.run.shot("grilling");

    // The first cat meows 7 frames before it sets out, with the first of the five meow ids.
    play.untilClock(64);
    play.run.run("mark");
    play.run.ticks(1);
    play.run.run("expect sound op=play asset=CatSound");
    EXPECT_EQ(s.catSENo, 1);
    EXPECT_EQ(play.catStat(0), S::CAT_STAT_NONE);
    play.untilClock(71);
    EXPECT_FALSE(play.cat(0).visible());
    play.run.ticks(1);
    EXPECT_EQ(s.timeCnt, 72);
    EXPECT_EQ(play.catStat(0), S::CAT_STAT_ATTACK);
    EXPECT_TRUE(play.cat(0).visible());
    EXPECT_EQ(play.cat(0).currentLabel(), "FRAME_8DIRECT");
    EXPECT_EQ(play.cat(0).x(), s.catStdXArray[0]) << "it walks from the next frame on";

    // A step: the offset cut to whole pixels, then 10 px along it.
    const double x0 = play.cat(0).x(), y0 = play.cat(0).y();
    const int dx = int(s.catTargetX - x0), dy = int(s.catTargetY - y0);
    const double d = std::sqrt(double(dx * dx + dy * dy));
    play.run.ticks(1);
    EXPECT_DOUBLE_EQ(play.cat(0).x(), x0 + dx / d * S::CAT_SPEED);
    EXPECT_DOUBLE_EQ(play.cat(0).y(), y0 + dy / d * S::CAT_SPEED);
    EXPECT_EQ(play.directionFrame(0), S::get8Direction(play.cat(0), s.catTargetX, s.catTargetY) + 1);

    // A tap sends it home; tapped again on the way home, it goes on home.
    play.until([&] { return play.fromHome(0) >= TAP_FROM_HOME; }, 20);
    play.press("cat_mc0");
    EXPECT_EQ(play.catStat(0), S::CAT_STAT_NIGERU);
    play.run.ticks(1);
    const double back = play.fromHome(0);
    play.press("cat_mc0");
    EXPECT_EQ(play.catStat(0), S::CAT_STAT_NIGERU);
    play.run.ticks(1);
    EXPECT_LT(play.fromHome(0), back);
    play.until([&] { return play.catStat(0) == S::CAT_STAT_NONE; }, 20);
    EXPECT_FALSE(play.cat(0).visible());

    // The five meow ids are taken in turn, the fifth followed by the first.
    std::vector<int> next;
    for (int k = 0; k < 5; ++k) {
        s.playCatSE();
        next.push_back(s.catSENo);
    }
    EXPECT_EQ(next, (std::vector<int>{2, 3, 4, 0, 1}));
}

TEST(Stage21, AScheduledCatStillOutLosesItsEntryAndItsMeow) {
    Stage21Play play;
    S& s = *play.stage;
    // Cat 5 comes at 40.5 s and again at 41 s; left alone it is still on its way then.
    play.defendUntilClock(int(40.5 * 24) - 1);
    play.spared = {5};
    play.run.ticks(1);
    ASSERT_EQ(play.catStat(5), S::CAT_STAT_ATTACK);
    const int meows = s.catSENo;
    play.defendUntilClock(41 * 24);
    EXPECT_EQ(play.catStat(5), S::CAT_STAT_ATTACK);
    EXPECT_GT(play.fromHome(5), 100) << "it kept walking";
    EXPECT_EQ(s.catSENo, meows) << "no meow for a cat that is out";
    // The next entry, cat 1 at 42 s, meows as usual.
    play.spared = {};
    play.defendUntilClock(42 * 24);
    EXPECT_EQ(s.catSENo, (meows + 1) % 5);
}

// ---- Directions and depth

TEST(Stage21, TheDirectionIsTheSectorOfTheTruncatedHeading) {
    struct Case {
        double fromX, x, y;
        int direction;
    };
    // Each pair straddles a sector edge (the heading in whole degrees noted).
    const Case cases[] = {
        {0, 0, 0, 0},      {0.9, 0, -10, 0},  // no offset; an offset under a pixel counts as none
        {0, 2, -5, 0},     {0, 5, -12, 1},    // -68, -67
        {0, 7, -3, 1},     {0, 12, -5, 2},    // -23, -22
        {0, 5, 2, 2},      {0, 12, 5, 3},     // 21, 22
        {0, 3, 7, 3},      {0, 5, 12, 4},     // 66, 67
        {0, -2, 5, 4},     {0, -5, 12, 5},    // 111, 112
        {0, -7, 3, 5},     {0, -12, 5, 6},    // 156, 157
        {0, -1, 0, 6},     {0, -5, -2, 6},    // 180, -158
        {0, -12, -5, 7},   {0, -3, -7, 7},    // -157, -113
        {0, -5, -12, 0},                      // -112
    };
    auto clip = rt::make<rt::MovieClip>();
    for (const Case& c : cases) {
        clip->setX(c.fromX);
        clip->setY(0);
        EXPECT_EQ(S::get8Direction(*clip, c.x, c.y), c.direction) << "(" << c.x << ", " << c.y << ")";
    }
}

TEST(Stage21, ObjectsLowerOnTheScreenAreDrawnInFront) {
    Stage21Play play;
    S& s = *play.stage;
    const int smoke = s.getChildIndex(s.kemuri_eff);
    const int opening = s.getChildIndex(s.sh_start_mc);
    const int meal = s.getChildIndex(s.sh_clear_mc);
    // Cat 5 lives below the grill, so it walks from in front of it to behind it.
    play.defendUntilClock(15 * 24);
    play.spared = {5};
    // The sort comes before the frame's steps, so two cats may have crossed since.
    auto inYOrder = [&] {
        for (rt::DisplayObject* a : s.sortYArray)
            for (rt::DisplayObject* b : s.sortYArray)
                if (a->y() < b->y() - 2 * S::CAT_SPEED && s.getChildIndex(a) > s.getChildIndex(b)) return false;
        return true;
    };
    bool wasInFront = false, wentBehind = false;
    play.defendUntil([&] {
        if (play.catStat(5) == S::CAT_STAT_ATTACK) {
            EXPECT_TRUE(inYOrder());
            const bool front = s.getChildIndex(&play.cat(5)) > s.getChildIndex(s.shichirin_mc);
            wasInFront = wasInFront || front;
            wentBehind = wentBehind || (wasInFront && !front);
        }
        return s.sakanaGetCatNo != -1;
    }, 25 * 24);
    EXPECT_TRUE(wasInFront);
    EXPECT_TRUE(wentBehind);
    EXPECT_EQ(s.getChildIndex(s.kemuri_eff), smoke);
    EXPECT_EQ(s.getChildIndex(s.sh_start_mc), opening);
    EXPECT_EQ(s.getChildIndex(s.sh_clear_mc), meal);
    // The mouse's target stays on the display and shows nothing.
    EXPECT_EQ(s.mouseTarget_mc->parent(), &s);
    EXPECT_TRUE(s.mouseTarget_mc->getBounds(&s).isEmpty());
}
