// Stage 3, the store elevator: the car's timing, the ladies' ride, the flag and every ending,
// played through the runner's taps and drops on the stage's named clips.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "play/GameScene.h"
#include "app/Main.h"
#include "ScenarioSupport.h"
#include "ServiceTestSupport.h"
#include "lib/Pro.h"
#include "pomlastage/PomlaStage3.h"

namespace {

using S3 = PomlaStage3;
constexpr int SELECT_NO = 3;
constexpr int CUSTOM_NO = 3;

std::string button(int floor) { return "@stage.elevator_mc.room_mc.btn_mc" + std::to_string(floor); }

// One fresh game in stage 3, with the steps the scenarios share.
class Store {
public:
    Store() {
        run.startStage(SELECT_NO);
        s = &run.stage<S3>();
    }

    // A press on a floor button (the handler fires on the press; no frame passes).
    void press(int floor) { run.run("press " + button(floor) + "\nrelease"); }

    // Frames until `done` holds, failing the test after `max`.
    int ticksUntil(const std::function<bool()>& done, int max = 600) {
        for (int n = 0; n < max; ++n) {
            if (done()) return n;
            run.ticks(1);
        }
        ADD_FAILURE() << "the awaited state did not come within " << max << " frames";
        return max;
    }

    bool searchShown() const { return s->sagasu_btn->visible(); }

    rt::MovieClip& clip(const std::string& path) {
        auto* c = dynamic_cast<rt::MovieClip*>(run.runner().resolve(path));
        if (!c) throw std::runtime_error("no clip at " + path);
        return *c;
    }
    bool lit(int floor) { return clip(button(floor)).currentLabel() == "FRAME_ON"; }

    // Rides to `floor` and waits until the search button shows there.
    void rideTo(int floor) {
        press(floor);
        ticksUntil([&] { return s->elevatorFloorNo == floor && searchShown(); });
    }

    // Takes a flag clip and closes the item popup, so that the stage gets frames again.
    void pickUp(const std::string& flagPath) {
        run.run("tap " + flagPath + "\nuntil @popup:ItemGetPop..close_btn max 60\nwait 16\n"
                "tap @popup:ItemGetPop..close_btn\nwait 12");
        ASSERT_TRUE(s->bargenFlagGetFlg);
    }

    // The ride of the ladies: the flag from floor 1 to floor 2, then the car to floor 0, where
    // they board, and on to floor 2 by itself, where they get off.
    void ladiesToFloor2() {
        rideTo(1);
        pickUp("@stage.floor1_mc.bargenFlag2_mc");
        rideTo(2);
        run.run("drop BARGEN_FLAG @stage.floor2_mc");
        ASSERT_TRUE(s->bargenFlagUseFlg);
        ASSERT_EQ(s->bargenFlagUseFloor, 2);
        rideTo(0);
        ticksUntil([&] { return s->obasansStat == S3::OBASANS_STAT_2F; }, 400);
        ASSERT_EQ(s->elevatorFloorNo, 2);
    }

    void search() { run.run("tap @stage.sagasu_btn"); }

    int flagItemNo() const { return Main::getInstance()->pro->getItemNo(std::string("BARGEN_FLAG")); }

    // Runs until the end event, then checks the event, the result popup and the cards saved.
    void expectEnding(const std::string& event, const std::string& popup, std::vector<int> cards) {
        ticksUntil([&] { return !run.endEvent().empty(); }, 400);
        EXPECT_EQ(run.endEvent(), event);
        EXPECT_EQ(run.resultPopup(), popup);
        EXPECT_EQ(run.endEvents(), 1);
        EXPECT_EQ(run.ownedCardsOfStage(CUSTOM_NO), cards);
    }

