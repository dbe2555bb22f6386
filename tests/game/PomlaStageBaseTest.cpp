// The rules every comic stage shares: one decision, one end event, the drop and tap
// prologues, the start step, tagged groups, markers, pick-ups and staging counters, on a
// small stage in the play scene's bench.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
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

// The smallest concrete stage the tests need: its overrides only count or record what the base
// lets through, so an expectation on a counter is really an expectation on the base's guards. The
// using lines lift protected helpers to public so that the test bodies can call them directly.
class SkeletonStage : public PomlaStageBase {
public:
    // The counts 2 and 1 give two game-over decisions and one clear decision. The card lists
    // follow the same order: game-over 0 brings card 0, game-over 1 brings card 1 and clear 0
    // brings card 2.
    SkeletonStage(Main* main, GameScene* scene) : PomlaStageBase("pomlastage.SkeletonStage", main, scene, 2, 1) {
        setDecisionCards({{0}, {1}}, {{2}});
        // Looks up group_mc1 and group_mc2 while the stage is being built, so the symbol must
        // already be loaded; a missing member throws out of the constructor.
        group = needGroup(*this, "group_mc", 1, 2);
        // Taking the marker removes it from the display and leaves only its point, so a later
        // lookup by name finds nothing.
        markerAt = takeMarker("marker_mc");
    }
    // Nothing reacts to a press until this has run. The three registrations differ on purpose: a
    // plain tap, a button that darkens, and one handler shared by the group, whose keys count up
    // from 1.
    void _start() override {
        addTap(*getChildByName("target_mc"), [this](rt::MouseEvent&) { ++taps; });
        addButton(*getChildByName("button_mc"), [this](rt::MouseEvent&) { ++buttonTaps; });
        addGroupTap(group, 1, [this](int key, rt::MouseEvent&) { groupKeys.push_back(key); });
    }
    // The ended check comes before both counters, so frames holds just the frames before the end
    // event, and startSteps shows how often the base announced the start.
    void play_loop(rt::Event&) override {
        if (isEnded()) return;
        if (stageStartStep()) ++startSteps;
        ++frames;
    }
    // The point is stored after the prologue but before the hit test. A drop that misses therefore
    // still adds an entry, while one refused by the prologue adds none, which lets a test tell the
    // two kinds of false apart.
    bool useItem(int, int x, int y) override {
        auto p = dropPrologue(x, y);
        if (!p) return false;
        dropPoints.push_back(*p);
        return hits(*getChildByName("target_mc"), *p);
    }
    using PomlaStageBase::hits;
    using PomlaStageBase::hitsBox;
    using PomlaStageBase::laterDecisionsAllowed;
    using PomlaStageBase::needGroup;
    using PomlaStageBase::needItem;
    using PomlaStageBase::pickUp;
    using PomlaStageBase::removeTap;
    using PomlaStageBase::showHoldPlayIn;
    using PomlaStageBase::stagingStep;
    using PomlaStageBase::startStaging;
    int taps = 0;
    int buttonTaps = 0;
    int frames = 0;
    int startSteps = 0;
    std::vector<rt::Point> dropPoints;
    std::vector<rt::MovieClip*> group;
    std::vector<int> groupKeys;
    rt::Point markerAt;
};

