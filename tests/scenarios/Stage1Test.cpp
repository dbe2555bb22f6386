// Stage 1, the chicken coop, played through the game: every ending by taps and drops on the
// named instances, and the points where this stage departs from the others.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "play/GameScene.h"
#include "app/Main.h"
#include "ScenarioSupport.h"
#include "clips/stage1/CharaTori.h"
#include "clips/stage1/Tamago.h"
#include "display/TextField.h"
#include "lib/Pro.h"
#include "pomlastage/PomlaStage1.h"

namespace {

constexpr int STAGE1_SELECT_NO = 1;
constexpr int STAGE1_CUSTOM_NO = 1;

class Stage1Run : public scenario::GameRun {
public:
    Stage1Run() { startStage(STAGE1_SELECT_NO); }
    PomlaStage1& s1() { return stage<PomlaStage1>(); }
    int caseNo() { return Main::getInstance()->pro->getItemNo(rt::Value("ESACASE")); }

    // A pick-up opens the item popup, which holds the stage until it is closed; the item
    // panel then slides open before its slots can be dragged.
    void pickUp(const std::string& path) {
        run("tap " + path + "\nwait 16\ntap @popup:ItemGetPop..close_btn\nwait 40");
    }
    void ticksUntil(const std::function<bool()>& done, int max = 600) {
        for (int i = 0; i < max && !done(); ++i) ticks(1);
        ASSERT_TRUE(done()) << "not reached within " << max << " ticks";
    }
    void turtleOut() {
        run("tap @stage.kame_toujou_mc");
        ticksUntil([&] { return s1().kameStat == PomlaStage1::KAME_STAT_DEFAULT; });
    }
    // The feed taken and carried; ends once the hero holds it.
    void takeFeed() {
        run("tap @stage.esa_mc");
        ticksUntil([&] { return s1().shStat == PomlaStage1::SH_STAT_ESAHAND; });
    }
    std::string balloon() {
        auto* t = dynamic_cast<rt::TextField*>(s1().fkds_mc->findPath("_in.num_text"));
        return t ? t->text() : "";
    }
    int basketEggs() {
        auto* kago = dynamic_cast<rt::DisplayObjectContainer*>(s1().sh_mc->findPath("_in.kago_mc"));
        int n = 0;
        for (int i = 0; kago && i < 4; ++i) n += kago->getChildByName("tamago" + std::to_string(i))->visible();
        return n;
    }
    // A nest tap whose reach ends with the hero back at rest.
    void takeEgg(int tapNo) {
        run("tap @stage.tap" + std::to_string(tapNo));
        ticksUntil([&] {
            return s1().shStat == PomlaStage1::SH_STAT_DEFAULT || s1().shStat == PomlaStage1::SH_STAT_CLEAR;
        });
    }
};

// Ticks from the frame a staging begins to the end event.
int ticksToEnd(Stage1Run& run) {
    int n = 0;
    while (run.endEvent().empty() && n < 100) {
        run.ticks(1);
        ++n;
    }
    return n;
}

}  // namespace

// Nests: tap k covers column k % 3, row k / 3. Hens sit in (0,0), (2,0), (1,1), (0,2), (2,2);
// eggs lie in (1,0) and (1,2), and under the hens of (0,0), (1,1) and (2,2).

TEST(Stage1, NestWithHenPecksTheHeroAndTheEggStays) {
    Stage1Run run;
    PomlaStage1& s = run.s1();
    run.shot("start");
    run.run("tap @stage.tap0");
    EXPECT_EQ(s.shStat, PomlaStage1::SH_STAT_GET_TOP);
    EXPECT_TRUE(s.toGameOverFlg[0]);
    run.ticksUntil([&] { return s.gameoverEnshutsuFlg; });
    EXPECT_EQ(s.shStat, PomlaStage1::SH_STAT_BAD1);
    run.shot("pecked");
    // The pecking loop begins the staging again at each turn; the count still runs out.
    EXPECT_EQ(ticksToEnd(run), 25);
    EXPECT_EQ(run.endEvent(), "EVENT_GAMEOVER");
    EXPECT_TRUE(s.tamagoVector[2]->visible());  // the egg under the hen of (0,0)
    EXPECT_EQ(run.resultPopup(), "GameoverPop");
    EXPECT_EQ(run.ownedCardsOfStage(STAGE1_CUSTOM_NO), (std::vector<int>{0}));
}

