// The play scene with test stages, popups and controls on the virtual clock: building and
// drawing order, the per-frame order, the stage held under popups (its clips paused and
// resumed), the white fade's hold, the stacking rule, the intro's course to stageStartFlg,
// the end events and the 36-frame count, pages, drops, items, tap rings, score, camera,
// frame rates of the bonus run, retry and the way back, removal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "play/GameHeader.h"
#include "play/GameScene.h"
#include "app/Main.h"
#include "app/StatusManager.h"
#include "app/TapEffect.h"
#include "TestStage.h"
#include "com/umeng/UMeng.h"
#include "device/ExtensionRegistry.h"
#include "device/ExtensionSide.h"
#include "display/ClassRegistry.h"
#include "display/TextField.h"
#include "lib/Pro.h"
#include "lib/SoundMaster.h"
#include "player/AutomationRoots.h"
#include "system/SceneController.h"

namespace {

using testbench::callLog;
using testbench::TestPop;
using testbench::TestStage;
using Lines = std::vector<std::string>;

class GameSceneTest : public testbench::GameSceneBench {
protected:
    // Ticks until `done`; the ticks taken, or -1.
    template <class F>
    int ticksUntil(F done, int max = 200) {
        for (int n = 1; n <= max; ++n) {
            player->tick();
            if (done()) return n;
        }
        return -1;
    }
    void tapAt(double x, double y) {
        player->pointerDown(x, y);
        player->tick();
        player->pointerUp(x, y);
    }
    double frameRate() { return player->stage().frameRate(); }
    // The scene left as the controller leaves it, before another is built.
    void dropScene() {
        scene->_remove();
        scene->_delete();
        main->removeChild(scene.get());
        scene.reset();
    }
};

TEST_F(GameSceneTest, BuildsInItsOrderAndAnchorsTheButtonsToTheScreenEdges) {
    main->stdX = -30;
    main->stdY = -20;
    usePopups({GameScene::POP_MENU, GameScene::POP_HINT, GameScene::POP_FOLLOWME});
    useCtrls({GameScene::CTRL_ITEM, GameScene::CTRL_ACTION1});
    GameScene& s = build(2);

    EXPECT_EQ(s.getChildByName("stage_dummy"), nullptr);
    EXPECT_EQ(s.getChildByName("ctrl_dummy"), nullptr);
    auto at = [&](const rt::DisplayObject* o) { return s.getChildIndex(o); };
    // The stage in the placeholder's place, under every other instance of the scene.
    EXPECT_EQ(at(s.pomlaStage.get()), 0);
    EXPECT_EQ(s.pomlaStage->x(), 0);
    std::vector<const rt::DisplayObject*> upwards = {s.left_btn, s.right_btn, s.itemMax_mc, s.whiteFade_mc};
    for (auto& ring : s.tapEffects) upwards.push_back(ring.get());
    for (const rt::DisplayObject* o : std::vector<const rt::DisplayObject*>{
             s.gameHeader, ctrl(0), ctrl(1), s.score_board, s.camera_btn, s.itemSelectedBitmap.get(), s.popup(0),
             s.popup(6), s.popup(15)})
        upwards.push_back(o);
    for (std::size_t i = 1; i < upwards.size(); ++i) EXPECT_LT(at(upwards[i - 1]), at(upwards[i])) << i;
    EXPECT_EQ(at(s.popup(15)), s.numChildren() - 1);

    EXPECT_EQ(s.headerStdY, -20);
    EXPECT_EQ(s.headerStd2Y, -220);
    EXPECT_EQ(s.gameHeader->y(), -220);
    EXPECT_EQ(s.left_btn->x(), 52 - 30);
    EXPECT_EQ(s.right_btn->x(), 588 + 30);
    EXPECT_EQ(s.camera_btn->x(), 586 + 30);
    EXPECT_EQ(s.camera_btn->y(), 166 - 20);
    EXPECT_EQ(s.score_board->x(), 16 - 30);
    EXPECT_EQ(s.score_board->y(), 128 - 20);
    EXPECT_FALSE(s.score_board->visible());
    EXPECT_FALSE(s.title_btn->visible());
    EXPECT_EQ(ctrl(0)->x(), 320);
    EXPECT_EQ(ctrl(1)->y(), 1060 + 20);
    EXPECT_EQ(s.stageNo, 2);
    // Built in table order, then each given _init in table order; the hint popup knows the stage.
    EXPECT_EQ(callLog(), (Lines{"ctrl0 _init", "ctrl1 _init", "MenuPop _init", "HintPop _init", "FollowmePop _init"}));
    EXPECT_EQ(static_cast<testbench::TestPopAt<GameScene::POP_HINT>*>(pop(6))->builtWithStageNo, 2);
    for (int empty : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14}) EXPECT_EQ(s.popup(empty), nullptr) << empty;
}

