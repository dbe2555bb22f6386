// Stage 4 played through the whole game: the beetle, the cicada and the torn net.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScenarioSupport.h"
#include "pomlastage/PomlaStage4.h"

namespace {

constexpr int STAGE_NO = 4;  // select-order number and custom number alike

struct Ending {
    const char* name;
    const char* play;     // runner commands; the last one is the deciding tap
    int pressToEnd;       // stage frames from the deciding press to the end event
    const char* event;
    std::vector<int> cards;
    const char* popup;
};

class Stage4 : public ::testing::TestWithParam<Ending> {};

// Each ending, reached by taps alone: the end event comes on the clip's last scripted frame,
// with the ending's cards saved, and the result popup follows.
TEST_P(Stage4, Ending) {
    const Ending& e = GetParam();
    scenario::GameRun run;
    run.startStage(STAGE_NO);
    auto& stage = run.stage<PomlaStage4>();
    run.run(e.play);
    // A tap is a press and, one frame later, its release.
    run.ticks(e.pressToEnd - 2);
    run.shot(std::string(e.name) + "-staging");
    EXPECT_EQ(run.endEvents(), 0) << "the end came early";
    run.run("mark");
    run.ticks(1);
    EXPECT_EQ(run.endEvent(), e.event);
    if (std::string(e.event) == "EVENT_GAMEOVER") run.run("expect sound op=play asset=BokeSound");
    else run.run("expect-not sound op=play asset=BokeSound");
    EXPECT_EQ(run.resultPopup(), e.popup);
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
    Stage4Endings, Stage4,
    ::testing::Values(Ending{"BeetleFirst", "tap @stage.kabuto_mc", 49, "EVENT_GAMEOVER", {0}, "GameoverPop"},
                      Ending{"BeetleFirstMendedNet", "tap @stage.ami_tap\ntap @stage.kabuto_mc", 49, "EVENT_GAMEOVER", {0},
                             "GameoverPop"},
                      Ending{"CicadaTornNet", "tap @stage.semi_mc", 110, "EVENT_GAMEOVER", {1}, "GameoverPop"},
                      Ending{"NetCicadaBeetle", "tap @stage.ami_tap\ntap @stage.semi_mc\nwait 83\ntap @stage.kabuto_mc", 99,
                             "EVENT_CLEAR", {2, 3}, "ClearPop"}),
    [](const ::testing::TestParamInfo<Ending>& info) { return std::string(info.param.name); });

// Mending the net restarts the bubble hidden (it shows itself nine frames later); a second
// tap on the mended net does nothing at all, and the beetle is then approached with the
// mended net.
TEST(Stage4Play, NetMendsOnce) {
    scenario::GameRun run;
    run.startStage(STAGE_NO);
    auto& stage = run.stage<PomlaStage4>();
    run.run("until @stage.fkds_mc max 24");
    run.shot("start");
    run.run("mark\ntap @stage.ami_tap\nexpect sound op=play asset=MusubiSound");
    EXPECT_TRUE(stage.amiRepairFlg);
    EXPECT_EQ(stage.sh_mc->currentLabel(), "FRAME_REPAIR");
    EXPECT_FALSE(stage.fkds_mc->visible());
    run.ticks(7);
    EXPECT_FALSE(stage.fkds_mc->visible());
    run.ticks(1);
    EXPECT_TRUE(stage.fkds_mc->visible());
    run.shot("mended");
    run.run("mark\ntap @stage.ami_tap\nexpect-not sound op=play asset=MusubiSound");
    EXPECT_EQ(stage.shStat, PomlaStage4::SH_STAT_DEFAULT);
    EXPECT_TRUE(stage.fkds_mc->visible());
    // Going for the beetle now walks with the mended net.
    run.run("tap @stage.kabuto_mc");
    EXPECT_TRUE(stage.sh_bad0_mc2->visible());
    EXPECT_FALSE(stage.sh_bad0_mc->visible());
    EXPECT_FALSE(stage.fkds_mc->visible());
}

// The beetle cannot be caught while the cicada is still on its way to the cage; once it is
// caged the same tap clears. The bubble, hidden when the boy leaves his default state (here
// before it had shown itself), stays hidden.
TEST(Stage4Play, BeetleWaitsForTheCage) {
    scenario::GameRun run;
    run.startStage(STAGE_NO);
    auto& stage = run.stage<PomlaStage4>();
    run.run("tap @stage.ami_tap\ntap @stage.semi_mc\nwait 40\ntap @stage.kabuto_mc");
    run.shot("catching");
    EXPECT_EQ(stage.shStat, PomlaStage4::SH_STAT_SEMIGET);
    EXPECT_FALSE(stage.semiGetFlg);
    EXPECT_EQ(stage.toClearFlg, std::vector<bool>({false}));
    EXPECT_FALSE(stage.fkds_mc->visible());
    EXPECT_FALSE(stage.semi_mc->visible());
    run.run("wait 44");
    EXPECT_TRUE(stage.semiGetFlg);
    EXPECT_EQ(stage.semiStat, PomlaStage4::SEMI_STAT_INCASE);
    EXPECT_FALSE(stage.fkds_mc->visible());
    run.shot("caged");
    run.run("tap @stage.kabuto_mc");
    EXPECT_EQ(stage.shStat, PomlaStage4::SH_STAT_CLEAR);
    EXPECT_EQ(stage.toClearFlg, std::vector<bool>({true}));
}

// Once an ending is decided the other taps change nothing, and no item is ever taken.
TEST(Stage4Play, DecidedStageIgnoresTaps) {
    scenario::GameRun run;
    run.startStage(STAGE_NO);
    auto& stage = run.stage<PomlaStage4>();
    EXPECT_FALSE(stage.useItem(0, 300, 600));
    run.run("tap @stage.kabuto_mc\nwait 24");
    EXPECT_EQ(stage.semiStat, PomlaStage4::SEMI_STAT_ATTACK);
    run.shot("attack");
    run.run("tap @stage.ami_tap\ntap @stage.semi_mc");
    EXPECT_FALSE(stage.amiRepairFlg);
    EXPECT_EQ(stage.shStat, PomlaStage4::SH_STAT_BAD0);
    EXPECT_EQ(stage.toGameOverFlg, std::vector<bool>({true, false}));
    EXPECT_FALSE(stage.useItem(0, 300, 600));
}

// The stage has no clock: left alone it waits.
TEST(Stage4Play, WaitsForever) {
    scenario::GameRun run;
    run.startStage(STAGE_NO);
    auto& stage = run.stage<PomlaStage4>();
    run.ticks(24 * 60);
    EXPECT_EQ(run.endEvents(), 0);
    EXPECT_EQ(stage.shStat, PomlaStage4::SH_STAT_DEFAULT);
    EXPECT_TRUE(stage.semi_mc->visible());
    EXPECT_TRUE(stage.fkds_mc->visible());
}

}  // namespace