TEST(Stage1, CaseOnSpotZeroOrOneBringsTheFlockAfterFilling) {
    for (const char* spot : {"esaSet_mc0", "esaSet_mc1"}) {
        SCOPED_TRACE(spot);
        Stage1Run run;
        PomlaStage1& s = run.s1();
        run.pickUp("@stage.esaCase_mc2");
        run.run(std::string("drop ESACASE @stage.") + spot);
        ASSERT_TRUE(s.esaCaseUseFlg);
        run.run("tap @stage.esa_mc\nwait 20");
        run.shot(std::string("feed_") + spot);
        run.takeFeed();
        run.ticksUntil([&] { return s.toriStatArray[0] == PomlaStage1::TORI_STAT_KOTCHI; });
        run.shot(std::string("hens_turn_") + spot);
        EXPECT_NE(s.shStat, PomlaStage1::SH_STAT_ESACASE);  // they turn while he still walks
        run.ticksUntil([&] { return s.shStat == PomlaStage1::SH_STAT_ESACASE; });
        run.ticks(6);
        run.shot(std::string("filling_") + spot);
        run.ticksUntil([&] { return s.allAttackFlg; });
        EXPECT_FALSE(s.toGameOverFlg[1]);  // taking off decides nothing yet
        run.ticksUntil([&] { return s.toGameOverFlg[1]; });
        EXPECT_EQ(s.shStat, PomlaStage1::SH_STAT_BAD3);
        run.ticks(8);
        run.shot(std::string("flock_") + spot);
        // Every hen that arrives decides the same ending again; the staging runs on unchanged.
        EXPECT_EQ(ticksToEnd(run), 25 - 8);
        EXPECT_EQ(run.endEvent(), "EVENT_GAMEOVER");
        EXPECT_EQ(run.endEvents(), 1);
        EXPECT_EQ(run.resultPopup(), "GameoverPop");
        EXPECT_EQ(run.ownedCardsOfStage(STAGE1_CUSTOM_NO), (std::vector<int>{1}));
    }
}

TEST(Stage1, CaseOnSpotTwoStopsTheHeroShortAndTheFlockSwarmsHim) {
    Stage1Run run;
    PomlaStage1& s = run.s1();
    run.pickUp("@stage.esaCase_mc2");
    run.run("drop ESACASE @stage.esaSet_mc2");
    run.takeFeed();
    run.ticksUntil([&] { return s.allAttackFlg; });
    const double stoppedX = s.sh_esaHand_mc->x(), stoppedY = s.sh_esaHand_mc->y();
    const double dx = s.esaCase_mc->x() - stoppedX, dy = s.esaCase_mc->y() - stoppedY;
    EXPECT_LT(dx * dx + dy * dy, 200.0 * 200.0);
    EXPECT_GE(dx * dx + dy * dy, 194.0 * 194.0);  // within one step of 200 px
    run.ticksUntil([&] { return s.toGameOverFlg[2]; });
    EXPECT_EQ(s.sh_bad3_mc->x(), stoppedX);
    run.shot("swarmed");
    run.run("until-trace event type=EVENT_GAMEOVER max 200");
    EXPECT_EQ(run.resultPopup(), "GameoverPop");
    EXPECT_EQ(run.ownedCardsOfStage(STAGE1_CUSTOM_NO), (std::vector<int>{1}));
}

TEST(Stage1, TurtleCarriesTheFeedOffAndFourEggsClear) {
    Stage1Run run;
    PomlaStage1& s = run.s1();
    for (auto* hen : s.tekiVector) EXPECT_TRUE(hen->currentFrame() == 2 || hen->currentFrame() == 3);
    EXPECT_EQ(run.balloon(), "4");
    run.takeEgg(1);
    EXPECT_EQ(run.balloon(), "3");
    EXPECT_EQ(run.basketEggs(), 1);

    run.turtleOut();
    run.shot("turtle_out");
    run.pickUp("@stage.esaCase_mc2");
    run.run("drop ESACASE @stage.kame_mc");
    EXPECT_EQ(s.kameStat, PomlaStage1::KAME_STAT_ESACASE);
    run.takeFeed();
    run.ticksUntil([&] { return s.kameStat == PomlaStage1::KAME_STAT_ESA_WALK; });
    EXPECT_FALSE(s.fkds_mc->visible());
    run.shot("turtle_walks");
    run.ticksUntil([&] { return s.kameAttackStartFlg; });
    run.ticks(20);
    run.shot("hens_chase");
    run.ticksUntil([&] { return s.kameStat == PomlaStage1::KAME_STAT_HIDE; });
    EXPECT_EQ(s.shStat, PomlaStage1::SH_STAT_DEFAULT);
    EXPECT_TRUE(s.fkds_mc->visible());
    EXPECT_TRUE(run.endEvent().empty());  // the flock at the turtle decides nothing

    EXPECT_EQ(run.balloon(), "3");
    const char* const left[] = {"2", "1"};
    for (int k = 0; k < 2; ++k) {
        run.takeEgg(k == 0 ? 7 : 0);
        EXPECT_EQ(run.balloon(), left[k]);
        EXPECT_EQ(run.basketEggs(), k + 2);
    }
    run.takeEgg(4);
    EXPECT_EQ(s.tamagoNolmaCnt, 4);
    EXPECT_EQ(s.shStat, PomlaStage1::SH_STAT_CLEAR);
    run.shot("clear");
    EXPECT_EQ(ticksToEnd(run), 25);
    EXPECT_EQ(run.endEvent(), "EVENT_CLEAR");
    EXPECT_EQ(run.resultPopup(), "ClearPop");
    EXPECT_EQ(run.ownedCardsOfStage(STAGE1_CUSTOM_NO), (std::vector<int>{2}));
}

