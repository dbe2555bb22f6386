// The seaside played through the whole game: the three endings the dive decides (stung, the
// sea cleared by the sunfish, the wetsuit), the jellyfish's splits and the sunfish, the frame
// step's homing and sting, the chain of shells, pearls, necklace, coral, mermaid and chest,
// and the drops and taps that are refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "ScenarioSupport.h"
#include "app/Main.h"
#include "events/Event.h"
#include "lib/Pro.h"
#include "play/GameScene.h"
#include "play/ItemCtrl.h"
#include "pomlastage/PomlaStage12.h"
#include "core/Json.h"

namespace {

using S = PomlaStage12;

constexpr int STAGE = 12;

int itemNo(const std::string& name) { return Main::getInstance()->pro->getItemNo(rt::Value(name)); }

void closeItemPopup(scenario::GameRun& run) {
    run.run(scenario::CLOSE_ITEM_POPUP);
}

void pickUp(scenario::GameRun& run, const std::string& source) {
    run.run("tap @stage." + source);
    closeItemPopup(run);
}

bool holds(scenario::GameRun& run, const std::string& item) {
    return run.gameScene()->itemCtrl->isExistItem(std::uint32_t(itemNo(item)));
}

// The centre of a child's bounds on the stage, as a drop point.
rt::Point centreOf(S& s, const rt::DisplayObject& target) {
    const rt::Rectangle b = target.getBounds(&s);
    return {b.x + b.width / 2, b.y + b.height / 2};
}

bool dropOn(S& s, const std::string& item, const rt::DisplayObject& target) {
    const rt::Point p = centreOf(s, target);
    return s.useItem(itemNo(item), int(p.x), int(p.y));
}

bool decided(const std::vector<bool>& flags) { return std::find(flags.begin(), flags.end(), true) != flags.end(); }

int activeSlots(const S& s) {
    int n = 0;
    for (int st : s.kurageStatVector) n += st != S::KURAGE_STAT_NONE;
    return n;
}

// Splits jellyfish until every slot is taken: the last split brings the sunfish.
void fillTheSea(scenario::GameRun& run, S& s) {
    for (int tries = 0; tries < S::KURAGE_START_NUM + 8 && !s.manbouFlg; ++tries)
        run.run("tap @stage.kurage_mc" + std::to_string(tries % S::KURAGE_START_NUM));
}

// Two shells grilled into pearls, the three pearls into the necklace.
void makeNecklace(scenario::GameRun& run, S& s) {
    pickUp(run, "kai_mc1");
    pickUp(run, "kai_mc2");
    run.run("drop SHELL @stage.bbq_mc\ndrop SHELL @stage.bbq_mc");
    ASSERT_TRUE(scenario::flow::until(run, [&] { return s.perl_mc3->currentLabel() == "FRAME_OPENED"; }, 80));
    for (const char* perl : {"perl_mc1", "perl_mc2", "perl_mc3"}) {
        run.run(std::string("tap @stage.") + perl);
        closeItemPopup(run);
    }
    // The third pearl's popup is followed by the necklace's.
    if (run.gameScene()->popup(GameScene::POP_ITEMGET)->_isActive()) closeItemPopup(run);
}

// The chain to the wetsuit: necklace, coral, the big shell, both gifts, the chest twice.
void takeWetsuit(scenario::GameRun& run, S& s) {
    makeNecklace(run, s);
    pickUp(run, "sango_mc");
    run.run("tap @stage.bigkai_mc\nwait 2\ndrop SANGO @stage.ningyo_mc\ndrop NECKLESS @stage.ningyo_mc");
    run.run("tap @stage.takarabako_open_mc");
    pickUp(run, "takarabako_open_mc");
}

}  // namespace

