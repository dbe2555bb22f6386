// The rules every comic stage shares: one decision, one end event, the drop and tap
// prologues, on a small stage in the play scene's bench.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "play/GameScene.h"
#include "app/Main.h"
#include "TestStage.h"
#include "display/Library.h"
#include "events/MouseEvent.h"
#include "pomlastage/PomlaStageBase.h"
#include "system/MyClickManager.h"

namespace {

class SkeletonStage : public PomlaStageBase {
public:
    SkeletonStage(Main* main, GameScene* scene) : PomlaStageBase("pomlastage.SkeletonStage", main, scene, 2, 1) {
        setDecisionCards({{0}, {1}}, {{2}});
    }
    void _start() override {
        addTap(*getChildByName("target_mc"), [this](rt::MouseEvent&) { ++taps; });
    }
    void play_loop(rt::Event&) override {
        if (isEnded()) return;
        ++frames;
    }
    bool useItem(int, int x, int y) override {
        auto p = dropPrologue(x, y);
        if (!p) return false;
        dropPoints.push_back(*p);
        return hits(*getChildByName("target_mc"), *p);
    }
    using PomlaStageBase::laterDecisionsAllowed;
    int taps = 0;
    int frames = 0;
    std::vector<rt::Point> dropPoints;
};

class PomlaStageBaseTest : public testbench::GameSceneBench {
protected:
    void SetUp() override {
        GameSceneBench::SetUp();
        load(R"({ "symbols": { "SkeletonStage": { "class": "pomlastage.SkeletonStage", "frames": 3, "children": [
               { "name": "target_mc", "symbol": "SkeletonTarget", "x": 700, "y": 100 } ] },
             "SkeletonTarget": { "frames": 1, "art": [ { "shape": "rect", "x": 0, "y": 0, "w": 40, "h": 40, "fill": "#336699" } ] } } })");
        build(0);
        stage = std::make_shared<SkeletonStage>(main.get(), scene.get());
        stage->addEventListener(GameScene::EVENT_CLEAR, this, [this](rt::Event& e) { events.push_back(e.type()); });
        stage->addEventListener(GameScene::EVENT_GAMEOVER, this, [this](rt::Event& e) { events.push_back(e.type()); });
        player->stage().addChild(stage);
        main->myClickManager->commonDownMeido = -0.3;  // the game's own press lightness
        stage->_start();
    }
    void TearDown() override {
        stage->_remove();
        player->stage().removeChild(stage.get());
        stage.reset();
        GameSceneBench::TearDown();
    }
    void pressTarget() {
        player->pointerDown(710, 110);
        ticks(1);
        player->pointerUp(710, 110);
        ticks(1);
    }

    std::shared_ptr<SkeletonStage> stage;
    std::vector<std::string> events;
};

TEST_F(PomlaStageBaseTest, TheFirstDecisionStandsWithItsCardsAndOutOfRangeOnesChangeNothing) {
    stage->toGameOver(-1);
    stage->toGameOver(stage->GAMEOVER_NUM);
    stage->toClear(1);
    EXPECT_EQ(stage->toGameOverFlg, (std::vector<bool>{false, false}));
    EXPECT_TRUE(scene->collectionGetNoVector.empty());

    stage->toClear(0);
    stage->toGameOver(1);
    EXPECT_EQ(stage->toClearFlg, std::vector<bool>{true});
    EXPECT_EQ(stage->toGameOverFlg, (std::vector<bool>{false, false}));
    EXPECT_EQ(scene->collectionGetNoVector, std::vector<int>{2});
}

TEST_F(PomlaStageBaseTest, LaterDecisionsCanBeAllowedAndEachReportsItsCards) {
    stage->laterDecisionsAllowed = true;
    stage->toGameOver(0);
    stage->toGameOver(1);
    stage->toClear(0);
    EXPECT_EQ(stage->toGameOverFlg, (std::vector<bool>{true, true}));
    EXPECT_EQ(stage->toClearFlg, std::vector<bool>{true});
    EXPECT_EQ(scene->collectionGetNoVector, (std::vector<int>{0, 1, 2}));
}

TEST_F(PomlaStageBaseTest, OneEndEventAndNoFramesAfterIt) {
    rt::Event frame(rt::Event::ENTER_FRAME);
    stage->play_loop(frame);
    stage->gameover();
    stage->clear();
    stage->gameover();
    stage->play_loop(frame);
    EXPECT_EQ(events, std::vector<std::string>{GameScene::EVENT_GAMEOVER});
    EXPECT_TRUE(stage->gameoverFlg);
    EXPECT_FALSE(stage->clearFlg);
    EXPECT_EQ(stage->frames, 1);
}

TEST_F(PomlaStageBaseTest, DropsUseTheScrolledStagePointHitHiddenTargetsAndAreRefusedOnceDecided) {
    stage->setX(-640);
    stage->getChildByName("target_mc")->setVisible(false);
    EXPECT_TRUE(stage->useItem(0, 100, 110));
    EXPECT_EQ(stage->dropPoints.back().x, 740);
    EXPECT_EQ(stage->dropPoints.back().y, 110);
    EXPECT_FALSE(stage->useItem(0, 300, 110));

    stage->toGameOver(0);
    EXPECT_FALSE(stage->useItem(0, 100, 110));
    EXPECT_EQ(stage->dropPoints.size(), 2u);
}

TEST_F(PomlaStageBaseTest, APressFiresOnceWithoutDarkeningAndNotAfterADecision) {
    stage->setX(0);
    player->pointerDown(710, 110);
    ticks(1);
    EXPECT_EQ(stage->taps, 1);
    EXPECT_TRUE(stage->getChildByName("target_mc")->colorTransform().isIdentity());
    player->pointerUp(710, 110);
    ticks(1);
    stage->toClear(0);
    pressTarget();
    EXPECT_EQ(stage->taps, 1);
}

}  // namespace