class PomlaStageBaseTest : public testbench::GameSceneBench {
protected:
    // The order matters: the symbols are loaded first, then the scene is built with its item
    // panel, and only then the stage, whose constructor searches for its clips and takes pointers
    // to the main object and the scene.
    void SetUp() override {
        GameSceneBench::SetUp();
        // Group member 2 holds a tappable child in its top half.
        load(R"({ "symbols": { "SkeletonStage": { "class": "pomlastage.SkeletonStage", "frames": 3, "children": [
               { "name": "target_mc", "symbol": "SkeletonTarget", "x": 700, "y": 100 },
               { "name": "button_mc", "symbol": "SkeletonTarget", "x": 100, "y": 100 },
               { "name": "group_mc1", "symbol": "SkeletonTarget", "x": 100, "y": 300 },
               { "name": "group_mc2", "symbol": "SkeletonMember", "x": 200, "y": 300 },
               { "name": "marker_mc", "symbol": "SkeletonTarget", "x": 320, "y": 640 },
               { "name": "box_mc", "symbol": "SkeletonTarget", "x": 100, "y": 500, "scaleX": 2 },
               { "name": "holder_mc", "symbol": "SkeletonHolder", "x": 400, "y": 800 },
               { "name": "source_mc", "symbol": "SkeletonTarget", "x": 500, "y": 800 } ] },
             "SkeletonTarget": { "frames": 1, "art": [ { "shape": "rect", "x": 0, "y": 0, "w": 40, "h": 40, "fill": "#336699" } ] },
             "SkeletonMember": { "frames": 1, "art": [ { "shape": "rect", "x": 0, "y": 0, "w": 40, "h": 40, "fill": "#336699" } ],
               "children": [ { "name": "child_mc", "symbol": "SkeletonPart" } ] },
             "SkeletonPart": { "frames": 1, "art": [ { "shape": "rect", "x": 0, "y": 0, "w": 40, "h": 20, "fill": "#993366" } ] },
             "SkeletonHolder": { "frames": 3, "labels": { "FRAME_REST": 1, "FRAME_MOVE": 3 },
               "art": [ { "shape": "rect", "x": 0, "y": 0, "w": 40, "h": 40, "fill": "#336699" } ],
               "children": [ { "name": "_in", "symbol": "SkeletonAnim", "frames": [3, 3] } ] },
             "SkeletonAnim": { "frames": 6, "art": [ { "shape": "rect", "x": 0, "y": 0, "w": 10, "h": 10, "fill": "#993366" } ] } } })");
        useCtrls({GameScene::CTRL_ITEM});
        build(0);
        stage = std::make_shared<SkeletonStage>(main.get(), scene.get());
        // Both end events go into one list, so a test sees their number and their order together.
        stage->addEventListener(GameScene::EVENT_CLEAR, this, [this](rt::Event& e) { events.push_back(e.type()); });
        stage->addEventListener(GameScene::EVENT_GAMEOVER, this, [this](rt::Event& e) { events.push_back(e.type()); });
        player->stage().addChild(stage);
        // The value has to change the colour for the press tests to mean anything: a pressed
        // button must leave the identity transform, while a plain tap target keeps it under the
        // same setting.
        main->myClickManager->commonDownMeido = -0.3;  // the game's own press lightness
        stage->_start();
    }
    // Undoes SetUp in reverse. The stage was given raw pointers to the main object and the scene,
    // so it is released before the base fixture takes those down.
    void TearDown() override {
        stage->_remove();
        player->stage().removeChild(stage.get());
        stage.reset();
        GameSceneBench::TearDown();
    }
    // A tick follows both the press and the release, so each is handled before the next step.
    // Handlers fire on the press itself, as the tests that look between the two calls show.
    void pressAt(double x, double y) {
        player->pointerDown(x, y);
        ticks(1);
        player->pointerUp(x, y);
        ticks(1);
    }
    // target_mc is 40 px square at (700, 100), so this point lies 10 px inside it while the stage
    // is not scrolled.
    void pressTarget() { pressAt(710, 110); }
    // Calls the frame handler directly instead of ticking the player, so the number of stage
    // frames is exactly n.
    void loop(int n = 1) {
        rt::Event frame(rt::Event::ENTER_FRAME);
        for (int i = 0; i < n; ++i) stage->play_loop(frame);
    }

    std::shared_ptr<SkeletonStage> stage;
    std::vector<std::string> events;
};

TEST_F(PomlaStageBaseTest, TheFirstDecisionStandsWithItsCardsAndOutOfRangeOnesChangeNothing) {
    // Game-over numbers run 0 to 1 and the only clear number is 0, so these three calls all miss.
    // They must not use up the single decision either: the toClear(0) below still has to count.
    stage->toGameOver(-1);
    stage->toGameOver(stage->GAMEOVER_NUM);
    stage->toClear(1);
    EXPECT_EQ(stage->toGameOverFlg, (std::vector<bool>{false, false}));
    EXPECT_TRUE(scene->collectionGetNoVector.empty());

    stage->toClear(0);
    // Valid in range but second, so it sets no flag and card 1 is not added to card 2.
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
    // The cards stand in the order of the decisions: 0 and 1 from the game-overs, then 2 from the
    // clear.
    EXPECT_EQ(scene->collectionGetNoVector, (std::vector<int>{0, 1, 2}));
}

TEST_F(PomlaStageBaseTest, OneEndEventAndNoFramesAfterIt) {
    rt::Event frame(rt::Event::ENTER_FRAME);
    stage->play_loop(frame);
    stage->gameover();
    stage->clear();
    stage->gameover();
    stage->play_loop(frame);
    // Three end calls give one event, and the first call decides its kind. The second play_loop
    // finds the stage ended and returns before counting, hence one frame.
    EXPECT_EQ(events, std::vector<std::string>{GameScene::EVENT_GAMEOVER});
    EXPECT_TRUE(stage->gameoverFlg);
    EXPECT_FALSE(stage->clearFlg);
    EXPECT_EQ(stage->frames, 1);
}

