/*
 * Exercises clip timelines: frame stepping, frame scripts, gotos, labels, children bound to frame
 * spans, tweens and the skipping of still clips. A typical case loads a small JSON library,
 * creates a clip from it, puts it on the stage, drives it by ticks or gotos and then checks
 * frames, children or a log. Symbols must be loaded before a clip is created. A clip starts on
 * frame 1, so the first tick takes a playing clip to frame 2, while a goto from outside its
 * scripts takes effect without a tick.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "display/ClassRegistry.h"
#include "display/MovieClip.h"

#include <functional>

using namespace rt;

namespace {

class Timeline : public test::PlayerTest {
protected:
    std::shared_ptr<MovieClip> addClip(const std::string& symbol) {
        auto clip = std::dynamic_pointer_cast<MovieClip>(Library::instance().create(symbol));
        player->stage().addChild(clip);
        return clip;
    }
};

// A child without "frames" is there on all four frames, while "late" lives on 3 and 4 only. The
// tween has keys on 1 and 3, so frame 2 lies halfway and frame 4 holds the last key. List order
// fixes stacking: "always" 0, "late" 1, "mover" 2.
const char* kFourFrames = R"({ "symbols": {
  "Four": { "frames": 4, "labels": { "FRAME_A": 1, "FRAME_C": 3 },
    "children": [
      { "name": "always", "symbol": "Two" },
      { "name": "late", "symbol": "Two", "frames": [3, 4] },
      { "name": "mover", "symbol": "Dot", "tween": [ { "frame": 1, "x": 0, "alpha": 1 }, { "frame": 3, "x": 100, "alpha": 0 } ] } ] },
  "Two": { "frames": 2 },
  "Dot": { "art": [ { "shape": "rect", "x": 0, "y": 0, "w": 10, "h": 10 } ] } } })";

}  // namespace

TEST_F(Timeline, FrameOrderListenersBeforeScriptsAndWrapRunsFrameOne) {
    load(kFourFrames);
    auto clip = addClip("Four");
    std::vector<std::string> log;
    // The loop variable is captured by value because the scripts run after the loop; the log and
    // clip are captured by reference.
    for (int f = 1; f <= 4; ++f)
        clip->addFrameScript(f, [&, f] { log.push_back("script" + std::to_string(f) + "@" + std::to_string(clip->currentFrame())); });
    // Only the address is used, as the key that the listener is added and later removed under, so
    // the value is never set.
    int owner;
    clip->addEventListener(Event::ENTER_FRAME, &owner, [&](Event&) { log.push_back("enter@" + std::to_string(clip->currentFrame())); });
    ticks(4);
    // From frame 1, four ticks enter 2, 3, 4 and then 1 again. Script 1 shows up only at the wrap
    // because it was added after the clip had already entered frame 1.
    std::vector<std::string> want = {"enter@2", "script2@2", "enter@3", "script3@3", "enter@4", "script4@4", "enter@1", "script1@1"};
    EXPECT_EQ(log, want);
    // The clip stays on the stage until TearDown, so the listener, which refers to locals, is
    // taken off first.
    clip->removeEventListener(Event::ENTER_FRAME, &owner);
}

TEST_F(Timeline, ClipStoppedAndHiddenByItsOwnFrameOneScript) {
    load(R"({ "symbols": { "Fx": { "class": "test.Fx", "frames": 5 } } })");
    struct Fx : MovieClip {
        Fx() : MovieClip(std::string("test.Fx")) {
            addFrameScript(1, [this] { stop(); setVisible(false); });
        }
    };
    ClassRegistry::instance().add("test.Fx", [](const ClassRegistry::Args&) { return std::make_shared<Fx>(); });
    auto fx = std::dynamic_pointer_cast<MovieClip>(ClassRegistry::instance().create("test.Fx"));
    player->stage().addChild(fx);
    // No tick has happened yet, so the frame 1 script must have run by the time addChild returned.
    EXPECT_FALSE(fx->visible());
    EXPECT_FALSE(fx->isPlaying());
    fx->setVisible(true);
    fx->gotoAndPlay(2);
    ticks(3);  // 3, 4, 5
    EXPECT_EQ(fx->currentFrame(), 5);
    ticks(1);  // wraps to 1, whose script stops and hides it again
    EXPECT_EQ(fx->currentFrame(), 1);
    EXPECT_FALSE(fx->visible());
    EXPECT_FALSE(fx->isPlaying());
}

TEST_F(Timeline, GotoFromCodeRunsTheTargetScriptAtOnceButFromOwnScriptIsQueued) {
    load(kFourFrames);
    auto clip = addClip("Four");
    std::vector<std::string> log;
    clip->addFrameScript(3, [&] { log.push_back("script3"); });
    // The label stands for frame 3. Its script runs inside this call, hence "script3" before
    // "returned", and the children of that frame are in place on return.
    clip->gotoAndStop("FRAME_C");
    log.push_back("returned");
    EXPECT_EQ(log, (std::vector<std::string>{"script3", "returned"}));
    EXPECT_NE(clip->getChildByName("late"), nullptr);

    log.clear();
    clip->addFrameScript(1, [&] {
        // Inside the clip's own script a goto is only stored, so the current frame still reads 1
        // on the next line. The later goto to 2 replaces this one, and script 4 therefore never
        // runs.
        clip->gotoAndStop(4);
        log.push_back("after goto, frame " + std::to_string(clip->currentFrame()));
        clip->gotoAndStop(2);  // the last queued goto wins
    });
    clip->addFrameScript(2, [&] { log.push_back("script2"); });
    clip->addFrameScript(4, [&] { log.push_back("script4"); });
    // The clip stands on 3, so this really enters frame 1. The queued goto is carried out after
    // script 1 ends but before this call returns, which is why "script2" is already in the log.
    clip->gotoAndStop(1);
    EXPECT_EQ(log, (std::vector<std::string>{"after goto, frame 1", "script2"}));
    EXPECT_EQ(clip->currentFrame(), 2);
}

TEST_F(Timeline, GotoToTheCurrentFrameOnlySetsPlayState) {
    load(kFourFrames);
    auto clip = addClip("Four");
    int runs = 0;
    clip->addFrameScript(2, [&] { ++runs; });
    clip->gotoAndStop(2);
    clip->gotoAndPlay(2);
    // Only the first goto changed the frame. The second found the clip on 2 already, so it started
    // playback without running the script again.
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(clip->isPlaying());
    clip->gotoAndStop(2);
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(runs, 1);
}

TEST_F(Timeline, RangeChildrenAppearPersistAndAreRecreated) {
    load(kFourFrames);
    auto clip = addClip("Four");
    auto* always = clip->getChildByName("always");
    EXPECT_EQ(clip->getChildByName("late"), nullptr);
    clip->gotoAndStop(3);
    auto* late = clip->getChildByName("late");
    ASSERT_NE(late, nullptr);
    // Marks this instance: 42 must survive the step to frame 4, and an instance built anew must
    // show 0 instead.
    late->setX(42);
    clip->gotoAndStop(4);
    EXPECT_EQ(clip->getChildByName("late"), late);
    EXPECT_EQ(late->x(), 42);
    // A weak reference can tell that the child was really destroyed on leaving its span, not just
    // detached, without keeping it alive itself.
    std::weak_ptr<DisplayObject> weakLate = late->self();
    clip->gotoAndStop(1);
    EXPECT_EQ(clip->getChildByName("late"), nullptr);
    EXPECT_TRUE(weakLate.expired());
    clip->gotoAndStop(3);
    ASSERT_NE(clip->getChildByName("late"), nullptr);
    EXPECT_EQ(clip->getChildByName("late")->x(), 0);
    EXPECT_EQ(clip->getChildByName("always"), always);
    // Stacking follows the list order, whatever order they appeared in.
    EXPECT_EQ(clip->getChildIndex(clip->getChildByName("late")), 1);
}

TEST_F(Timeline, CodeAddedChildrenAreNeverRemovedAndStayOnTop) {
    load(kFourFrames);
    auto clip = addClip("Four");
    auto mine = std::make_shared<Sprite>();
    clip->addChild(mine);
    clip->gotoAndStop(3);
    clip->gotoAndStop(1);
    EXPECT_EQ(mine->parent(), clip.get());
    clip->gotoAndStop(3);
    // The new "late" is inserted below the child added by code, although it came later, so the
    // last index still belongs to that child.
    EXPECT_EQ(clip->getChildIndex(mine.get()), clip->numChildren() - 1);
}

TEST_F(Timeline, TweensInterpolateUntilCodeTakesOver) {
    load(kFourFrames);
    auto clip = addClip("Four");
    auto* mover = clip->getChildByName("mover");
    clip->gotoAndStop(2);
    // Frame 2 is halfway between the keys on 1 and 3: x is 0 + 100 * 1/2 = 50, and alpha falls
    // from 1 to 0.5.
    EXPECT_DOUBLE_EQ(mover->x(), 50);
    EXPECT_DOUBLE_EQ(mover->alpha(), 0.5);
    clip->gotoAndStop(4);
    EXPECT_DOUBLE_EQ(mover->x(), 100);
    // Once code sets x, the tween no longer writes it: going back to frame 2 would otherwise give
    // 50 again.
    mover->setX(7);
    clip->gotoAndStop(2);
    EXPECT_DOUBLE_EQ(mover->x(), 7);
}

TEST_F(Timeline, NewChildAdvancesFromTheTickAfterItsCreation) {
    load(kFourFrames);
    auto clip = addClip("Four");
    clip->gotoAndPlay(2);
    ticks(1);  // clip enters 3: "late" is created at its frame 1
    auto* late = dynamic_cast<MovieClip*>(clip->getChildByName("late"));
    ASSERT_NE(late, nullptr);
    // The tick that creates the child does not advance it as well; otherwise it would already be
    // on frame 2 here.
    EXPECT_EQ(late->currentFrame(), 1);
    ticks(1);
    EXPECT_EQ(late->currentFrame(), 2);
}

TEST_F(Timeline, HiddenClipsPlayAndOffTreeClipsDoNot) {
    load(kFourFrames);
    auto shown = addClip("Four");
    shown->setVisible(false);
    auto off = std::dynamic_pointer_cast<MovieClip>(Library::instance().create("Four"));
    ticks(2);
    // Two ticks take the clip from 1 to 3 though it is hidden. The other clip was never added to
    // the stage, so no tick reaches it.
    EXPECT_EQ(shown->currentFrame(), 3);
    EXPECT_EQ(off->currentFrame(), 1);
}

TEST_F(Timeline, OneFrameClipNeverPlaysAndUnknownLabelNamesClipAndLabel) {
    load(kFourFrames);
    auto one = addClip("Dot");
    EXPECT_FALSE(one->isPlaying());
    one->play();
    EXPECT_FALSE(one->isPlaying());
    auto clip = addClip("Four");
    clip->setName("hero_mc");
    try {
        clip->gotoAndStop("FRAME_NOPE");
        FAIL() << "no error";
    } catch (const TimelineError& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find("FRAME_NOPE"), std::string::npos);
        EXPECT_NE(msg.find("hero_mc"), std::string::npos);
    }
    // The failed goto left the clip on frame 1, whose label this is.
    EXPECT_EQ(clip->currentLabel(), "FRAME_A");
    clip->gotoAndStop(4);
    // The current label is the last one at or before the frame, so frame 4 reports the label of
    // frame 3. The frame label counts only a label on the frame itself, and 4 has none.
    EXPECT_EQ(clip->currentLabel(), "FRAME_C");
    EXPECT_EQ(clip->currentFrameLabel(), "");
}

TEST_F(Timeline, ClipRemovedByItsParentInsideItsOwnScriptSurvivesTheCall) {
    load(R"({ "symbols": {
      "Owner": { "frames": 2, "children": [ { "name": "_in", "symbol": "Inner", "frames": [1, 1] } ] },
      "Inner": { "frames": 3 } } })");
    auto owner = addClip("Owner");
    // With the owner stopped on frame 1, the tick advances only the inner clip, to 2, where its
    // script runs.
    owner->stop();
    auto* inner = dynamic_cast<MovieClip*>(owner->getChildByName("_in"));
    ASSERT_NE(inner, nullptr);
    bool after = false;
    inner->addFrameScript(2, [&] {
        // "_in" spans frame 1 alone, so this removes it while its own script is still on the call
        // stack. The next line reads the clip again, so it has to stay alive until the script
        // returns.
        owner->gotoAndStop(2);  // destroys the inner clip
        after = inner->currentFrame() == 2;
    });
    ticks(1);
    EXPECT_TRUE(after);
    EXPECT_EQ(owner->getChildByName("_in"), nullptr);
}

TEST_F(Timeline, AChildRemovedByCodeStaysAwayUntilItsSpanIsLeft) {
    load(kFourFrames);
    auto clip = addClip("Four");
    clip->gotoAndStop(3);
    clip->removeChild(clip->getChildByName("late"));  // nobody holds it: it is destroyed
    // Frames 3 and 4 are one span, so moving between them does not bring the child back; going to
    // 1 ends the span.
    clip->gotoAndStop(4);
    EXPECT_EQ(clip->getChildByName("late"), nullptr);
    clip->gotoAndStop(1);
    clip->gotoAndStop(3);  // a new span: a new instance
    EXPECT_NE(clip->getChildByName("late"), nullptr);
}

namespace {

// A still layer: five stopped clips, then a holder with the stopped target clip, then a second
// holder and a clip that stays playing. Once the walks have found them still, they pass over
// them; whatever starts them again must bring the walks back.
class StillClips : public Timeline {
protected:
    void SetUp() override {
        Timeline::SetUp();
        load(kFourFrames);
        layer = std::make_shared<Sprite>();
        player->stage().addChild(layer);
        for (int i = 0; i < 5; ++i) stillClip(*layer);
        holder = std::make_shared<Sprite>();
        layer->addChild(holder);
        target = stillClip(*holder);
        other = std::make_shared<Sprite>();
        layer->addChild(other);
        runner = stillClip(*layer);
        runner->play();
        // Gives the walks time to visit the stopped branches and mark them as having no work. The
        // runner moves on to frame 3 meanwhile.
        ticks(2);
    }
    std::shared_ptr<MovieClip> stillClip(Sprite& parent) {
        auto clip = std::dynamic_pointer_cast<MovieClip>(Library::instance().create("Four"));
        clip->stop();
        // The nested two-frame clip would play on its own and keep the whole branch awake, so the
        // direct children are stopped too.
        for (auto& c : clip->children())
            if (auto* mc = c->asMovieClip()) mc->stop();
        parent.addChild(clip);
        return clip;
    }

public:  // the cases below reach them through the fixture
    std::shared_ptr<Sprite> layer, holder, other;
    std::shared_ptr<MovieClip> target, runner;
};

}  // namespace

TEST_F(StillClips, AreLeftOutOfTheWalksUntilSomethingStartsThem) {
    EXPECT_FALSE(holder->mayHaveFrameWork());
    EXPECT_TRUE(layer->mayHaveFrameWork());  // the runner plays
    // Going to frame 1 also drops the runner's "late" child, which plays by itself. A tick must
    // follow, since it is the walk that finds the layer still.
    runner->gotoAndStop(1);
    ticks(1);
    EXPECT_FALSE(layer->mayHaveFrameWork());

    struct Case {
        const char* what;
        std::function<void(StillClips&)> start;
        // Target starts each case on frame 1. Played before the ticks, it reaches 3, or 4 after a
        // goto to 2. Started during the first tick, it advances only in the second and reaches 2.
        int frameAfterTwoTicks;
    };
    int owner = 0;
    const Case cases[] = {
        {"play from code", [](StillClips& t) { t.target->play(); }, 3},
        {"goto and play from code", [](StillClips& t) { t.target->gotoAndPlay(2); }, 4},
        {"play from a listener during the tick",
         [&owner](StillClips& t) {
             t.layer->addEventListener(Event::ENTER_FRAME, &owner, [&t, &owner](Event&) {
                 t.target->play();
                 t.layer->removeEventListener(Event::ENTER_FRAME, &owner);
             });
         },
         2},
        {"play from the frame script of a clip after it",
         [](StillClips& t) {
             t.runner->addFrameScript(2, [&t] { t.target->play(); });
             t.runner->gotoAndPlay(1);
         },
         2},
        {"played, then its holder moved into a new container",
         [](StillClips& t) {
             t.target->play();
             auto box = std::make_shared<Sprite>();
             box->addChild(t.holder);
             t.layer->addChildAt(box, 0);
         },
         3},
        {"moved into another still holder, then played",
         [](StillClips& t) {
             t.other->addChild(t.target);
             t.target->play();
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Puts both clips back to frame 1 and lets one tick settle them, so each case starts from
        // a still layer. Moves from earlier cases remain: the holder stays in its box.
        target->gotoAndStop(1);
        runner->gotoAndStop(1);
        ticks(1);
        c.start(*this);
        ticks(2);
        EXPECT_EQ(target->currentFrame(), c.frameAfterTwoTicks);
        target->stop();
    }
}

TEST_F(StillClips, ANewClipInAStillHolderRunsItsFirstScriptInTheNextTick) {
    int ran = 0;
    auto dot = std::make_shared<MovieClip>(&Library::instance().get("Dot"));  // no script run yet
    dot->addFrameScript(1, [&ran] { ++ran; });
    holder->addChild(dot);
    EXPECT_EQ(ran, 0);
    // Adding the clip ran nothing, so this tick must reach into a holder the walks were passing
    // over. The clip has a single frame, so the following tick does not run the script again.
    ticks(1);
    EXPECT_EQ(ran, 1);
    ticks(1);
    EXPECT_EQ(ran, 1);
}
