// Frame scripts held as data in a symbol's "scripts": what each op does when its frame is
// entered, how calls find their host, and the load errors of ops that could not run.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "display/ClassRegistry.h"
#include "display/MovieClip.h"
#include "display/ScriptHost.h"
#include "display/ScriptSound.h"

using namespace rt;

namespace {

// A clip that hosts the calls "log" (any arguments) and "hold" (a check answering `holds`).
class Host : public MovieClip, public ScriptHost {
public:
    // Built directly from a symbol instead of through the library, so the clip on the stage is one
    // that also answers as a ScriptHost.
    explicit Host(const Symbol* s) : MovieClip(s) {}
    std::vector<std::string> log;
    // The answer the next check gets. A test sets it after build and before the frame is entered,
    // because the check asks while the frame's ops run.
    bool holds = false;
    // Any other name is turned down, which is how the op calling "nobody" further down ends up
    // with no host at all.
    bool hostsScript(const std::string& name) const override { return name == "log" || name == "hold"; }
    // Arguments are joined with single spaces in their string form, so a call of log with "on 4",
    // 1 and true is kept as "log on 4 1 true".
    void callScript(const std::string& name, const Args& args) override {
        std::string line = name;
        for (auto& a : args) line += " " + a.toString();
        log.push_back(line);
    }
    // The question mark tells a check from a call in the same log, so one vector shows the order
    // in which both arrived. The arguments are not recorded.
    bool checkScript(const std::string& name, const Args&) override {
        log.push_back(name + "?");
        return holds;
    }
};

// Fixture for ops that act on a placed clip. Build makes a host with a child clip whose frame 2
// carries the ops under test; a test then enters that frame and reads the result from `host`,
// `clip`, `kid()` or `sounds`. Tests that need another tree load their own symbols and fill `host`
// themselves.
class ScriptOps : public test::PlayerTest {
public:
    void SetUp() override {
        PlayerTest::SetUp();
        // Sound ops end up here as text, such as "play SE_A", so no sound asset has to exist. The
        // fixture is passed as the key under which TearDown takes the callback out again.
        ScriptSound::install(this, [this](const std::string& id, bool play) { sounds.push_back((play ? "play " : "stop ") + id); });
    }
    // The callback captures this fixture, so it is uninstalled before the fixture goes away, and
    // in the reverse order of SetUp.
    void TearDown() override {
        ScriptSound::uninstall(this);
        PlayerTest::TearDown();
    }
    // A host whose child `clip` (symbol C, four frames) runs `ops` on its frame 2.
    void build(const std::string& ops) {
        // `ops` is pasted in as JSON text and must be a complete list, brackets included. The
        // children are chosen for the ops: `kid` is a clip with frames and a label, `text_t` is a
        // child that is no clip, and `area` is placed on frames 2 and 4 only, so it exists once
        // frame 2 is entered but not while the clip waits on frame 1.
        std::string json = R"({ "symbols": {
          "H": { "frames": 1, "children": [ { "name": "clip", "symbol": "C" }, { "name": "hostKid", "symbol": "K" } ] },
          "C": { "frames": 4, "labels": { "FRAME_END": 4 },
            "children": [ { "name": "kid", "symbol": "K" }, { "name": "text_t", "text": "t" },
                          { "name": "area", "symbol": "Box", "frames": [2, 4] } ],
            "scripts": { "2": )" + ops + R"( } },
          "K": { "frames": 3, "labels": { "FRAME_B": 2 }, "children": [ { "name": "inner", "symbol": "Box" } ] },
          "Box": { "art": [ { "shape": "rect", "x": 0, "y": 0, "w": 10, "h": 10 } ] } } })";
        load(json);
        host = std::make_shared<Host>(&Library::instance().get("H"));
        // Scripts still pending from construction are run here, before the host is on the stage,
        // so that none is left to mix with the ops a test triggers.
        runPendingFrameScripts(*host);
        player->stage().addChild(host);
        clip = host->part<MovieClip>("clip");
        // Holds the clip on frame 1. Otherwise a tick could play it into frame 2 and run the ops
        // before the test asks for them.
        clip->stop();
    }
    // Looked up anew at each call, so after a "remove" of the kid it gives null and not an old
    // pointer.
    MovieClip* kid() const { return clip->part<MovieClip>("kid"); }

    std::shared_ptr<Host> host;
    // Does not own the clip. After the op that removes the clip itself, only `host` may be read,
    // as the case for it does.
    MovieClip* clip = nullptr;
    std::vector<std::string> sounds;
};

}  // namespace