TEST_F(GameSceneTest, TheStageIsBuiltByTheClassNameOfItsCustomNumberWithTheApplicationAndTheScene) {
    stm->selectStageNo(35);  // custom stage number 31, which no class holds
    EXPECT_THROW(rt::make<GameScene>(), rt::ClassError);
    EXPECT_THROW(rt::ClassRegistry::instance().create(IFPomlaStage::stageClassName(35)), rt::ClassError);

    GameScene& s = build(0);
    EXPECT_EQ(s.pomlaStage->className(), "pomlastage.PomlaStage35");
    EXPECT_EQ(stage().scene, &s);
    EXPECT_EQ(stage().main, main.get());
    EXPECT_EQ(s.displayArea.left(), -120);
    EXPECT_EQ(s.displayArea.right(), 760);
    // The drop point as the stages take it: x less the stage's x, y plus the stage's y.
    s.pomlaStage->setX(-640);
    s.pomlaStage->setY(1);
    rt::Point p = s.pomlaStage->dropPointOnStage(100, 200);
    EXPECT_EQ(p.x, 740);
    EXPECT_EQ(p.y, 201);
}

TEST_F(GameSceneTest, EachStepRunsTheStageAndThenTheControlsWhoseHeldDirectionFollows) {
    useCtrls({GameScene::CTRL_ITEM, GameScene::CTRL_ACTION1});
    buildAndStart(0);
    ctrl(1)->holdLeft = true;
    callLog().clear();
    ticks(2);
    Lines one = {"stage loop", "ctrl0 loop", "ctrl1 loop", "stage ctrl_left"};
    Lines two = one;
    two.insert(two.end(), one.begin(), one.end());
    EXPECT_EQ(callLog(), two);
}

TEST_F(GameSceneTest, WhileAPopupIsActiveTheStageIsHeldAndItsPlayingClipsPaused) {
    usePopups({GameScene::POP_MENU});
    useCtrls({GameScene::CTRL_ITEM});
    GameScene& s = buildAndStart(0);
    TestStage& st = stage();
    rt::MovieClip* anim = st.clip("anim_mc");
    rt::MovieClip* still = st.clip("still_mc");
    auto* inner = st.clip("box_mc")->part<rt::MovieClip>("inner_mc");
    inner->stop();  // stopped by itself before the popup: stays stopped
    ticks(1);
    ASSERT_TRUE(anim->isPlaying());
    s.dispTapEffect(100, 100);
    double headerY = s.gameHeader->y();
    int loops = st.loops;

    s.openMenuPop();
    TestPop& menu = *pop(GameScene::POP_MENU);
    ticks(1);
    EXPECT_FALSE(anim->isPlaying());
    int frame = anim->currentFrame();
    still->play();  // started from a tap handler while paused: plays on
    callLog().clear();
    stepUntilOpened(menu);
    menu._close();
    for (player->tick(); menu.stat != PopUp::STAT_CLOSED; player->tick()) {
        // Also while the menu closes it counts as active.
        EXPECT_EQ(st.loops, loops);
        EXPECT_EQ(anim->currentFrame(), frame);
    }
    EXPECT_EQ(testbench::count("ctrl0 loop"), 1);
    EXPECT_TRUE(still->isPlaying());

    // The frame in which it finished closing steps the stage, the rings and the header again.
    EXPECT_EQ(st.loops, loops + 1);
    EXPECT_EQ(s.tapEffects[0]->cnt(), 1);
    EXPECT_NE(s.gameHeader->y(), headerY);
    ticks(1);
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_EQ(anim->currentFrame(), frame + 1);
    EXPECT_TRUE(still->isPlaying());
    EXPECT_FALSE(inner->isPlaying());
    EXPECT_TRUE(s.stageChildMCArray.empty());
}

// The scene pauses in its frame handler, before the scripts of the frames just entered: a
// clip that wrapped to a frame whose script stops it must not be played again on resume.
TEST_F(GameSceneTest, AClipThatStopsItselfInTheFrameOfThePauseStaysStopped) {
    usePopups({GameScene::POP_MENU});
    GameScene& s = buildAndStart(0);
    rt::MovieClip* anim = stage().clip("anim_mc");
    anim->addFrameScript(1, [anim] { anim->stop(); });
    while (anim->currentFrame() != anim->totalFrames()) ticks(1);
    ASSERT_TRUE(anim->isPlaying());
    s.openMenuPop();
    TestPop& menu = *pop(GameScene::POP_MENU);
    ticks(1);
    ASSERT_EQ(anim->currentFrame(), 1);
    stepUntilOpened(menu);
    menu._close();
    while (menu.stat != PopUp::STAT_CLOSED) player->tick();
    ticks(2);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->currentFrame(), 1);
}