TEST(Stage1, TapsThatDoNothing) {
    Stage1Run run;
    PomlaStage1& s = run.s1();
    // An empty nest.
    run.run("tap @stage.tap3\nwait 2");
    EXPECT_EQ(s.shStat, PomlaStage1::SH_STAT_DEFAULT);
    // A press that leaves the nest or the feed before its release; held, the feed keeps its look.
    run.run("press @stage.tap1\nmove-to 600 1000\nrelease-at 600 1000\nwait 2");
    EXPECT_EQ(s.shStat, PomlaStage1::SH_STAT_DEFAULT);
    run.run("press @stage.esa_mc\nwait 1");
    EXPECT_TRUE(s.esa_mc->colorTransform().isIdentity());
    run.run("move-to 320 1000\nrelease-at 320 1000\nwait 2");
    EXPECT_FALSE(s.esaUseFlg);
    // A nest whose egg is already in the basket.
    run.takeEgg(1);
    run.run("tap @stage.tap1\nwait 2");
    EXPECT_EQ(s.shStat, PomlaStage1::SH_STAT_DEFAULT);
    EXPECT_EQ(s.tamagoNolmaCnt, 1);
    // The hero holding the feed with no case standing waits where he is, and the feed is
    // given once a play.
    run.takeFeed();
    const double x = s.sh_esaHand_mc->x();
    run.ticks(30);
    EXPECT_EQ(s.sh_esaHand_mc->x(), x);
    run.run("tap @stage.tap4\nwait 2");
    EXPECT_EQ(s.shStat, PomlaStage1::SH_STAT_ESAHAND);
    // The turtle comes out whatever the hero does.
    run.turtleOut();
    EXPECT_EQ(s.shStat, PomlaStage1::SH_STAT_ESAHAND);
    // The case lying in the coop may still be picked up while he holds the feed.
    run.pickUp("@stage.esaCase_mc2");
    EXPECT_FALSE(s.esaCase_mc2->visible());
    EXPECT_TRUE(s.esaUseFlg);
}

TEST(Stage1, DropsOnSpotsAndTurtle) {
    Stage1Run run;
    PomlaStage1& s = run.s1();
    const int item = run.caseNo();
    auto dropAt = [&](rt::DisplayObject& on, double dx = 0, double dy = 0) {
        return s.useItem(item, int(on.x() + dx), int(on.y() + dy));
    };
    // Before the turtle is out the drop on its place is refused.
    EXPECT_FALSE(dropAt(*s.kame_mc));
    // Spot 0 is a diamond: the corner of its box is not the spot.
    rt::Rectangle box = s.esaSet_mc0->getBounds(&s);
    EXPECT_FALSE(s.useItem(item, int(box.x + 2), int(box.y + 2)));
    EXPECT_FALSE(s.useItem(item + 1, int(s.esaSet_mc1->x()), int(s.esaSet_mc1->y())));  // not the case
    EXPECT_TRUE(dropAt(*s.esaSet_mc1));
    EXPECT_EQ(s.esaCaseTarget, s.esaSet_mc1);
    EXPECT_FALSE(dropAt(*s.esaSet_mc2));  // a case already stands
    // Taken back from its spot and put on the turtle, then back from the turtle.
    run.pickUp("@stage.esaCase_mc");
    EXPECT_FALSE(s.esaCaseUseFlg);
    run.turtleOut();
    EXPECT_TRUE(dropAt(*s.kame_mc));
    EXPECT_EQ(s.kameStat, PomlaStage1::KAME_STAT_ESACASE);
    run.pickUp("@stage.kame_mc");
    EXPECT_EQ(s.kameStat, PomlaStage1::KAME_STAT_DEFAULT);
    EXPECT_FALSE(s.esaCaseUseFlg);
    // Where a spot and the turtle overlap, the spot takes the drop.
    s.kame_mc->setX(s.esaSet_mc2->x());
    s.kame_mc->setY(s.esaSet_mc2->y());
    EXPECT_TRUE(dropAt(*s.esaSet_mc2));
    EXPECT_EQ(s.esaCaseTarget, s.esaSet_mc2);
    EXPECT_EQ(s.kameStat, PomlaStage1::KAME_STAT_DEFAULT);
}