// Each case enters frame 2 with gotoAndStop, so a clip found playing afterwards was started by its
// op: the ops run after the goto has set the stopped state. Pairs of ops in one list show that
// they run in the order written, as with "play" then "stop". In the case that removes the clip,
// the "log" call after it must not reach the host any more.
TEST_F(ScriptOps, EachOpActsOnTheClipOrTheChildItNames) {
    struct Case {
        const char* ops;
        // Takes the fixture as an argument because host and clip are built anew for each case,
        // after this table has been filled.
        std::function<bool(ScriptOps&)> holds;
    } cases[] = {
        {R"([ { "op": "play" } ])", [](ScriptOps& t) { return t.clip->isPlaying(); }},
        {R"([ { "op": "play" }, { "op": "stop" } ])", [](ScriptOps& t) { return !t.clip->isPlaying(); }},
        {R"([ { "op": "goto", "child": "kid", "frame": 3, "stop": true } ])",
         [](ScriptOps& t) { return t.kid()->currentFrame() == 3 && !t.kid()->isPlaying(); }},
        {R"([ { "op": "goto", "child": "kid", "label": "FRAME_B" } ])",
         [](ScriptOps& t) { return t.kid()->currentFrame() == 2 && t.kid()->isPlaying(); }},
        {R"([ { "op": "hide" }, { "op": "hide", "child": "kid.inner" }, { "op": "show", "child": "kid" } ])",
         [](ScriptOps& t) { return !t.clip->visible() && t.kid()->visible() && !t.kid()->getChildByName("inner")->visible(); }},
        {R"([ { "op": "taps", "own": false }, { "op": "taps", "child": "kid", "children": false } ])",
         [](ScriptOps& t) { return !t.clip->mouseEnabled() && t.clip->mouseChildren() && t.kid()->mouseEnabled() && !t.kid()->mouseChildren(); }},
        {R"([ { "op": "hitArea", "target": "area" }, { "op": "hitArea", "child": "kid", "target": "kid.inner" } ])",
         [](ScriptOps& t) { return t.clip->hitArea() == t.clip->getChildByName("area") && t.kid()->hitArea() == t.kid()->getChildByName("inner"); }},
        {R"([ { "op": "alpha", "value": 0 }, { "op": "alpha", "child": "text_t", "value": 0.5 } ])",
         [](ScriptOps& t) { return t.clip->alpha() == 0 && t.clip->getChildByName("text_t")->alpha() == 0.5; }},
        {R"([ { "op": "sound", "id": "SE_A" }, { "op": "stopSound", "id": "SE_B" } ])",
         [](ScriptOps& t) { return t.sounds == std::vector<std::string>{"play SE_A", "stop SE_B"}; }},
        {R"([ { "op": "remove", "child": "kid" } ])", [](ScriptOps& t) { return t.kid() == nullptr; }},
        {R"([ { "op": "remove" }, { "op": "call", "name": "log" } ])",
         [](ScriptOps& t) { return t.host->getChildByName("clip") == nullptr && t.host->log.empty(); }},
        {R"([ { "op": "hide", "host": true, "child": "hostKid.inner" } ])",
         [](ScriptOps& t) { return !t.host->part<MovieClip>("hostKid")->getChildByName("inner")->visible(); }},
    };
    for (auto& c : cases) {
        // Each build loads symbols under the same names (H, C, K and Box), so the set of the case
        // before is dropped first.
        Library::instance().clear();
        // The sounds belong to the fixture and would carry over, while the call log starts empty
        // with each new Host.
        sounds.clear();
        build(c.ops);
        clip->gotoAndStop(2);  // a goto from code runs the frame's ops before it returns
        EXPECT_TRUE(c.holds(*this)) << c.ops;
        // Takes this case's host off the stage, so the next one stands there alone.
        player->stage().removeChild(host.get());
    }
}