TEST_F(GameSceneTest, TheWhiteFadeGivesTheStageExactlyOneFrameAtFullWhite) {
    GameScene& s = buildAndStart(0);
    ticks(1);
    std::vector<std::pair<int, int>> runs;  // (tick, fade frame) of each stage frame
    int tick = 0;
    stage().onLoop = [&] { runs.emplace_back(tick, s.whiteFade_mc->currentFrame()); };
    auto white = [&] { return s.whiteFade_mc->part<rt::DisplayObject>("white"); };

    s.startFade();
    EXPECT_TRUE(s.whiteFade_mc->visible());
    for (tick = 1; tick <= 56; ++tick) {
        player->tick();
        if (tick == 28) {
            EXPECT_DOUBLE_EQ(white()->alpha(), 1);
        }
    }
    EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{28, 30}, {56, 1}}));
    EXPECT_FALSE(s.whiteFade_mc->visible());
    EXPECT_FALSE(s.whiteFade_mc->isPlaying());

    // Started again while clearing: held again, and one frame at the next full white.
    runs.clear();
    s.startFade();
    for (tick = 1; tick <= 40; ++tick) player->tick();
    s.startFade();
    for (tick = 41; tick <= 96; ++tick) player->tick();
    EXPECT_EQ(runs, (std::vector<std::pair<int, int>>{{28, 30}, {68, 30}, {96, 1}}));
}

TEST_F(GameSceneTest, OpeningAndClosingFollowTheTableOrder) {
    usePopups({GameScene::POP_MENU, GameScene::POP_ITEMGET, GameScene::POP_HINT});
    GameScene& s = buildAndStart(0);
    TestPop& menu = *pop(GameScene::POP_MENU);
    TestPop& itemGet = *pop(GameScene::POP_ITEMGET);
    TestPop& hint = *pop(GameScene::POP_HINT);

    // The menu under an open item-get popup goes back at once and comes forward after it.
    s.openItemGetPop(1);
    stepUntilOpened(itemGet);
    callLog().clear();
    s.openMenuPop();
    EXPECT_EQ(callLog(), Lines{"MenuPop toHaimen"});
    EXPECT_TRUE(menu._isActive());
    itemGet._close();
    stepUntilClosed(itemGet);
    EXPECT_EQ(callLog(), (Lines{"MenuPop toHaimen", "MenuPop toSaizenmen"}));

    // The hint popup from the open menu: the menu goes back, and forward at the hint's close.
    stepUntilOpened(menu);
    callLog().clear();
    s.openHintPop();
    EXPECT_EQ(callLog(), Lines{"MenuPop toHaimen"});
    s.openHintPop();  // already active: reloaded only
    EXPECT_EQ(hint.reloads, 1);
    EXPECT_EQ(callLog(), Lines{"MenuPop toHaimen"});

    // Two earlier ones open: closing the front one brings only the nearer forward.
    s.openItemGetPop(2);
    EXPECT_EQ(callLog(), (Lines{"MenuPop toHaimen", "ItemGetPop toHaimen"}));
    EXPECT_EQ(itemGet.itemNo, 2);
    stepUntilOpened(hint);
    callLog().clear();
    s.closePopUp(&hint);
    stepUntilClosed(hint);
    EXPECT_EQ(callLog(), Lines{"ItemGetPop toSaizenmen"});

    // A popup closing under a later active one is sent back.
    callLog().clear();
    s.closePopUp(&menu);
    stepUntilClosed(menu);
    EXPECT_EQ(callLog(), Lines{"MenuPop toHaimen"});
    // Through an empty slot nothing happens.
    s.openClearPop(0);
    s.closePopUp(nullptr);
    s.call_popupClosed(nullptr);
}

TEST_F(GameSceneTest, TheIntroHoldsTheStageUntilItClosesAndStageStartFlgComes84FramesAfterItOpened) {
    usePopups({GameScene::POP_STAGETITLE, GameScene::POP_HOWTOPLAY});
    GameScene& s = buildAndStart(0);
    TestPop& intro = *pop(GameScene::POP_STAGETITLE);
    TestPop& tutorial = *pop(GameScene::POP_HOWTOPLAY);
    EXPECT_EQ(intro.stat, PopUp::STAT_OPENING);
    EXPECT_EQ(intro.stageNo, 0);
    EXPECT_EQ(callLog().back(), "stage _start");  // after the intro opened
    int started = ticksUntil([&] { return s.stageStartFlg(); });
    EXPECT_EQ(started, 84);
    // The stage ran through the intro's 12 closing steps with the flag still off; the header
    // began to slide in with them.
    EXPECT_EQ(stage().startFlgSeen, std::vector<bool>(12, false));
    EXPECT_NE(s.gameHeader->y(), s.headerStd2Y);
    // The tutorial, due, took its first step in the same frame (and holds the stage now).
    EXPECT_EQ(tutorial.stat, PopUp::STAT_OPENING);
    EXPECT_EQ(tutorial.fadeCnt, 1);
}