    scenario::GameRun run;
    S3* s = nullptr;
};

// ---- the car ----

TEST(Stage3, CarStandsClosedAtFloor0UntilAButtonIsPressed) {
    Store store;
    S3& s = *store.s;
    store.run.ticks(60);
    EXPECT_EQ(s.elevatorStat, S3::ELEVATOR_STAT_DOOR_CLOSED);
    EXPECT_EQ(s.elevatorFloorNo, 0);
    EXPECT_TRUE(s.floor0_mc->visible());
    EXPECT_FALSE(s.floor1_mc->visible() || s.floor2_mc->visible() || s.floor3_mc->visible());
    EXPECT_EQ(s.floorNo_mc->currentFrame(), 1);
    EXPECT_FALSE(store.searchShown());
    store.run.shot("start");
}

// Requests are served by the scan: the car's own floor, then the nearest in the last direction,
// then the other way. A trip over k floors spends 25 × (k + 1) frames travelling, and a stop
// between two trips (opening, open time, closing, the closed step) takes 52 frames.
TEST(Stage3, CarServesRequestsByTheScanOnTime) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> presses;      // (frame, floor)
        std::vector<std::pair<int, int>> openings;     // (floor, frame the doors start to open)
    };
    const std::vector<Case> cases = {
        {"own floor", {{0, 0}}, {{0, 1}}},
        {"two floors up", {{0, 2}}, {{2, 76}}},
        {"stops at 1 on the way to 3", {{0, 1}, {0, 3}}, {{1, 51}, {3, 178}}},
        {"passed floor waits; up first after going up", {{0, 2}, {10, 1}, {10, 3}}, {{2, 76}, {3, 178}, {1, 305}}},
        {"down first after going down", {{0, 3}, {110, 2}, {160, 1}, {160, 3}}, {{3, 101}, {2, 203}, {1, 305}, {3, 432}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store store;
        S3& s = *store.s;
        std::vector<std::pair<int, int>> seen;
        int last = c.openings.back().second;
        for (int frame = 0; frame <= last + 1 && seen.size() < c.openings.size(); ++frame) {
            for (auto [at, floor] : c.presses) {
                if (at != frame) continue;
                store.press(floor);
                EXPECT_TRUE(store.lit(floor));
            }
            int before = s.elevatorStat;
            store.run.ticks(1);
            if (before != S3::ELEVATOR_STAT_DOOR_OPENING && s.elevatorStat == S3::ELEVATOR_STAT_DOOR_OPENING)
                seen.emplace_back(s.elevatorFloorNo, frame + 1);
            // Shown on open-door frames only (the last of them closes the doors as it shows it).
            if (store.searchShown()) {
                EXPECT_TRUE(s.elevatorStat == S3::ELEVATOR_STAT_DOOR_OPENED ||
                            (s.elevatorStat == S3::ELEVATOR_STAT_DOOR_CLOSING && s.elevatorCnt == 0));
            }
        }
        EXPECT_EQ(seen, c.openings);
    }
}

// One floor up: the motor loop starts on the first frame of each leg and stops from the 17th
// frame of the final leg; the bell rings on the frame after the final leg's 24th frame.
TEST(Stage3, CarSoundsFollowTheLegs) {
    Store store;
    testsupport::TraceCapture sounds("sound");
    store.press(1);
    store.ticksUntil([&] { return store.s->elevatorStat == S3::ELEVATOR_STAT_DOOR_OPENING; }, 80);
    std::vector<std::pair<std::string, std::string>> wanted = {
        {"play", "Mecha1Sound"}, {"play", "Mecha1Sound"}, {"stop", "Mecha1Sound"}, {"play", "BellSound"}};
    std::vector<long> frames;
    std::size_t next = 0;
    for (const auto& line : sounds.lines()) {
        if (next == wanted.size()) break;
        if (line.value("op", "") == wanted[next].first && line.value("asset", "") == wanted[next].second) {
            frames.push_back(line.value("f", 0L));
            ++next;
        }
    }
    ASSERT_EQ(frames.size(), wanted.size());
    EXPECT_EQ(frames[1] - frames[0], 25);
    EXPECT_EQ(frames[2] - frames[0], 41);
    EXPECT_EQ(frames[3] - frames[0], 49);
}

// The floors scroll 33 px a frame: a leg moves them 792 px, so the arriving floor rests 8 px
// short until the doors open and it is put at 0.
TEST(Stage3, FloorsScrollPastTheCar) {
    Store store;
    S3& s = *store.s;
    store.press(1);
    store.run.ticks(1 + 25);  // the closed step, then the first leg
    EXPECT_EQ(s.elevatorFloorNo, 1);
    EXPECT_EQ(s.floor0_mc->y(), 792);
    EXPECT_EQ(s.floor1_mc->y(), -8);
    EXPECT_TRUE(s.floor2_mc->visible());
    EXPECT_EQ(s.floor2_mc->y(), -800);
    EXPECT_EQ(s.floorNo_mc->currentFrame(), 2);
    store.run.ticks(25);  // the final leg; its last frame starts the opening
    EXPECT_EQ(s.elevatorStat, S3::ELEVATOR_STAT_DOOR_OPENING);
    EXPECT_EQ(s.floor1_mc->y(), 0);
    EXPECT_TRUE(s.floor1_mc->visible());
    EXPECT_FALSE(s.floor0_mc->visible() || s.floor2_mc->visible());
}

// A request for the car's own floor while its doors are open waits for a close and a reopen.
TEST(Stage3, OwnFloorRequestWhileOpenReopensTheDoors) {
    Store store;
    S3& s = *store.s;
    store.press(0);
    store.ticksUntil([&] { return s.elevatorStat == S3::ELEVATOR_STAT_DOOR_OPENED; });
    store.press(0);
    EXPECT_TRUE(store.lit(0));
    int closing = store.ticksUntil([&] { return s.elevatorStat == S3::ELEVATOR_STAT_DOOR_CLOSING; });
    EXPECT_EQ(closing, 25);
    EXPECT_TRUE(store.lit(0));
    store.ticksUntil([&] { return s.elevatorStat == S3::ELEVATOR_STAT_DOOR_OPENING; });
    EXPECT_FALSE(store.lit(0));
}

// ---- searching and the flag ----

TEST(Stage3, SearchAmongTheLadiesCannotSearchAndDoesNotHoldTheCar) {
    Store store;
    S3& s = *store.s;
    store.rideTo(0);
    store.search();
    EXPECT_EQ(s.shStat, S3::SH_STAT_SAGASU_MURI);
    EXPECT_FALSE(s.elevatorStopFlg);
    store.run.shot("muri");
    store.run.ticks(10);
    store.search();  // a second press starts the animation over
    auto* muri = s.sh_mc->part<rt::MovieClip>("_in");
    ASSERT_NE(muri, nullptr);
    EXPECT_LE(muri->currentFrame(), 3);
    store.run.ticks(30);
    EXPECT_EQ(s.shStat, S3::SH_STAT_ELEVATOR);
}

// A fruitless search holds the car: buttons do nothing, the flag there can still be taken, and
// at the search clip's end the car goes on with its doors open.
TEST(Stage3, FruitlessSearchHoldsTheCar) {
    Store store;
    S3& s = *store.s;
    store.rideTo(1);
    int openCount = s.elevatorCnt;
    store.search();
    EXPECT_TRUE(s.elevatorStopFlg);
    EXPECT_EQ(s.shStat, S3::SH_STAT_SAGASU_FLOOR1);
    store.run.ticks(2);
    EXPECT_FALSE(store.searchShown());
    store.press(3);
    EXPECT_FALSE(store.lit(3));
    EXPECT_EQ(s.elevatorFloorYoyakuFlg[3], 0);
    store.run.shot("search-floor1");
    store.pickUp("@stage.floor1_mc.bargenFlag2_mc");
    EXPECT_FALSE(s.bargenFlag2_mc->visible());
    store.ticksUntil([&] { return !s.elevatorStopFlg; }, 120);
    EXPECT_EQ(s.shStat, S3::SH_STAT_ELEVATOR);
    EXPECT_EQ(s.elevatorStat, S3::ELEVATOR_STAT_DOOR_OPENED);
    EXPECT_EQ(s.elevatorCnt, openCount);
    store.run.ticks(1);
    EXPECT_TRUE(store.searchShown());
}

TEST(Stage3, FlagDropsRefusedWhereTheLadiesWouldNotGo) {
    Store store;
    S3& s = *store.s;
    store.rideTo(1);
    store.pickUp("@stage.floor1_mc.bargenFlag2_mc");
    store.rideTo(0);
    // Floor 0 while the ladies stand there.
    EXPECT_FALSE(s.useItem(store.flagItemNo(), 320, 600));
    EXPECT_FALSE(s.bargenFlag0_mc->visible());
    // No other item is taken, and nothing while the doors move.
    EXPECT_FALSE(s.useItem(store.flagItemNo() + 100, 320, 600));
    store.rideTo(2);
    EXPECT_TRUE(s.useItem(store.flagItemNo(), 320, 600));
    EXPECT_EQ(s.bargenFlagUseFloor, 2);
    // Picked up again before the ladies board: they stay on floor 0.
    store.pickUp("@stage.floor2_mc.bargenFlag1_mc");
    store.rideTo(0);
    store.run.ticks(60);
    EXPECT_EQ(s.obasansStat, S3::OBASANS_STAT_0F);
    EXPECT_FALSE(s.elevatorFloorYoyakuFlg[2]);
}

// A full item panel refuses the flag: it stays where it lies, to be taken later.
TEST(Stage3, FlagStaysWhenThePanelIsFull) {
    Store store;
    S3& s = *store.s;
    store.rideTo(1);
    GameScene& scene = *store.run.gameScene();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(scene.registGetItem(i == store.flagItemNo() ? 5 : i, true));
    store.run.run("tap @stage.floor1_mc.bargenFlag2_mc\nwait 30");
    EXPECT_FALSE(s.bargenFlagGetFlg);
    EXPECT_TRUE(s.bargenFlag2_mc->visible());
    EXPECT_EQ(s.bargenFlagUseFloor, 0);
}

// The drop is judged on the floor the car stands at, not on a hidden floor whose box a past
// trip left overlapping the screen.
TEST(Stage3, DropIsJudgedOnTheFloorInView) {
    Store store;
    S3& s = *store.s;
    store.rideTo(1);
    store.pickUp("@stage.floor1_mc.bargenFlag2_mc");
    store.rideTo(2);
    ASSERT_FALSE(s.floor0_mc->visible());
    ASSERT_EQ(s.floor0_mc->y(), 792);  // left there by the trip up from floor 0
    rt::Rectangle shown = s.floor2_mc->getBounds(s.floor2_mc);
    int y = int(shown.bottom()) - 2;
    ASSERT_GT(y, 792 + int(s.floor0_mc->getBounds(s.floor0_mc).top()));
    EXPECT_TRUE(s.useItem(store.flagItemNo(), 320, y));
    EXPECT_EQ(s.bargenFlagUseFloor, 2);
    EXPECT_TRUE(s.bargenFlag1_mc->visible());
}

TEST(Stage3, LadiesRideToFloor2AndStayThere) {
    Store store;
    S3& s = *store.s;
    store.rideTo(1);
    store.pickUp("@stage.floor1_mc.bargenFlag2_mc");
    store.rideTo(2);
    store.run.run("drop BARGEN_FLAG @stage.floor2_mc");
    ASSERT_EQ(s.bargenFlagUseFloor, 2);
    store.run.shot("flag-on-floor2");
    store.rideTo(0);
    // The opening at floor 0 takes them aboard and squeezes the hero; the doors wait for them.
    EXPECT_EQ(s.obasansStat, S3::OBASANS_STAT_ELEVATOR_ENTER);
    EXPECT_EQ(s.shStat, S3::SH_STAT_ELEVATOR_KURUSII);
    store.run.ticks(26);
    EXPECT_EQ(s.elevatorStat, S3::ELEVATOR_STAT_DOOR_OPENED);
    store.run.shot("ladies-boarding");
    store.search();
    EXPECT_EQ(s.shStat, S3::SH_STAT_SAGASU_MURI);
    EXPECT_FALSE(s.elevatorStopFlg);
    store.ticksUntil([&] { return s.obasansStat == S3::OBASANS_STAT_ELEVATOR; }, 60);
    // Aboard: floor 2 is requested without a button press.
    store.ticksUntil([&] { return s.elevatorStat == S3::ELEVATOR_STAT_MOVE; }, 60);
    EXPECT_EQ(s.elevatorFloorNo_next, 2);
    EXPECT_TRUE(s.hitodakari_floor2_mc->visible());
    store.run.shot("ladies-riding");
    store.ticksUntil([&] { return s.obasansStat == S3::OBASANS_STAT_ELEVATOR_EXIT; }, 200);
    EXPECT_EQ(s.elevatorFloorNo, 2);
    store.ticksUntil([&] { return s.obasansStat == S3::OBASANS_STAT_2F; }, 60);
    EXPECT_EQ(s.shStat, S3::SH_STAT_ELEVATOR);
    EXPECT_TRUE(s.obasans_floor2_mc->visible());
    // Taking the flag back from them leaves them where they are; so does a trip away. With
    // them there, floor 2 no longer takes the flag.
    store.pickUp("@stage.floor2_mc.bargenFlag1_mc");
    EXPECT_FALSE(s.useItem(store.flagItemNo(), 320, 600));
    EXPECT_FALSE(s.bargenFlag1_mc->visible());
    store.rideTo(0);
    store.run.ticks(60);
    EXPECT_EQ(s.obasansStat, S3::OBASANS_STAT_2F);
    EXPECT_FALSE(s.obasans_floor0_mc->visible());
    store.run.shot("floor0-without-ladies");
}

// ---- endings ----

TEST(Stage3, RoofSearchEndsAloneOnTheRoof) {
    Store store;
    S3& s = *store.s;
    store.rideTo(3);
    store.run.shot("roof");
    store.search();
    EXPECT_EQ(s.shStat, S3::SH_STAT_SAGASU_FLOOR3);
    EXPECT_TRUE(s.toGameOverFlg[0]);
    store.ticksUntil([&] { return s.gameover0Stat == 2; }, 200);
    EXPECT_TRUE(s.gameover0_mc->visible());
    store.ticksUntil([&] { return s.endEnshutsuCnt == 30; }, 200);
    store.run.shot("roof-ending");
    store.expectEnding("EVENT_GAMEOVER", "GameoverPop", {0});
}

TEST(Stage3, SearchAmongTheLadiesOnFloor2EndsOn49thFrame) {
    Store store;
    S3& s = *store.s;
    store.ladiesToFloor2();
    store.run.shot("ladies-on-floor2");
    store.run.run("press @stage.sagasu_btn\nrelease");
    EXPECT_EQ(s.shStat, S3::SH_STAT_FLOOR2_HIGAI);
    store.run.ticks(10);
    store.run.shot("hero-hurt");
    int frames = 10 + store.ticksUntil([&] { return !store.run.endEvent().empty(); }, 100);
    EXPECT_EQ(frames, 49);
    store.expectEnding("EVENT_GAMEOVER", "GameoverPop", {1});
}

TEST(Stage3, FlagOnFloor0BringsTheLadiesBack) {
    Store store;
    S3& s = *store.s;
    store.ladiesToFloor2();
    store.pickUp("@stage.floor2_mc.bargenFlag1_mc");
    EXPECT_EQ(s.obasansStat, S3::OBASANS_STAT_2F);
    store.rideTo(0);
    store.run.run("drop BARGEN_FLAG @stage.floor0_mc");
    ASSERT_EQ(s.bargenFlagUseFloor, 0);
    store.search();
    EXPECT_TRUE(s.toGameOverFlg[2]);
    EXPECT_EQ(s.obasansStat, S3::OBASANS_STAT_BACK);
    EXPECT_TRUE(s.floorYureFlg);
    store.ticksUntil([&] { return s.shStat == S3::SH_STAT_FLOOR0_OBIE; }, 60);
    store.run.shot("ladies-back");
    store.ticksUntil([&] { return s.shStat == S3::SH_STAT_FLOOR0_HIGAI; }, 60);
    store.expectEnding("EVENT_GAMEOVER", "GameoverPop", {2});
    EXPECT_FALSE(s.floorYureFlg);
    EXPECT_EQ(s.floor0_mc->y(), 0);
}

TEST(Stage3, SearchOnFloor0WithoutTheLadiesReunitesTheFamily) {
    Store store;
    S3& s = *store.s;
    store.ladiesToFloor2();
    store.rideTo(0);
    store.search();
    EXPECT_TRUE(s.toClearFlg[0]);
    EXPECT_TRUE(s.elevatorStopFlg);
    store.ticksUntil([&] { return s.shStat == S3::SH_STAT_FLOOR0_HAPPY; }, 60);
    store.run.shot("reunion");
    store.expectEnding("EVENT_CLEAR", "ClearPop", {3});
}
}  // namespace