// The "then" ops run only when the answer equals "when". With `holds` false the answer matches and
// both clips are stopped; with true the list is skipped and both play on. The "log" call behind
// the check runs either way, so a check does not end the frame's ops.
TEST_F(ScriptOps, ACheckActsOnTheAnswerItNamesWithTheOpsItNames) {
    // Both clips playing, then a check that on false stops the clip and its kid.
    const char* ops = R"([ { "op": "play" }, { "op": "play", "child": "kid" },
      { "op": "check", "name": "hold", "when": false, "then": [ { "op": "stop" }, { "op": "stop", "child": "kid" } ] },
      { "op": "call", "name": "log", "args": ["after"] } ])";
    for (bool holds : {false, true}) {
        SCOPED_TRACE(holds);
        Library::instance().clear();
        build(ops);
        host->holds = holds;
        // The goto itself leaves the clip stopped and the first op starts it again, so the state
        // read below is decided by the check alone.
        clip->gotoAndStop(2);
        EXPECT_EQ(clip->isPlaying(), holds);
        EXPECT_EQ(kid()->isPlaying(), holds);
        // The same log for both answers: the check is asked once, and before the call that follows
        // it.
        EXPECT_EQ(host->log, (std::vector<std::string>{"hold?", "log after"}));
        player->stage().removeChild(host.get());
    }
}

TEST_F(ScriptOps, AGotoOfTheClipInItsOwnOpsIsQueuedAndTheRestOfTheFrameRunsFirst) {
    load(R"({ "symbols": { "H": { "children": [ { "name": "clip", "symbol": "C" } ] },
      "C": { "frames": 4, "scripts": {
        "2": [ { "op": "goto", "frame": 4 }, { "op": "call", "name": "log", "args": ["on 2"] } ],
        "4": [ { "op": "stop" }, { "op": "call", "name": "log", "args": ["on 4", 1, true] } ] } } } })");
    host = std::make_shared<Host>(&Library::instance().get("H"));
    player->stage().addChild(host);
    clip = host->part<MovieClip>("clip");
    // One tick covers both frames: the clip enters frame 2, whose goto waits until the "log"
    // behind it has run, and then frame 4 runs its own ops in the same tick.
    ticks(1);  // the clip plays into frame 2
    EXPECT_EQ(host->log, (std::vector<std::string>{"log on 2", "log on 4 1 true"}));
    EXPECT_EQ(clip->currentFrame(), 4);
    // The goto on frame 2 has no "stop", so it is the "stop" op of frame 4 that halts the clip.
    EXPECT_FALSE(clip->isPlaying());
    // A script added by code on a frame with ops runs after them.
    clip->addFrameScript(2, [this] { host->log.push_back("code at " + std::to_string(clip->currentFrame())); });
    host->log.clear();
    clip->gotoAndStop(2);
    // The queued goto waits for the code script as well as for the ops: the script still sees
    // frame 2 as the current one. The gotoAndStop from outside does not cancel the goto inside the
    // frame, so frame 4 is reached again.
    EXPECT_EQ(host->log, (std::vector<std::string>{"log on 2", "code at 2", "log on 4 1 true"}));
}

// The same Leaf symbol sits directly under the host and, a second time, below two plain clips.
// Both must reach the same host, so the search climbs past parents that host nothing.
TEST_F(ScriptOps, CallsAndChecksGoToTheNearestHostOfTheName) {
    load(R"({ "symbols": {
      "H": { "children": [ { "name": "near", "symbol": "Leaf" }, { "name": "deep", "symbol": "Outer" } ] },
      "Outer": { "children": [ { "name": "mid", "symbol": "Mid" } ] },
      "Mid": { "children": [ { "name": "leaf", "symbol": "Leaf" } ] },
      "Leaf": { "frames": 3, "scripts": {
        "2": [ { "op": "call", "name": "log", "args": [2] }, { "op": "call", "name": "nobody" } ],
        "3": [ { "op": "play" }, { "op": "check", "name": "hold" } ] } } } })");
    host = std::make_shared<Host>(&Library::instance().get("H"));
    auto* nearLeaf = host->part<MovieClip>("near");
    // The path goes through `deep` and `mid`, neither of which is a ScriptHost.
    auto* deepLeaf = dynamic_cast<MovieClip*>(host->findPath("deep.mid.leaf"));
    ASSERT_TRUE(nearLeaf && deepLeaf);
    nearLeaf->gotoAndStop(2);
    deepLeaf->gotoAndStop(2);
    // One line from each leaf. The call of "nobody" finds no host that takes the name and passes
    // without an error or a log line.
    EXPECT_EQ(host->log, (std::vector<std::string>{"log 2", "log 2"}));
    // A check that answers false leaves the clip playing; true stops it on its frame.
    nearLeaf->gotoAndPlay(3);
    // The check on frame 3 is the short form, with neither "when" nor "then": it acts on true, and
    // what it does is stop the clip.
    EXPECT_TRUE(nearLeaf->isPlaying());
    host->holds = true;
    // Arriving by gotoAndPlay and then the "play" op both leave the clip running, so only the
    // check can have stopped it.
    deepLeaf->gotoAndPlay(3);
    EXPECT_FALSE(deepLeaf->isPlaying());
    EXPECT_EQ(deepLeaf->currentFrame(), 3);
    // With no host above it, a call does nothing.
    auto alone = std::dynamic_pointer_cast<MovieClip>(Library::instance().create("Leaf"));
    // Emptied so that a line from the leaves above cannot be taken for one from the clip without a
    // parent.
    host->log.clear();
    alone->gotoAndPlay(3);
    // `holds` is still true here, so had the check reached the host, the clip would have been
    // stopped. A check nobody answers leaves the clip as it was.
    EXPECT_TRUE(alone->isPlaying());
    EXPECT_TRUE(host->log.empty());
}