TEST_F(GameSceneTest, WithoutAnIntroTheStageStartsAsAfterTheIntroAndARetryNeedsNone) {
    usePopups({GameScene::POP_HOWTOPLAY});
    GameScene& s = buildAndStart(0);
    EXPECT_TRUE(s.stageStartFlg());
    EXPECT_EQ(pop(GameScene::POP_HOWTOPLAY)->stat, PopUp::STAT_OPENING);

    dropScene();
    usePopups({GameScene::POP_STAGETITLE, GameScene::POP_HOWTOPLAY});
    GameScene& again = buildAndStart(0, /*retry=*/true);
    EXPECT_TRUE(again.stageStartFlg());
    EXPECT_EQ(pop(GameScene::POP_STAGETITLE)->stat, PopUp::STAT_CLOSED);
    EXPECT_EQ(pop(GameScene::POP_HOWTOPLAY)->stat, PopUp::STAT_CLOSED);
    ticks(1);
    EXPECT_EQ(stage().startFlgSeen, std::vector<bool>{true});
    EXPECT_GT(again.gameHeader->y(), again.headerStd2Y);  // slides in from the first frame
}

TEST_F(GameSceneTest, OnlyTheFirstEndEventOfEachKindSavesClosesAndCounts) {
    useCtrls({GameScene::CTRL_ITEM});
    GameScene& s = buildAndStart(0);
    s.setItemCtrl();
    stm->saveCollection(2);  // collected in an earlier play
    for (int index : {0, 0, 2, 7, -1}) s.addStageCollectionNo(index);
    EXPECT_EQ(s.collectionGetNoVector, std::vector<int>{0});
    callLog().clear();

    stage().clear();
    EXPECT_TRUE(s.clearFlg);
    EXPECT_TRUE(stm->isStageClear(0));
    EXPECT_EQ(stm->stageClearNum(), 1);
    EXPECT_TRUE(stm->isCollectionRelesed(0));
    EXPECT_TRUE(s.closeHeaderFlg);
    EXPECT_EQ(callLog(), Lines{"ctrl0 _close"});
    ticks(3);
    s.addStageCollectionNo(1);  // listed, but the list was saved already
    stage().clear();
    EXPECT_EQ(s.clearDispCnt, 3);
    EXPECT_FALSE(stm->isCollectionRelesed(1));
    EXPECT_EQ(s.collectionGetNoVector, (std::vector<int>{0, 1}));

    // The other kind has a flag of its own.
    stage().gameover();
    ticks(2);
    stage().gameover();
    EXPECT_TRUE(s.gameoverFlg);
    EXPECT_EQ(s.gameoverDispCnt, 2);
    EXPECT_TRUE(stm->isCollectionRelesed(1));
    EXPECT_EQ(testbench::count("ctrl0 _close"), 2);
}