TEST_F(PomlaStageBaseTest, DropsUseTheScrolledStagePointHitHiddenTargetsAndAreRefusedOnceDecided) {
    // With the stage scrolled 640 px left, a drop at screen x 100 becomes stage x 740. That is the
    // target's right edge, 700 + 40, and it counts as a hit; a drop at 300 becomes 940 and misses.
    stage->setX(-640);
    stage->getChildByName("target_mc")->setVisible(false);
    EXPECT_TRUE(stage->useItem(0, 100, 110));
    EXPECT_EQ(stage->dropPoints.back().x, 740);
    EXPECT_EQ(stage->dropPoints.back().y, 110);
    EXPECT_FALSE(stage->useItem(0, 300, 110));

    stage->toGameOver(0);
    EXPECT_FALSE(stage->useItem(0, 100, 110));
    // The hit and the miss were both recorded; the drop after the decision was turned away before
    // its point was stored.
    EXPECT_EQ(stage->dropPoints.size(), 2u);
}

TEST_F(PomlaStageBaseTest, APressFiresOnceWithoutDarkeningAndNotAfterADecision) {
    stage->setX(0);
    player->pointerDown(710, 110);
    ticks(1);
    // Checked before the release: the tap counts on the press, and the later pointerUp must not
    // add a second one.
    EXPECT_EQ(stage->taps, 1);
    EXPECT_TRUE(stage->getChildByName("target_mc")->colorTransform().isIdentity());
    player->pointerUp(710, 110);
    ticks(1);
    stage->toClear(0);
    pressTarget();
    EXPECT_EQ(stage->taps, 1);
}

TEST_F(PomlaStageBaseTest, TheStartStepComesOnceOnTheFirstFrameThatSeesTheIntroGone) {
    // These two frames run before the scene has started, so they count as frames but give no start
    // step. The third of the five frames is the one that gives it.
    loop(2);
    EXPECT_FALSE(stage->startFlg);
    scene->_start();  // no intro here: the scene starts as it does once the intro has closed
    ASSERT_TRUE(scene->stageStartFlg());
    loop(3);
    EXPECT_TRUE(stage->startFlg);
    EXPECT_EQ(stage->startSteps, 1);
    EXPECT_EQ(stage->frames, 5);
}

TEST_F(PomlaStageBaseTest, AGroupSharesOneHandlerByTagAndAPressOnAMembersOwnChildGivesNothing) {
    pressAt(110, 310);  // member 1
    pressAt(210, 330);  // member 2, below its child
    pressAt(210, 305);  // member 2's child: no tag of its own, 0 lies outside the group
    EXPECT_EQ(stage->groupKeys, (std::vector<int>{1, 2}));
    stage->toClear(0);
    pressAt(110, 310);
    // The decision silences the group as well: member 1 is pressed again and the count stays at 2.
    EXPECT_EQ(stage->groupKeys.size(), 2u);
}

TEST_F(PomlaStageBaseTest, AButtonDarkensWhilePressedAndARemovedTapNoLongerFires) {
    player->pointerDown(110, 110);
    ticks(1);
    EXPECT_EQ(stage->buttonTaps, 1);
    EXPECT_FALSE(stage->getChildByName("button_mc")->colorTransform().isIdentity());
    player->pointerUp(110, 110);
    ticks(1);

    // The handler was registered in _start, so a count of 0 after the press shows that the removal
    // took effect.
    stage->removeTap(*stage->getChildByName("target_mc"));
    pressTarget();
    EXPECT_EQ(stage->taps, 0);
}

TEST_F(PomlaStageBaseTest, MarkersLeaveTheDisplayWithTheirPositionAndAMissingGroupMemberIsNamed) {
    EXPECT_EQ(stage->markerAt.x, 320);
    EXPECT_EQ(stage->markerAt.y, 640);
    EXPECT_EQ(stage->getChildByName("marker_mc"), nullptr);
    try {
        // Members 1 and 2 exist, so the lookup gets as far as 3 before it throws. FAIL returns
        // from the test, so it never reaches the catch block.
        stage->needGroup(*stage, "group_mc", 1, 3);
        FAIL() << "group_mc3 does not exist";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("group_mc3"), std::string::npos) << e.what();
        // In the library loader's form: the file and the symbol, then the stage and what it misses.
        EXPECT_EQ(std::string(e.what()),
                  "test.json: symbol SkeletonStage: pomlastage.SkeletonStage needs a clip \"group_mc3\" on the stage");
    }
}