TEST(Stage12, EachEndingAsTheDiveDecidesIt) {
    struct Case {
        const char* name;
        bool sunfish;  // the sea cleared first
        bool wetsuit;
        const char* end;
        std::vector<int> cards;
        int clearIndex;  // -1: the game over
    };
    const Case cases[] = {
        {"stung", false, false, "EVENT_GAMEOVER", {3}, -1},
        {"sea_cleared", true, false, "EVENT_CLEAR", {0}, 1},
        {"wetsuit", false, true, "EVENT_CLEAR", {1, 2}, 0},
        // In the wetsuit with the sea already empty the empty sea decides.
        {"wetsuit_sea_cleared", true, true, "EVENT_CLEAR", {0, 2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scenario::GameRun run;
        run.startStage(STAGE);
        S& s = run.stage<S>();
        if (c.wetsuit) {
            takeWetsuit(run, s);
            run.run("drop WETSUIT @stage.sh_mc");
            ASSERT_TRUE(s.shWetsuitFlg);
            EXPECT_EQ(s.sh_mc->currentLabel(), "FRAME_WARE_SUIT");
            run.shot(std::string(c.name) + "_suit_on");
        }
        if (c.sunfish) {
            fillTheSea(run, s);
            ASSERT_TRUE(s.manbouFlg);
            ASSERT_TRUE(scenario::flow::until(run, [&] { return !s.manbouFlg; }, 120));
            EXPECT_EQ(activeSlots(s), 0);
        }
        run.shot(std::string(c.name) + "_before_dive");
        run.run("press @stage.sh_mc");
        EXPECT_EQ(s.shStat, S::SH_STAT_DIVE);
        EXPECT_EQ(decided(s.toGameOverFlg), c.clearIndex < 0);
        if (c.clearIndex >= 0) {
            EXPECT_TRUE(s.toClearFlg[std::size_t(c.clearIndex)]);
        }
        run.run("release");
        ASSERT_TRUE(scenario::flow::until(run, [&] { return s.shStat == S::SH_STAT_SWIM; }, 40));
        run.ticks(20);
        run.shot(std::string(c.name) + "_swimming");
        ASSERT_TRUE(scenario::flow::until(run, [&] { return run.endEvents() > 0; }, 400));
        EXPECT_EQ(run.endEvent(), c.end);
        run.shot(std::string(c.name) + "_end");
        if (c.clearIndex < 0) {
            EXPECT_EQ(s.shStat, S::SH_STAT_BAD);
            EXPECT_FALSE(s.sh_swim_mc->isPlaying());
            EXPECT_GE(std::count(s.kurageStatVector.begin(), s.kurageStatVector.end(), S::KURAGE_STAT_ATTACK), 1);
        } else {
            EXPECT_EQ(s.shStat, S::SH_STAT_CLEAR);
            EXPECT_FALSE(s.sakana_mc->visible());
            EXPECT_EQ(s.getChildIndex(s.sh_swim_mc), s.numChildren() - 1);
        }
        EXPECT_EQ(run.resultPopup(), c.clearIndex < 0 ? "GameoverPop" : "ClearPop");
        EXPECT_EQ(run.endEvents(), 1);
        EXPECT_EQ(run.ownedCardsOfStage(STAGE), c.cards);
    }
}

TEST(Stage12, ASplitFillsTheFirstFreeSlotAndTheLastFreeSlotBringsTheSunfish) {
    scenario::GameRun run;
    run.startStage(STAGE);
    S& s = run.stage<S>();
    ASSERT_GE(s.KURAGE_NUM_MAX, 4);
    EXPECT_EQ(activeSlots(s), S::KURAGE_START_NUM);
    run.shot("start");
    // The halves start at the tapped one's place and drift 30 px apart; the new half keeps the
    // height its own clip last had as its target.
    rt::MovieClip* tapped = s.kurage_mc_vector[1];
    rt::MovieClip* half = s.kurage_mc_vector[3];
    const double halfOldY = half->y();
    run.run("press @stage.kurage_mc1");
    EXPECT_EQ(s.kurageStatVector[1], S::KURAGE_STAT_BUNRETSU);
    EXPECT_EQ(s.kurageStatVector[3], S::KURAGE_STAT_BUNRETSU);
    EXPECT_EQ(half->x(), tapped->x());
    EXPECT_EQ(half->y(), tapped->y());
    EXPECT_EQ(s.kurageRandomTargetXVector[1], tapped->x() - 30);
    EXPECT_EQ(s.kurageRandomTargetXVector[3], tapped->x() + 30);
    EXPECT_EQ(s.kurageRandomTargetYVector[3], halfOldY);
    run.run("release");
    run.ticks(10);
    run.shot("split");
    // A tap on a half still splitting splits it again, its 24 frames starting over.
    run.run("press @stage.kurage_mc3\nrelease");
    EXPECT_EQ(s.kurageStatVector[3], S::KURAGE_STAT_BUNRETSU);
    EXPECT_LE(s.kurageCntVector[3], 1);
    const int free = s.KURAGE_NUM_MAX - activeSlots(s);
    EXPECT_EQ(free == 0, s.manbouFlg) << "the split that takes the last free slot starts the sunfish";
    fillTheSea(run, s);
    EXPECT_EQ(activeSlots(s), s.KURAGE_NUM_MAX);
    EXPECT_TRUE(s.manbouFlg);
    EXPECT_EQ(s.manbou_mc->currentFrame(), 2);
    // From its start until its frame 98 neither the hero nor a jellyfish takes a tap.
    run.run("press @stage.kurage_mc0\nrelease\npress @stage.sh_mc\nrelease");
    EXPECT_EQ(s.shStat, S::SH_STAT_DEFAULT);
    EXPECT_FALSE(decided(s.toClearFlg));
    ASSERT_TRUE(scenario::flow::until(run, [&] { return s.manbouKyuinFlg; }, 40));
    EXPECT_EQ(s.manbou_mc->currentFrame(), 23);
    // The suction: each jellyfish closes a tenth of its gap to the mouth a frame.
    const rt::MovieClip* body = s.manbou_mc->part<rt::MovieClip>("_in");
    const double mouthX = s.manbou_mc->x() + body->x() + 50;
    const double before = std::abs(mouthX - s.kurage_mc_vector[0]->x());
    run.ticks(1);
    EXPECT_NEAR(std::abs(mouthX - s.kurage_mc_vector[0]->x()), before * 0.9, 0.01);
    run.ticks(10);
    run.shot("suction");
    ASSERT_TRUE(scenario::flow::until(run, [&] { return !s.manbouKyuinFlg; }, 50));
    EXPECT_EQ(s.manbou_mc->currentFrame(), 63);
    EXPECT_EQ(activeSlots(s), 0);
    for (rt::MovieClip* k : s.kurage_mc_vector) EXPECT_FALSE(k->visible());
    EXPECT_TRUE(s.manbouFlg);
    ASSERT_TRUE(scenario::flow::until(run, [&] { return !s.manbouFlg; }, 40));
    EXPECT_EQ(s.manbou_mc->currentFrame(), 98);
    run.shot("sea_empty");
}

TEST(Stage12, JellyfishWanderInsideTheirAreaAndFinishASplitAfter24Frames) {
    scenario::GameRun run;
    run.startStage(STAGE);
    S& s = run.stage<S>();
    for (int t : s.kurageMoveTimingVector) {
        EXPECT_GE(t, 72);
        EXPECT_LE(t, 120);
    }
    run.run("press @stage.kurage_mc0\nrelease");
    int frames = 0;
    while (s.kurageStatVector[0] == S::KURAGE_STAT_BUNRETSU && frames < 40) {
        run.ticks(1);
        ++frames;
    }
    EXPECT_EQ(frames, 25) << "24 frames of drifting, then the frame that ends the split";
    EXPECT_EQ(s.kurageStatVector[0], S::KURAGE_STAT_DEFAULT);
    for (int i = 0; i < 300; ++i) {
        run.ticks(1);
        for (int slot = 0; slot < s.KURAGE_NUM_MAX; ++slot) {
            const rt::MovieClip* k = s.kurage_mc_vector[std::size_t(slot)];
            ASSERT_GE(k->x(), s.kurageAreaRect.left());
            ASSERT_LE(k->x(), s.kurageAreaRect.right());
            ASSERT_GE(k->y(), s.kurageAreaRect.top());
            ASSERT_LE(k->y(), s.kurageAreaRect.bottom());
            if (s.kurageStatVector[std::size_t(slot)] == S::KURAGE_STAT_DEFAULT) {
                EXPECT_LE(std::abs(s.kurageRandomTargetXVector[std::size_t(slot)] - k->x()), 51);
                EXPECT_LE(std::abs(s.kurageRandomTargetYVector[std::size_t(slot)] - k->y()), 51);
            }
        }
    }
}

TEST(Stage12, TheNearestJellyfishHomesInAndEveryOneInRangeStings) {
    scenario::GameRun run;
    run.startStage(STAGE);
    S& s = run.stage<S>();
    run.run("tap @stage.sh_mc");
    ASSERT_TRUE(s.toGameOverFlg[0]);
    ASSERT_TRUE(scenario::flow::until(run, [&] { return s.shStat == S::SH_STAT_SWIM; }, 40));
    run.ticks(1);
    // One jellyfish at a time homes: the nearest, 6 px a frame straight at the swimmer.
    ASSERT_EQ(std::count(s.kurageStatVector.begin(), s.kurageStatVector.end(), S::KURAGE_STAT_HOMING), 1);
    const int homing = int(std::find(s.kurageStatVector.begin(), s.kurageStatVector.end(), S::KURAGE_STAT_HOMING) -
                           s.kurageStatVector.begin());
    rt::MovieClip* k = s.kurage_mc_vector[std::size_t(homing)];
    const rt::Point from{k->x(), k->y()};
    run.ticks(1);
    EXPECT_NEAR(std::hypot(k->x() - from.x, k->y() - from.y), S::KURAGE_HOMING_SPEED, 1e-9);
    // Two jellyfish within 40 px in the same frame: both sting, one end event.
    const rt::Point p = s.swimmerPoint();
    std::vector<int> near;
    for (int slot = 0; slot < s.KURAGE_NUM_MAX && near.size() < 2; ++slot)
        if (s.kurageStatVector[std::size_t(slot)] != S::KURAGE_STAT_NONE) near.push_back(slot);
    ASSERT_EQ(near.size(), 2u);
    s.kurage_mc_vector[std::size_t(near[0])]->setX(p.x - 10);
    s.kurage_mc_vector[std::size_t(near[0])]->setY(p.y);
    s.kurage_mc_vector[std::size_t(near[1])]->setX(p.x + 20);
    s.kurage_mc_vector[std::size_t(near[1])]->setY(p.y - 20);
    rt::Event frame("enterFrame");
    s.play_loop(frame);
    EXPECT_EQ(s.kurageStatVector[std::size_t(near[0])], S::KURAGE_STAT_ATTACK);
    EXPECT_EQ(s.kurageStatVector[std::size_t(near[1])], S::KURAGE_STAT_ATTACK);
    EXPECT_EQ(s.shStat, S::SH_STAT_BAD);
    EXPECT_EQ(run.endEvents(), 1);
    EXPECT_EQ(run.endEvent(), "EVENT_GAMEOVER");
    run.shot("stung_twice");
}

TEST(Stage12, InTheWetsuitTheNearestJellyfishOnlyStopsWandering) {
    scenario::GameRun run;
    run.startStage(STAGE);
    S& s = run.stage<S>();
    takeWetsuit(run, s);
    run.run("drop WETSUIT @stage.sh_mc\ntap @stage.sh_mc");
    ASSERT_TRUE(s.toClearFlg[0]);
    ASSERT_TRUE(scenario::flow::until(run, [&] { return s.shStat == S::SH_STAT_SWIM; }, 40));
    run.ticks(1);
    std::vector<rt::Point> homingAt;
    for (int slot = 0; slot < s.KURAGE_NUM_MAX; ++slot)
        if (s.kurageStatVector[std::size_t(slot)] == S::KURAGE_STAT_HOMING)
            homingAt.push_back({s.kurage_mc_vector[std::size_t(slot)]->x(), s.kurage_mc_vector[std::size_t(slot)]->y()});
    ASSERT_FALSE(homingAt.empty());
    ASSERT_TRUE(scenario::flow::until(run, [&] { return s.shStat != S::SH_STAT_SWIM; }, 140));
    EXPECT_EQ(s.shStat, S::SH_STAT_ATTACK);
    EXPECT_EQ(s.sh_swim_mc->currentFrame(), 130);
    std::size_t i = 0;
    for (int slot = 0; slot < s.KURAGE_NUM_MAX; ++slot) {
        if (s.kurageStatVector[std::size_t(slot)] != S::KURAGE_STAT_HOMING || i >= homingAt.size()) continue;
        EXPECT_EQ(s.kurage_mc_vector[std::size_t(slot)]->x(), homingAt[i].x);
        EXPECT_EQ(s.kurage_mc_vector[std::size_t(slot)]->y(), homingAt[i].y);
        ++i;
    }
    run.ticks(20);
    run.shot("catching");
    ASSERT_TRUE(scenario::flow::until(run, [&] { return run.endEvents() > 0; }, 80));
    EXPECT_EQ(run.endEvent(), "EVENT_CLEAR");
}

TEST(Stage12, ShellsPearlsAndTheNecklace) {
    scenario::GameRun run;
    run.startStage(STAGE);
    S& s = run.stage<S>();
    // No shell held: a shell item is refused even on the grill.
    EXPECT_FALSE(dropOn(s, "SHELL", *s.bbq_mc));
    pickUp(run, "kai_mc1");
    EXPECT_FALSE(s.kai_mc1->visible());
    EXPECT_EQ(s.kaiHaveNum, 1);
    // Anywhere but on the grill it stays in the panel.
    EXPECT_FALSE(dropOn(s, "SHELL", *s.sh_mc));
    run.run("drop SHELL @stage.bbq_mc");
    EXPECT_FALSE(holds(run, "SHELL"));
    EXPECT_EQ(s.kaiHaveNum, 0);
    EXPECT_TRUE(s.perl_mc2->visible());
    EXPECT_FALSE(s.perl_mc3->visible());
    EXPECT_EQ(s.perl_mc2->currentLabel(), "FRAME_CLOSED");
    run.ticks(10);
    run.shot("grilling");
    // Still grilling: a tap takes nothing.
    run.run("tap @stage.perl_mc2");
    EXPECT_FALSE(s.perl2GetFlg);
    run.run("mark");
    ASSERT_TRUE(scenario::flow::until(run, [&] { return s.perl_mc2->currentLabel() == "FRAME_OPENED"; }, 60));
    run.run("expect sound op=play asset=OpenSound");
    pickUp(run, "perl_mc2");
    pickUp(run, "perl_mc1");
    EXPECT_EQ(s.perlHaveNum, 2);
    EXPECT_EQ(s.perl_mc1->currentLabel(), "FRAME_KARA");
    EXPECT_EQ(run.gameScene()->itemCtrl->getItemNum(itemNo("PERL")), 2);
    pickUp(run, "kai_mc2");
    run.run("drop SHELL @stage.bbq_mc");
    EXPECT_TRUE(s.perl_mc3->visible());
    ASSERT_TRUE(scenario::flow::until(run, [&] { return s.perl_mc3->currentLabel() == "FRAME_OPENED"; }, 60));
    // The third pearl makes the necklace in their place.
    run.run("tap @stage.perl_mc3");
    closeItemPopup(run);
    if (run.gameScene()->popup(GameScene::POP_ITEMGET)->_isActive()) closeItemPopup(run);
    EXPECT_EQ(s.perlHaveNum, S::KAI_NUM);
    EXPECT_FALSE(holds(run, "PERL"));
    EXPECT_EQ(run.gameScene()->itemCtrl->getItemNum(itemNo("NECKLESS")), 1);
    run.shot("necklace");
}

TEST(Stage12, AThirdPearlWithAFullPanelStaysAndMakesNoNecklace) {
    scenario::GameRun run;
    run.startStage(STAGE);
    S& s = run.stage<S>();
    s.perl_mc2->setVisible(true);
    s.perl_mc2->gotoAndStop("FRAME_OPENED");
    s.perl_mc3->setVisible(true);
    s.perl_mc3->gotoAndStop("FRAME_OPENED");
    pickUp(run, "perl_mc1");
    pickUp(run, "perl_mc2");
    for (int i = 0; i < 3; ++i) run.gameScene()->registGetItem(itemNo("SHELL"), true);
    run.run("tap @stage.perl_mc3\nwait 30");
    EXPECT_FALSE(s.perl3GetFlg);
    EXPECT_EQ(s.perl_mc3->currentLabel(), "FRAME_OPENED");
    EXPECT_EQ(run.gameScene()->itemCtrl->getItemNum(itemNo("PERL")), 2);
    EXPECT_FALSE(holds(run, "NECKLESS"));
}

TEST(Stage12, TheMermaidRefusesUntilBothGiftsAndThenHandsOverTheChest) {
    scenario::GameRun run;
    run.startStage(STAGE);
    S& s = run.stage<S>();
    makeNecklace(run, s);
    pickUp(run, "sango_mc");
    // Before the big shell opens she is not there: her gifts are refused and stay.
    EXPECT_FALSE(dropOn(s, "SANGO", *s.ningyo_mc));
    EXPECT_FALSE(dropOn(s, "NECKLESS", *s.ningyo_mc));
    EXPECT_TRUE(holds(run, "SANGO"));
    EXPECT_EQ(s.ningyoStat, S::NINGYO_STAT_NONE);
    run.run("tap @stage.bigkai_mc");
    EXPECT_EQ(s.bigkaiStat, S::BIGKAI_STAT_OPENED);
    EXPECT_TRUE(s.bigkai_opened_mc->visible());
    EXPECT_FALSE(s.bigkai_mc->visible());
    EXPECT_EQ(s.ningyoStat, S::NINGYO_STAT_DEFAULT);
    EXPECT_TRUE(s.takarabako_mc->visible());
    EXPECT_FALSE(s.takarabako_open_mc->visible());
    run.ticks(30);
    run.shot("mermaid");
    // The first tap on her chest plays her move to hide it; later ones only the refusal,
    // which starts over.
    rt::MovieClip* figure = s.ningyo_mc->part<rt::MovieClip>("_in");
    run.run("tap @stage.takarabako_mc");
    EXPECT_TRUE(s.takarabakoHideFlg);
    EXPECT_EQ(s.ningyoStat, S::NINGYO_STAT_KYOHI);
    run.ticks(20);
    EXPECT_EQ(s.ningyo_mc->currentFrame(), 13);
    run.shot("refusal");
    run.run("press @stage.takarabako_mc");
    EXPECT_EQ(figure->part<rt::MovieClip>("_in")->currentFrame(), 2);
    EXPECT_EQ(s.ningyo_mc->currentFrame(), 13);
    run.run("release");
    ASSERT_TRUE(scenario::flow::until(run, [&] { return s.ningyoStat == S::NINGYO_STAT_DEFAULT; }, 40));
    EXPECT_EQ(figure->currentLabel(), "FRAME_DEFAULT");
    // The first gift ends a refusal: she wears it and stops wishing for it.
    run.run("tap @stage.takarabako_mc\nwait 5\ndrop SANGO @stage.ningyo_mc\nwait 3");
    EXPECT_EQ(s.ningyoStat, S::NINGYO_STAT_DEFAULT);
    EXPECT_TRUE(s.ningyoSangoFlg);
    rt::MovieClip* body = figure->part<rt::MovieClip>("_in");
    EXPECT_TRUE(body->getChildByName("sango_mc")->visible());
    EXPECT_FALSE(body->getChildByName("neckless_mc")->visible());
    EXPECT_FALSE(s.ningyo_mc->getChildByName("sango_fkds")->visible());
    EXPECT_TRUE(s.ningyo_mc->getChildByName("perl_fkds")->visible());
    run.shot("coral_given");
    // The second hands over the chest, with its card.
    run.run("drop NECKLESS @stage.ningyo_mc");
    EXPECT_EQ(s.ningyoStat, S::NINGYO_STAT_TAKARABAKO);
    EXPECT_EQ(s.takarabakoStat, S::TAKARABAKO_STAT_CLOSED);
    EXPECT_FALSE(s.takarabako_mc->visible());
    EXPECT_TRUE(s.takarabako_open_mc->visible());
    run.shot("chest_given");
    // Opened; with a full panel the wetsuit stays inside and a later tap takes it.
    run.run("tap @stage.takarabako_open_mc");
    EXPECT_EQ(s.takarabakoStat, S::TAKARABAKO_STAT_OPENED);
    EXPECT_EQ(s.takarabako_open_mc->currentLabel(), "FRAME_OPENED");
    while (run.gameScene()->itemCtrl->getItemNum() < 5) run.gameScene()->registGetItem(itemNo("SHELL"), true);
    run.run("tap @stage.takarabako_open_mc\nwait 30");
    EXPECT_FALSE(s.wetSuitGetFlg);
    EXPECT_EQ(s.takarabako_open_mc->currentLabel(), "FRAME_OPENED");
    run.shot("chest_open");
    run.gameScene()->itemCtrl->_del(std::uint32_t(itemNo("SHELL")));
    pickUp(run, "takarabako_open_mc");
    EXPECT_TRUE(s.wetSuitGetFlg);
    EXPECT_EQ(s.takarabako_open_mc->currentLabel(), "FRAME_KARA");
    // The wetsuit goes on once; a second one is refused.
    run.run("drop WETSUIT @stage.sh_mc");
    EXPECT_TRUE(s.shWetsuitFlg);
    EXPECT_EQ(s.shStat, S::SH_STAT_DEFAULT);
    EXPECT_FALSE(dropOn(s, "WETSUIT", *s.sh_mc));
    run.shot("suit_on");
    EXPECT_EQ(run.endEvents(), 0);
    // Card 2 is noted and saved with the ending.
    run.run("tap @stage.sh_mc");
    ASSERT_TRUE(scenario::flow::until(run, [&] { return run.endEvents() > 0; }, 300));
    EXPECT_EQ(run.ownedCardsOfStage(STAGE), (std::vector<int>{1, 2}));
}

TEST(Stage12, AfterTheDecisionDropsAndTapsAreRefused) {
    scenario::GameRun run;
    run.startStage(STAGE);
    S& s = run.stage<S>();
    pickUp(run, "kai_mc1");
    run.run("tap @stage.sh_mc");
    ASSERT_TRUE(decided(s.toGameOverFlg));
    EXPECT_FALSE(dropOn(s, "SHELL", *s.bbq_mc));
    EXPECT_TRUE(holds(run, "SHELL"));
    run.run("tap @stage.kai_mc2\ntap @stage.bigkai_mc\ntap @stage.kurage_mc0");
    EXPECT_FALSE(s.kai2GetFlg);
    EXPECT_EQ(s.bigkaiStat, S::BIGKAI_STAT_CLOSED);
    EXPECT_EQ(activeSlots(s), S::KURAGE_START_NUM);
}

// The sea works with four slots at the least: three jellyfish from the start and one free for
// a split, whose taking brings the sunfish. A stage laid out with fewer is refused as it is
// built, naming its library file and symbol.
TEST(Stage12, FewerThanFourJellyfishAreRefusedAsTheStageIsBuilt) {
    // The stage as shipped but for its first `count` jellyfish.
    auto keeping = [](int count) {
        return [count](rt::Json& symbols) {
            rt::Json kept = rt::Json::array();
            int n = 0;
            for (const rt::Json& c : symbols["PomlaStage12"]["children"])
                if (c.value("symbol", "") != "Stage12Kurage" || n++ < count) kept.push_back(c);
            symbols["PomlaStage12"]["children"] = kept;
        };
    };
    for (int count : {0, 3}) {
        SCOPED_TRACE(std::to_string(count) + " jellyfish");
        scenario::EditedApp app("stage12.json", keeping(count));
        scenario::GameRun run(app);
        try {
            auto built = std::make_shared<S>(Main::getInstance(), nullptr);
            ADD_FAILURE() << "built with " << built->KURAGE_NUM_MAX << " slots";
        } catch (const std::runtime_error& e) {
            const std::string msg = e.what();
            EXPECT_EQ(msg.rfind("stage12.json: symbol PomlaStage12: pomlastage.PomlaStage12 needs at least 4 jellyfish", 0),
                      0u)
                << msg;
            EXPECT_NE(msg.find("class Kurage"), std::string::npos) << msg;
            EXPECT_NE(msg.find("it has " + std::to_string(count)), std::string::npos) << msg;
        }
    }
    scenario::EditedApp app("stage12.json", keeping(S::KURAGE_NUM_MIN));
    scenario::GameRun run(app);
    run.startStage(STAGE);
    S& s = run.stage<S>();
    EXPECT_EQ(s.KURAGE_NUM_MAX, 4);
    run.run("tap @stage.kurage_mc0");
    EXPECT_EQ(activeSlots(s), 4);
    EXPECT_TRUE(s.manbouFlg) << "the split that takes the one free slot brings the sunfish";
}