TEST(Stage1, ScrolledStageStillHitsTheSpotItShows) {
    Stage1Run run;
    PomlaStage1& s = run.s1();
    s.setX(-100);
    EXPECT_TRUE(s.useItem(run.caseNo(), int(s.esaSet_mc0->x()) - 100, int(s.esaSet_mc0->y())));
    EXPECT_EQ(s.esaCaseTarget, s.esaSet_mc0);
}

TEST(Stage1, LaterDecisionsStandAndDropsCountUntilTheEnd) {
    Stage1Run run;
    PomlaStage1& s = run.s1();
    s.toClear(0);
    s.toGameOver(1);
    s.toGameOver(s.GAMEOVER_NUM);
    s.toGameOver(-1);
    s.toClear(1);
    EXPECT_EQ(s.toClearFlg, (std::vector<bool>{true}));
    EXPECT_EQ(s.toGameOverFlg, (std::vector<bool>{false, true, false}));
    // Decided, not ended: taps are refused, a drop on a free spot still takes the case.
    run.run("tap @stage.tap1\nwait 2");
    EXPECT_EQ(s.shStat, PomlaStage1::SH_STAT_DEFAULT);
    EXPECT_TRUE(s.useItem(run.caseNo(), int(s.esaSet_mc0->x()), int(s.esaSet_mc0->y())));
    s.gameover();
    s.clear();
    EXPECT_EQ(run.endEvents(), 1);
    EXPECT_FALSE(s.useItem(run.caseNo(), int(s.esaSet_mc1->x()), int(s.esaSet_mc1->y())));
}

TEST(Stage1, CasePickupWithAFullPanelLeavesTheCase) {
    Stage1Run run;
    PomlaStage1& s = run.s1();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(run.gameScene()->registGetItem(run.caseNo(), true));
    run.run("tap @stage.esaCase_mc2\nwait 2");
    EXPECT_TRUE(s.esaCase_mc2->visible());
}

TEST(Stage1Grid, CellOfAPoint) {
    struct Case {
        double x, y;
        int column, row;  // -1: no cell
    };
    const Case cases[] = {
        {44, 321, 0, 0},     {144.9, 405.9, 0, 0}, {145, 406, 1, 1},  {346, 575, 2, 2},
        {347, 400, -1, -1},  {43, 400, -1, -1},    {-50, 400, -1, -1}, {100, 320, -1, -1},
        {100, 250, -1, -1},  {200, 576, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
        auto cell = PomlaStage1::getGridAsPoint(c.x, c.y);
        if (c.column < 0) {
            EXPECT_FALSE(cell.has_value());
        } else {
            ASSERT_TRUE(cell.has_value());
            EXPECT_EQ(cell->column, c.column);
            EXPECT_EQ(cell->row, c.row);
        }
    }
    rt::Point centre = PomlaStage1::cellCentre({2, 1});
    EXPECT_DOUBLE_EQ(centre.x, 296.5);
    EXPECT_DOUBLE_EQ(centre.y, 448.5);
}

TEST(Stage1, HenTurnedAgainDoesNotStartOver) {
    Stage1Run run;
    PomlaStage1& s = run.s1();
    s.startFurimukiTori();
    run.ticks(3);
    auto* turn = s.tekiVector[0]->part<rt::MovieClip>("_in");
    ASSERT_NE(turn, nullptr);
    const int frame = turn->currentFrame();
    EXPECT_GT(frame, 2);
    s.startFurimukiTori();
    EXPECT_EQ(turn, s.tekiVector[0]->part<rt::MovieClip>("_in"));
    EXPECT_EQ(turn->currentFrame(), frame);
}