TEST_F(ScriptOps, AClassNameWithNoCodeIsKeptForTracesAndTypeTests) {
    load(R"({ "symbols": { "S": { "class": "test.OnlyScripts", "frames": 2, "scripts": { "1": [ { "op": "stop" } ] } } } })");
    // Must pass without throwing although "test.OnlyScripts" has no class behind it in code; an
    // exception here would fail the test.
    Library::instance().checkClasses();
    auto obj = Library::instance().create("S");
    EXPECT_EQ(obj->className(), "test.OnlyScripts");
    EXPECT_TRUE(ClassRegistry::instance().isInstance(*obj, "test.OnlyScripts"));
    // A clip of two frames would play on by itself, so being stopped shows that the ops of frame 1
    // have already run when create returns.
    EXPECT_FALSE(dynamic_cast<MovieClip&>(*obj).isPlaying());
}

// The message has to lead to the faulty spot by a path of the form scripts.<frame
// key>[<index>].<field>, with the index counted from 0. For example, "jump" as the second op on
// frame 1 is reported at scripts.1[1].op, and an op inside a check at scripts.1[0].then[0].child.
// Frames and labels are judged against the clip the op acts on: with "child" set to kid, frame 3
// is refused because K has frames 1..2, though A has three.
TEST_F(ScriptOps, AnOpThatCouldNotRunAsWrittenIsALoadErrorNamingItsField) {
    // Symbol A (frames 3, label FRAME_X at 2) places `kid` (symbol K) on frames 1-2 only.
    auto library = [](const std::string& scripts) {
        // The argument becomes the whole "scripts" object of A, so a case can choose the frame
        // keys as well as the ops.
        return R"({ "symbols": { "A": { "frames": 3, "labels": { "FRAME_X": 2 },
          "children": [ { "name": "kid", "symbol": "K", "frames": [1, 2] }, { "name": "t", "text": "x" } ],
          "scripts": )" + scripts + R"( }, "K": { "frames": 2, "labels": { "FRAME_K": 2 } } } })";
    };
    struct Case {
        const char* scripts;
        // Fragments that must all occur in the message, in any order. The wording between them is
        // left free.
        std::vector<const char*> mustName;
    } cases[] = {
        {R"({ "4": [ { "op": "stop" } ] })", {"symbol A", "scripts.4", "outside", "1..3"}},
        {R"({ "FRAME_Y": [ { "op": "stop" } ] })", {"scripts.FRAME_Y", "FRAME_Y"}},
        {R"({ "2": [ { "op": "stop" } ], "FRAME_X": [ { "op": "play" } ] })", {"scripts", "frame 2", "already"}},
        {R"({ "1": [ { "op": "stop" }, { "op": "jump" } ] })", {"scripts.1[1].op", "jump"}},
        {R"({ "1": [ { "stop": true } ] })", {"scripts.1[0].op", "missing"}},
        {R"({ "1": [ { "op": "show", "chid": "kid" } ] })", {"scripts.1[0].chid", "no field"}},
        {R"({ "1": [ { "op": "taps" } ] })", {"scripts.1[0]", "own"}},
        {R"({ "1": [ { "op": "taps", "own": "no" } ] })", {"scripts.1[0].own", "true or false"}},
        {R"({ "1": [ { "op": "goto" } ] })", {"scripts.1[0]", "frame", "label"}},
        {R"({ "1": [ { "op": "goto", "frame": "2" } ] })", {"scripts.1[0].frame", "whole number"}},
        {R"({ "1": [ { "op": "goto", "label": "FRAME_Q" } ] })", {"scripts.1[0].label", "FRAME_Q", "symbol A"}},
        {R"({ "1": [ { "op": "goto", "child": "kid", "frame": 3 } ] })", {"scripts.1[0].frame", "symbol K", "1..2"}},
        {R"({ "1": [ { "op": "goto", "child": "kid", "label": "FRAME_X" } ] })", {"scripts.1[0].label", "FRAME_X", "symbol K"}},
        {R"({ "3": [ { "op": "hide", "child": "kid" } ] })", {"scripts.3[0].child", "kid", "frame 3"}},
        {R"({ "1": [ { "op": "hide", "child": "kid.nope" } ] })", {"scripts.1[0].child", "kid.nope"}},
        {R"({ "1": [ { "op": "stop", "child": "t" } ] })", {"scripts.1[0].child", "no clip"}},
        {R"({ "3": [ { "op": "hitArea", "target": "kid" } ] })", {"scripts.3[0].target", "kid", "frame 3"}},
        {R"({ "1": [ { "op": "alpha", "value": 1.5 } ] })", {"scripts.1[0].value", "outside 0..1"}},
        {R"({ "1": [ { "op": "sound" } ] })", {"scripts.1[0].id", "missing"}},
        {R"({ "1": [ { "op": "call", "name": "f", "args": [ [1] ] } ] })", {"scripts.1[0].args"}},
        {R"({ "1": [ { "op": "call", "name": "" } ] })", {"scripts.1[0].name", "empty"}},
        {R"({ "1": [ { "op": "hide", "host": true } ] })", {"scripts.1[0].host", "child"}},
        {R"({ "1": { "op": "stop" } })", {"scripts.1", "list"}},
        {R"({ "1": [ { "op": "check", "name": "f", "then": [] } ] })", {"scripts.1[0].then", "list of ops"}},
        {R"({ "1": [ { "op": "check", "name": "f", "then": [ { "op": "stop", "child": "t" } ] } ] })",
         {"scripts.1[0].then[0].child", "no clip"}},
        {R"({ "1": [ { "op": "check", "name": "f", "when": 0 } ] })", {"scripts.1[0].when", "true or false"}},
    };
    for (auto& c : cases) {
        // Each case defines A and K again, so the symbols of the case before are cleared first.
        Library::instance().clear();
        try {
            load(library(c.scripts));
            // ADD_FAILURE records the miss and lets the loop go on, where FAIL would leave the
            // test and hide the remaining cases.
            ADD_FAILURE() << "no error for " << c.scripts;
        } catch (const LibraryError& e) {
            std::string msg = e.what();
            // Besides the fragments of its case, each message must name the source, test.json.
            EXPECT_NE(msg.find("test.json"), std::string::npos) << msg;
            for (const char* part : c.mustName) EXPECT_NE(msg.find(part), std::string::npos) << c.scripts << " -> " << msg;
        }
    }
}

// Valid frames run from 1 to the clip's frame count. With three frames, 3 is accepted while 4 and
// 0 throw, and the message gives both the frame and the symbol.
TEST_F(ScriptOps, AScriptAddedByCodeForAFrameTheClipLacksIsAnError) {
    load(R"({ "symbols": { "C": { "frames": 3 } } })");
    auto clip = std::dynamic_pointer_cast<MovieClip>(Library::instance().create("C"));
    // The empty script is enough, since only the frame number is under test and the frame is never
    // entered.
    EXPECT_NO_THROW(clip->addFrameScript(3, [] {}));
    try {
        clip->addFrameScript(4, [] {});
        FAIL() << "no error";
    } catch (const TimelineError& e) {
        std::string msg = e.what();
        EXPECT_NE(msg.find("frame 4"), std::string::npos) << msg;
        EXPECT_NE(msg.find("symbol C"), std::string::npos) << msg;
    }
    EXPECT_THROW(clip->addFrameScript(0, [] {}), TimelineError);
}