TEST_F(PomlaStageBaseTest, AnItemMissingFromTheTableIsNamed) {
    EXPECT_NO_THROW(stage->needItem("A"));
    try {
        stage->needItem("NOSUCH");
        FAIL() << "NOSUCH is no item";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("NOSUCH"), std::string::npos) << e.what();
        for (const char* part : {"ItemTable.txt: the table has no item \"NOSUCH\"", "pomlastage.SkeletonStage",
                                 "(test.json: symbol SkeletonStage)"})
            EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << part << " in: " << e.what();
    }
}

TEST_F(PomlaStageBaseTest, TheOnScreenBoxCountsTheScaleThatTheOwnBoundsLeaveOut) {
    // box_mc starts at x 100 with scaleX 2. Its own bounds end at 140 and its on-screen box at
    // 180, so 120 lies in both, 170 only in the on-screen box and 190 in neither.
    const auto& box = *stage->getChildByName("box_mc");  // 40 px wide, shown 80 px wide
    struct Case { double x; bool own, onScreen; };
    for (Case c : {Case{120, true, true}, Case{170, false, true}, Case{190, false, false}}) {
        EXPECT_EQ(stage->hits(box, {c.x, 520}), c.own) << c.x;
        EXPECT_EQ(stage->hitsBox(box, {c.x, 520}), c.onScreen) << c.x;
    }
}

TEST_F(PomlaStageBaseTest, HoldingAtAnAnimatedLabelPlaysThatFramesInnerClipAtOnce) {
    auto* holder = stage->part<rt::MovieClip>("holder_mc");
    // Hidden beforehand so that the test also proves the call shows the clip.
    holder->setVisible(false);
    stage->showHoldPlayIn(holder, "FRAME_MOVE");
    EXPECT_TRUE(holder->visible());
    EXPECT_EQ(holder->currentFrame(), 3);
    EXPECT_FALSE(holder->isPlaying());
    auto* in = holder->part<rt::MovieClip>("_in");
    ASSERT_NE(in, nullptr);
    // The inner clip exists only on the holder's frame 3. No tick has run since the call, so
    // standing on frame 2 means the call itself started the clip and moved it on one frame.
    EXPECT_EQ(in->currentFrame(), 2);
    EXPECT_TRUE(in->isPlaying());
}

TEST_F(PomlaStageBaseTest, APickUpTakesItsItemOnceAndAFullPanelLeavesTheSourceToTapAgain) {
    auto* source = stage->part<rt::MovieClip>("source_mc");
    bool aGetFlg = false;
    EXPECT_TRUE(stage->pickUp("A", aGetFlg, source));
    // The flag set by the first call blocks the second, so the panel still holds one item.
    EXPECT_FALSE(stage->pickUp("A", aGetFlg, source));
    EXPECT_TRUE(aGetFlg);
    EXPECT_FALSE(source->visible());
    EXPECT_EQ(ctrl(GameScene::CTRL_ITEM)->items.size(), 1u);

    // Five entries fill the panel. The refused pick-up must leave both the flag and the source as
    // they were, or the item could never be taken later; the source is shown again first because
    // the earlier pick-up hid it.
    ctrl(GameScene::CTRL_ITEM)->items.assign(5, 1);
    source->setVisible(true);
    bool bGetFlg = false;
    EXPECT_FALSE(stage->pickUp("B", bGetFlg, source));
    EXPECT_FALSE(bGetFlg);
    EXPECT_TRUE(source->visible());
}

TEST_F(PomlaStageBaseTest, AStagingFinishesOnTheStepThatFindsItsCounterAtTheLimit) {
    for (int max : {0, 1, 48}) {
        bool flg = false;
        int cnt = 0;
        EXPECT_FALSE(stage->stagingStep(flg, cnt, max));  // not started
        stage->startStaging(flg, cnt);
        // Starts at 1 because the call that returns true is a step too. With max 1, the first step
        // finds 0 and counts to 1, and the second finds 1 and finishes: max + 1 steps. A staging
        // that never finished would leave the loop at max + 2 and fail the check.
        int steps = 1;
        while (!stage->stagingStep(flg, cnt, max) && steps <= max + 1) ++steps;
        EXPECT_EQ(steps, max + 1) << max;
        EXPECT_FALSE(flg);
        EXPECT_EQ(cnt, 0);
        // Finishing clears the flag and the counter, so a further step is idle again and does not
        // report a second end.
        EXPECT_FALSE(stage->stagingStep(flg, cnt, max));
    }
}

}  // namespace