struct EndCase {
    const char* name;
    int popup;
    bool clear;
    bool menuMeanwhile;  // a menu opened during the count
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class GameSceneEndTest : public GameSceneTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(GameSceneEndTest, TheResultPopupOpens36SteppingFramesAfterTheEnd) {
    const EndCase& c = GetParam();
    usePopups({c.popup, GameScene::POP_MENU});
    GameScene& s = buildAndStart(0);
    TestStage& st = stage();
    st.onLoop = [&] {
        if (st.loops == 3) c.clear ? st.clear() : st.gameover();
    };
    ticks(3);  // the end came inside the third stage frame, which already counted
    TestPop& result = *pop(c.popup);
    TestPop& menu = *pop(GameScene::POP_MENU);
    int held = 0;
    bool menuOpened = false;
    int n = ticksUntil([&] {
        if (menu._isActive()) ++held;  // the frame just run was held
        if (c.menuMeanwhile && !menuOpened && st.loops == 20) {
            s.openMenuPop();
            menuOpened = true;
        }
        if (menu.stat == PopUp::STAT_OPENED) s.closePopUp(&menu);
        return result.stat != PopUp::STAT_CLOSED;
    });
    EXPECT_EQ(n, 36 + held);
    if (c.menuMeanwhile) {
        EXPECT_GT(held, 0);
    }
    EXPECT_FALSE(s.camera_btn->visible());
    if (c.clear) {
        EXPECT_EQ(result.stageNo, 0);
    }
    // Once: the count stands beyond its end.
    s.closePopUp(&result);
    ticks(40);
    EXPECT_EQ(result.stat, PopUp::STAT_CLOSED);
}

INSTANTIATE_TEST_SUITE_P(Ends, GameSceneEndTest,
                         ::testing::Values(EndCase{"clear", GameScene::POP_CLEAR, true, false},
                                           EndCase{"gameover", GameScene::POP_GAMEOVER, false, false},
                                           EndCase{"clearUnderMenu", GameScene::POP_CLEAR, true, true},
                                           EndCase{"gameoverUnderMenu", GameScene::POP_GAMEOVER, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct PageCase {
    int selectNo;
    int first, last;
    bool left, right;  // arrows at the start
};

class GameScenePageTest : public GameSceneTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P(GameScenePageTest, ThePageRangeAndTheArrowsComeFromTheDisplayArea) {
    const PageCase& c = GetParam();
    GameScene& s = buildAndStart(c.selectNo);
    EXPECT_EQ(s.STAGEMOVE_NO_MIN, c.first);
    EXPECT_EQ(s.STAGEMOVE_NO_MAX, c.last);
    EXPECT_EQ(s.stageMoveNo(), 0);
    EXPECT_EQ(s.left_btn->visible(), c.left);
    EXPECT_EQ(s.right_btn->visible(), c.right);
    ticks(1);
    EXPECT_EQ(s.pomlaStage->x(), 0);
}

INSTANTIATE_TEST_SUITE_P(DisplayAreas, GameScenePageTest,
                         ::testing::Values(PageCase{0, 0, 0, false, false},  // [-120, 760]
                                           PageCase{1, 0, 2, false, true},   // [-120, 2040]
                                           PageCase{2, -1, 0, true, false},  // [-760, 760]
                                           PageCase{3, 0, 1, false, true}));  // [-120, 1400]

TEST_F(GameSceneTest, PagesGlideToTheirPlacesAndTheArrowsFollow) {
    GameScene& s = buildAndStart(1);
    auto settle = [&] { return ticksUntil([&] { return !s.stageMoveFlg; }); };
    s.moveStage(1);
    EXPECT_FALSE(s.left_btn->visible());
    EXPECT_FALSE(s.right_btn->visible());
    player->tick();
    EXPECT_NEAR(s.pomlaStage->x(), -640.0 / 3, 1e-9);  // a third of the gap a frame
    settle();
    EXPECT_EQ(s.pomlaStage->x(), -640);
    EXPECT_TRUE(s.left_btn->visible());
    EXPECT_TRUE(s.right_btn->visible());
    tapAt(s.right_btn->x(), s.right_btn->y());
    settle();
    EXPECT_EQ(s.stageMoveNo(), 2);
    EXPECT_EQ(s.pomlaStage->x(), -1280);
    EXPECT_FALSE(s.right_btn->visible());

    // Locked: the arrows go and stay away, a stage's own move still glides.
    s.lockStageMove();
    tapAt(s.left_btn->x(), s.left_btn->y());
    EXPECT_EQ(s.stageMoveNo(), 2);
    s.moveStage(0);
    settle();
    ticks(2);
    EXPECT_EQ(s.pomlaStage->x(), 0);
    EXPECT_FALSE(s.right_btn->visible());
    s.unlockStageMove();
    EXPECT_TRUE(s.right_btn->visible());

    // The gap is truncated before it is tested: 5.9 px snaps, 6 px still glides.
    s.pomlaStage->setX(5.9);
    player->tick();
    EXPECT_EQ(s.pomlaStage->x(), 0);
    s.pomlaStage->setX(6);
    player->tick();
    EXPECT_EQ(s.pomlaStage->x(), 4);
}

TEST_F(GameSceneTest, FirstAndLastPagesKeepTheirMarginsAndAPageBeyondTheRangeWaitsForAnArrow) {
    GameScene& s = buildAndStart(2);  // pages -1 to 0
    tapAt(s.left_btn->x(), s.left_btn->y());
    ticksUntil([&] { return !s.stageMoveFlg; });
    EXPECT_EQ(s.stageMoveNo(), -1);
    EXPECT_EQ(s.pomlaStage->x(), 640);  // -(L + 120)
    EXPECT_FALSE(s.left_btn->visible());
    EXPECT_TRUE(s.right_btn->visible());
    dropScene();

    GameScene& t = buildAndStart(3);  // pages 0 to 1
    t.moveStage(2);
    ticksUntil([&] { return !t.stageMoveFlg; });
    EXPECT_EQ(t.stageMoveNo(), 2);
    EXPECT_EQ(t.pomlaStage->x(), -1280);
    t.moveStage(0);  // the page stands outside the range: ignored
    EXPECT_EQ(t.stageMoveNo(), 2);
    EXPECT_FALSE(t.right_btn->visible());
    tapAt(t.left_btn->x(), t.left_btn->y());
    ticksUntil([&] { return !t.stageMoveFlg; });
    EXPECT_EQ(t.stageMoveNo(), 1);
    EXPECT_EQ(t.pomlaStage->x(), -(1400 - 120 - 640));
}

TEST_F(GameSceneTest, ADropOffersTheItemAtThePointerRaisedBy75AndEndsTheDragEitherWay) {
    usePopups({GameScene::POP_MENU});
    useCtrls({GameScene::CTRL_ITEM});
    GameScene& s = buildAndStart(0);
    s.registGetItem(1, true);
    player->pointerDown(300, 500);
    s.drugItem(1);
    rt::Bitmap& icon = *s.itemSelectedBitmap;
    EXPECT_TRUE(icon.visible());
    EXPECT_EQ(icon.x(), 240);
    EXPECT_EQ(icon.y(), 365);
    EXPECT_DOUBLE_EQ(icon.width(), 120);
    EXPECT_DOUBLE_EQ(icon.height(), 120);
    player->pointerMove(310, 520);
    player->tick();
    EXPECT_EQ(icon.y(), 385);

    callLog().clear();
    player->pointerUp(310, 520);
    EXPECT_EQ(stage().drops, (std::vector<std::tuple<int, int, int>>{{1, 310, 445}}));
    EXPECT_EQ(callLog(), Lines{"ctrl0 _unlock"});  // refused: the item stays
    EXPECT_FALSE(icon.visible());
    EXPECT_EQ(icon.bitmapData(), nullptr);
    EXPECT_FALSE(s.itemSelectedFlg);

    // Used, also while a popup is open; the same icon is kept for the same item.
    auto picture = s.itemSelectedBitmapdata;
    s.openMenuPop();
    stage().acceptDrops = true;
    player->pointerDown(200, 700);
    s.drugItem(1);
    EXPECT_EQ(s.itemSelectedBitmapdata, picture);
    callLog().clear();
    player->pointerUp(200, 700);
    EXPECT_EQ(std::get<2>(stage().drops.back()), 625);
    EXPECT_EQ(callLog(), (Lines{"ctrl0 _del 1", "ctrl0 _unlock"}));
    EXPECT_TRUE(ctrl(0)->items.empty());
    // A release without a drag offers nothing.
    tapAt(200, 700);
    EXPECT_EQ(stage().drops.size(), 2u);
    // The pointer leaving the scene drops too.
    player->pointerMove(320, 800);
    s.drugItem(1);
    player->pointerLeave();
    EXPECT_EQ(stage().drops.size(), 3u);
    EXPECT_FALSE(s.itemSelectedFlg);
}

TEST_F(GameSceneTest, GivenItemsOpenTheItemGetPopupThenPlayTheSoundAndAFullPanelShowsTheNotice) {
    usePopups({GameScene::POP_ITEMGET});
    useCtrls({GameScene::CTRL_ITEM});
    GameScene& s = buildAndStart(0);
    testsupport::TraceCapture sounds("sound");
    EXPECT_TRUE(s.registGetItem(2, true));
    EXPECT_EQ(pop(GameScene::POP_ITEMGET)->stat, PopUp::STAT_CLOSED);
    EXPECT_TRUE(sounds.lines().empty());
    EXPECT_TRUE(s.registGetItem(1));
    EXPECT_EQ(pop(GameScene::POP_ITEMGET)->itemNo, 1);
    EXPECT_EQ(pop(GameScene::POP_ITEMGET)->stat, PopUp::STAT_OPENING);
    ASSERT_EQ(sounds.lines().size(), 1u);
    EXPECT_EQ(sounds.lines()[0]["asset"], "ItemSound");
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(s.registGetItem(0, true));
    EXPECT_FALSE(s.itemMax_mc->visible());

    EXPECT_FALSE(s.registGetItem(2));
    EXPECT_EQ(ctrl(0)->items.size(), 5u);
    EXPECT_EQ(s.itemMax_mc->currentFrame(), 2);
    EXPECT_TRUE(s.itemMax_mc->visible());
    EXPECT_TRUE(s.itemMax_mc->isPlaying());
    EXPECT_EQ(sounds.lines().size(), 1u);
}

TEST_F(GameSceneTest, PressesOnTheStageShowRingsFromAPoolOfTen) {
    GameScene& s = buildAndStart(0);
    ticks(20);  // the header has slid in
    player->pointerDown(320, 700);
    player->pointerUp(320, 700);
    EXPECT_TRUE(s.tapEffects[0]->_isActive());
    EXPECT_EQ(s.tapEffects[0]->x(), 320);
    EXPECT_EQ(s.tapEffects[0]->y(), 700);
    player->pointerDown(300, 50);  // on the header: no ring
    player->pointerUp(300, 50);
    EXPECT_FALSE(s.tapEffects[1]->_isActive());

    // Nine more in one frame fill the pool; an eleventh finds no ring.
    for (int i = 0; i < 10; ++i) s.dispTapEffect(10 * i, 10);
    int active = 0;
    for (auto& r : s.tapEffects) active += r->_isActive();
    EXPECT_EQ(active, 10);
    EXPECT_EQ(s.tapEffects[9]->x(), 80);  // the tenth call found nothing
    // After a step the oldest (highest count) is taken again, the first among equals.
    player->tick();
    s.dispTapEffect(555, 666);
    EXPECT_EQ(s.tapEffects[0]->x(), 555);
    EXPECT_EQ(s.tapEffects[0]->cnt(), 0);
    s.dispTapEffect(1, 2);
    EXPECT_EQ(s.tapEffects[1]->x(), 1);
}

TEST_F(GameSceneTest, TheRunScoreStoresEachNewBestAtOnceAndColoursTheBoard) {
    stm->hiscore(50);
    GameScene& s = buildAndStart(BONUS_SELECT_NO);
    auto* text = s.score_board->part<rt::TextField>("_text");
    std::uint32_t editorColour = text->textColor();
    s.addScore(10);
    EXPECT_TRUE(s.score_board->visible());
    EXPECT_EQ(text->text(), "10");
    EXPECT_FALSE(s.hiscoreFlg);
    EXPECT_EQ(text->textColor(), editorColour);
    s.addScore(45);
    EXPECT_EQ(stm->hiscore(), 55);
    EXPECT_TRUE(s.hiscoreFlg);
    EXPECT_EQ(text->textColor(), GameScene::HISCORE_TEXT_COLOR);
    s.addScore(5);
    EXPECT_EQ(stm->hiscore(), 60);
    EXPECT_EQ(s.preHiscore, 50);
    s.delScoreBoard();
    EXPECT_FALSE(s.score_board->visible());
}

TEST_F(GameSceneTest, TheBonusRunPlaysAt30AndEveryPopupOpeningSets24) {
    usePopups({GameScene::POP_MENU});
    GameScene& s = buildAndStart(BONUS_SELECT_NO);
    EXPECT_EQ(main->fps, 30);  // no intro: as after its close
    s.openMenuPop();
    EXPECT_EQ(main->fps, 24);
    EXPECT_EQ(frameRate(), 24);
    pop(GameScene::POP_MENU)->_close();
    ticksUntil([&] { return pop(GameScene::POP_MENU)->stat == PopUp::STAT_CLOSED; });
    EXPECT_EQ(main->fps, 30);
    EXPECT_EQ(frameRate(), 30);
}

TEST_F(GameSceneTest, TheCameraTakesTheStageAsSeenOnItsPageAndASecondShotFreesTheFirst) {
    usePopups({GameScene::POP_CAMERA});
    GameScene& s = buildAndStart(1);
    s.moveStage(1);
    ticksUntil([&] { return !s.stageMoveFlg; });
    testsupport::TraceCapture sounds("sound");
    tapAt(s.camera_btn->x(), s.camera_btn->y());
    ASSERT_EQ(sounds.lines().size(), 1u);
    EXPECT_EQ(sounds.lines()[0]["asset"], "CameraSound");
    TestPop& camera = *pop(GameScene::POP_CAMERA);
    auto first = camera.bitmapdata;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 640);
    EXPECT_EQ(first->height(), 1020);
    EXPECT_EQ(first->getPixel32(10, 1010), 0xFF00FF00u);  // the second page
    EXPECT_EQ(camera.stat, PopUp::STAT_OPENING);

    s._camera();
    EXPECT_TRUE(first->disposed());
    EXPECT_NE(camera.bitmapdata, first);
    EXPECT_FALSE(camera.bitmapdata->disposed());
}

TEST_F(GameSceneTest, WithNoVideoTheHintPopupClosesAndTheVideoFailedPopupOpens) {
    usePopups({GameScene::POP_HINT, GameScene::POP_ADMOVIEFAIL});
    GameScene& s = buildAndStart(0);
    s.openHintPop();
    bool rewarded = false;
    s.playVideoReward([&](bool) { rewarded = true; });
    EXPECT_EQ(pop(GameScene::POP_HINT)->stat, PopUp::STAT_CLOSING);
    EXPECT_EQ(pop(GameScene::POP_ADMOVIEFAIL)->stat, PopUp::STAT_OPENING);
    EXPECT_FALSE(rewarded);
    EXPECT_FALSE(s.showIntersitial([] {}));
}

TEST_F(GameSceneTest, RemovalStopsTheStageFirstAndThenNothingSteps) {
    usePopups({GameScene::POP_MENU});
    useCtrls({GameScene::CTRL_ITEM, GameScene::CTRL_ACTION1});
    GameScene& s = buildAndStart(0);
    auto& roots = rt::AutomationRoots::instance();
    EXPECT_EQ(roots.resolve("stage", ""), s.pomlaStage.get());
    EXPECT_EQ(roots.resolve("popup", "MenuPop"), s.popup(0));
    EXPECT_EQ(roots.resolve("popup", "ClearPop"), nullptr);
    ticks(1);
    callLog().clear();

    s._remove();
    EXPECT_EQ(callLog(), (Lines{"ctrl0 _remove", "ctrl1 _remove", "MenuPop _remove", "stage _remove"}));
    EXPECT_FALSE(stage().playingAtRemove);
    int loops = stage().loops;
    ticks(2);
    testsupport::TraceCapture sounds("sound");
    tapAt(s.camera_btn->x(), s.camera_btn->y());
    EXPECT_TRUE(sounds.lines().empty());
    stage().clear();
    EXPECT_EQ(stage().loops, loops);
    EXPECT_FALSE(s.clearFlg);
    EXPECT_TRUE(roots.has("stage"));
    s._delete();
    EXPECT_FALSE(roots.has("stage"));
    EXPECT_FALSE(roots.has("popup"));
}

TEST_F(GameSceneTest, SuspendAndTheSceneChangeStopEveryEffectButLeaveTheTune) {
    GameScene& s = buildAndStart(0);
    main->soundMaster->playBGM(SoundMaster::BGM_Main1);
    using Call = void (GameScene::*)();
    for (Call call : {Call(&GameScene::_chudan), Call(&GameScene::_delete)}) {
        main->soundMaster->playSE(SoundMaster::SELOOP_Rain);
        testsupport::TraceCapture sounds("sound");
        (s.*call)();
        ASSERT_EQ(sounds.lines().size(), 1u);
        EXPECT_EQ(sounds.lines()[0]["op"], "stop");
        EXPECT_EQ(sounds.lines()[0]["asset"], "RainSound");
    }
}

// ---- With the scene controller: retry and the way back.

class TitleStandIn : public rt::MovieClip, public IFScene {
public:
    void _start() override { ++starts; }
    void play_loop(rt::Event&) override {}
    void _remove() override {}
    void _delete() override {}
    void _taiki() override {}
    void _fukki() override {}
    void _chudan() override {}
    void _active() override {}
    static inline int starts = 0;
};

class SilentSide : public rt::ExtensionSide {
public:
    rt::Value call(const std::string&, const std::vector<rt::Value>&) override { return rt::Value(); }
};

class GameSceneFlowTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        rt::ExtensionRegistry::registerSide(UMeng::EXTENSION_ID, [](const std::string&) { return std::make_unique<SilentSide>(); });
        main->sceneController = std::make_shared<SceneController>(main.get(), nullptr);
        main->sceneController->firstLoadFlg = 1;  // the bench has loaded the game data itself
        main->sceneController->registScence<GameScene>();
        main->sceneController->registScence(GameScene::TITLE_SCENE_CLASS,
                                            [] { return std::make_shared<TitleStandIn>(); });
        TitleStandIn::starts = 0;
    }
    GameScene* current() { return dynamic_cast<GameScene*>(main->sceneController->getStartScene()); }
    GameScene* changeTo(const std::string& cls) {
        main->sceneController->toScene(cls);
        ticksUntil([&] { return main->sceneController->isStart(); }, 300);
        return current();
    }
};

TEST_F(GameSceneFlowTest, ARetryBuildsANewSceneWithoutTheIntroAndSendsTheRetryEvent) {
    usePopups({GameScene::POP_STAGETITLE});
    GameScene* first = changeTo(GameScene::CLASS_NAME);
    ASSERT_TRUE(first);
    auto keep = first->self();  // so that the new scene cannot take its address
    EXPECT_EQ(first->popup(GameScene::POP_STAGETITLE)->stat, PopUp::STAT_OPENING);
    EXPECT_FALSE(first->stageStartFlg());

    testsupport::TraceCapture native("native");
    first->_retry();
    EXPECT_TRUE(main->retryFlg);
    ASSERT_FALSE(native.lines().empty());
    EXPECT_EQ(native.lines().back()["fn"], "eventWithLabel");
    EXPECT_EQ(native.lines().back()["args"], rt::Json::parse(R"(["retry","0"])"));
    ticksUntil([&] { return main->sceneController->isStart(); }, 300);
    GameScene* second = current();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->stageStartFlg());
    EXPECT_EQ(second->popup(GameScene::POP_STAGETITLE)->stat, PopUp::STAT_CLOSED);
}

TEST_F(GameSceneFlowTest, AfterTheBonusRunsClearTheBackToTitleButtonLeadsOutAt24) {
    usePopups({GameScene::POP_CLEAR});
    stm->selectStageNo(BONUS_SELECT_NO);
    GameScene* s = changeTo(GameScene::CLASS_NAME);
    ASSERT_TRUE(s);
    EXPECT_EQ(main->fps, 30);
    auto& st = static_cast<TestStage&>(*s->pomlaStage);
    st.clear();
    st.clear();  // the bonus run may clear twice
    ticks(36);
    EXPECT_FALSE(s->title_btn->visible());
    ticks(1);
    EXPECT_TRUE(s->title_btn->visible());
    EXPECT_TRUE(stm->isStageClear(BONUS_SELECT_NO));
    ticks(40);
    EXPECT_EQ(s->popup(GameScene::POP_CLEAR)->stat, PopUp::STAT_CLOSED);

    main->soundMaster->playBGM(SoundMaster::BGM_Main1);
    testsupport::TraceCapture sounds("sound");
    tapAt(s->title_btn->x(), s->title_btn->y());
    EXPECT_EQ(main->fps, 24);
    EXPECT_EQ(frameRate(), 24);
    ASSERT_FALSE(sounds.lines().empty());
    EXPECT_EQ(sounds.lines()[0]["asset"], "SelectSound");
    ticksUntil([&] { return main->sceneController->isStart(); }, 300);
    // After the bonus run the tune fades out on the way.
    bool tuneFading = false;
    for (auto& l : sounds.lines()) tuneFading |= l["asset"] == "Main1Sound" && l["op"] == "volume";
    EXPECT_TRUE(tuneFading);
    EXPECT_EQ(main->sceneController->getStartClass(), GameScene::TITLE_SCENE_CLASS);
    EXPECT_EQ(TitleStandIn::starts, 1);
}

}  // namespace
