// A stage as the host of its clips' frame scripts: the calls and checks its table binds, with
// their arguments, and the build errors of scripts the table or the game cannot answer.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TestStage.h"
#include "display/ClassRegistry.h"
#include "display/Library.h"
#include "lib/Pro.h"
#include "pomlastage/PomlaStageBase.h"
#include "storage/File.h"

namespace {

// Builds a small stage from inline library JSON, moves its clips onto scripted frames and reads
// the effects from a log, from clip state and from the trace. The constructor of HostStage binds
// script names to member functions, and the fixture puts a test's ops into the JSON before loading
// it. The library has to be loaded before the stage is built, because the stage's constructor is
// where unanswerable scripts are refused. The last test swaps the inline library for the shipped
// one and builds the registered stages against it.
class HostStage : public PomlaStageBase {
public:
    HostStage(Main* main, GameScene* scene) : PomlaStageBase("pomlastage.HostStage", main, scene, 1, 1) {
        // The key is what an op gives as its "name". The signatures matter too: the failing builds
        // below expect a wrong argument count or kind to be refused, the bool isReady to be
        // refused as a call, and the void start to be refused as a check.
        hostScripts(this, {
            {"start", &HostStage::start},
            {"setStat", &HostStage::setStat},
            {"note", &HostStage::note},
            {"isReady", &HostStage::isReady},
            {"gameover", &HostStage::gameover},
        });
    }
    void _start() override {}
    void play_loop(rt::Event&) override {}
    bool useItem(int, int, int) override { return false; }

    void start() { log.push_back("start"); }
    void setStat(int s) { log.push_back("setStat " + std::to_string(s)); }
    void note(const std::string& what, double at, bool loud) {
        // std::to_string prints a double with six decimals, so 2.5 is logged as "2.500000".
        log.push_back(what + " " + std::to_string(at) + (loud ? " loud" : " soft"));
    }
    bool isReady() const { return ready; }

    std::vector<std::string> log;
    bool ready = false;
};

// The stage places `walk_mc` (its scripts call the stage) and `box_mc`, whose `_in` calls it
// from two levels down; `%OPS%` is put on frame 2 of `walk_mc`.
const char* LIBRARY = R"({ "symbols": {
  "HostStage": { "class": "pomlastage.HostStage", "frames": 1, "children": [
      { "name": "walk_mc", "symbol": "Walk" }, { "name": "box_mc", "symbol": "Box" }, { "name": "fish_mc", "symbol": "Fish" } ] },
  "Walk": { "frames": 3, "scripts": { "1": [ { "op": "stop" } ], "2": %OPS% } },
  "Box": { "frames": 1, "children": [ { "name": "_in", "symbol": "Inner" } ] },
  "Inner": { "frames": 2, "scripts": { "1": [ { "op": "stop" } ], "2": [ { "op": "call", "name": "start" } ] } },
  "Fish": { "frames": 2 } } })";

std::string withOps(const std::string& ops) {
    std::string json = LIBRARY;
    // 5 is the length of the marker. If the marker were missing, find would give npos and replace
    // would throw std::out_of_range.
    json.replace(json.find("%OPS%"), 5, ops);
    return json;
}

class StageScripts : public testbench::GameSceneBench {
protected:
    void TearDown() override {
        // The stage leaves the display list before the fixture drops its reference. It is null in
        // tests that never call buildStage.
        if (stage) player->stage().removeChild(stage.get());
        stage.reset();
        GameSceneBench::TearDown();
    }
    void buildStage(const std::string& ops) {
        load(withOps(ops));
        stage = rt::make<HostStage>(main.get(), nullptr);
        player->stage().addChild(stage);
    }
    rt::MovieClip* walk() const { return stage->part<rt::MovieClip>("walk_mc"); }

    std::shared_ptr<HostStage> stage;
};

}  // namespace

TEST_F(StageScripts, CallsReachTheBoundFunctionsWithTheirArgumentsFromAnyDepth) {
    buildStage(R"([ { "op": "call", "name": "setStat", "args": [3] },
                    { "op": "call", "name": "note", "args": ["splash", 2.5, true] },
                    { "op": "hide", "host": true, "child": "fish_mc" },
                    { "op": "sound", "id": "SE_Water" },
                    { "op": "check", "name": "isReady" } ])");
    // Has to be on before the frame change, since the sound line is looked up in the kept window
    // afterwards.
    rt::Trace::instance().setKeepWindow(true);
    // Entering frame 2 runs its ops in list order, without a tick. Hide and sound leave no log
    // entry, so their effects are checked separately.
    walk()->gotoAndPlay(2);
    stage->part<rt::MovieClip>("box_mc")->part<rt::MovieClip>("_in")->gotoAndStop(2);
    EXPECT_EQ(stage->log, (std::vector<std::string>{"setStat 3", "splash 2.500000 loud", "start"}));
    EXPECT_FALSE(stage->part<rt::MovieClip>("fish_mc")->visible());
    // Other lines may be in the window, so one match is enough. The op names the id SE_Water,
    // while the trace names the asset WaterSound.
    bool played = false;
    for (auto& line : rt::Trace::instance().window())
        played = played || (line["ev"] == "sound" && line["op"] == "play" && line["asset"] == "WaterSound");
    EXPECT_TRUE(played) << "the sound op plays through the game's sound player";
    rt::Trace::instance().setKeepWindow(false);
    // The check answered false: the walk plays on; answering true stops it on the frame.
    EXPECT_TRUE(walk()->isPlaying());
    stage->ready = true;
    // Going back to frame 1 makes the next move enter frame 2 anew, so the check is asked again
    // with ready now true.
    walk()->gotoAndStop(1);
    walk()->gotoAndPlay(2);
    EXPECT_FALSE(walk()->isPlaying());
}

TEST_F(StageScripts, ScriptsTheStageCannotAnswerFailItsBuild) {
    struct Case {
        const char* ops;
        // Fragments the message must hold besides the ones common to the whole table.
        std::vector<const char*> mustName;
    } cases[] = {
        {R"([ { "op": "call", "name": "startt" } ])", {"startt", "does not host"}},
        {R"([ { "op": "call", "name": "isReady" } ])", {"isReady", "as a check"}},
        {R"([ { "op": "check", "name": "start" } ])", {"start", "as a call"}},
        {R"([ { "op": "call", "name": "setStat" } ])", {"setStat", "0 arguments", "takes 1"}},
        {R"([ { "op": "call", "name": "setStat", "args": [1.5] } ])", {"setStat", "1.5", "whole number"}},
        {R"([ { "op": "call", "name": "note", "args": [1, 2, true] } ])", {"note", "argument 1", "a text"}},
        {R"([ { "op": "show", "host": true, "child": "fish_mc.fin" } ])", {"fish_mc.fin", "does not place"}},
        {R"([ { "op": "sound", "id": "SE_Nope" } ])", {"SE_Nope", "no sound id"}},
        {R"([ { "op": "check", "name": "isReady", "then": [ { "op": "call", "name": "startt" } ] } ])",
         {"scripts.2[0].then[0]", "startt", "does not host"}},
    };
    for (auto& c : cases) {
        // The cases load the same symbol names, so the previous case's library goes first.
        rt::Library::instance().clear();
        load(withOps(c.ops));
        try {
            // Construction alone must throw. If it succeeds, the failure is recorded and the loop
            // goes on to the next case.
            HostStage built(main.get(), nullptr);
            ADD_FAILURE() << "built with " << c.ops;
        } catch (const std::runtime_error& e) {
            std::string msg = e.what();
            for (const char* part : {"pomlastage.HostStage", "symbol Walk", "scripts.2[0]"}) EXPECT_NE(msg.find(part), std::string::npos) << msg;
            // In the library loader's form: file, symbol and field first.
            EXPECT_EQ(msg.rfind("test.json: symbol Walk: field scripts.2[0]", 0), 0u) << msg;
            // The nested case also passes the prefix test above, since "scripts.2[0].then[0]"
            // begins with "scripts.2[0]".
            for (const char* part : c.mustName) EXPECT_NE(msg.find(part), std::string::npos) << c.ops << " -> " << msg;
        }
    }
}

TEST_F(StageScripts, EveryStageOfTheGameHostsWhatItsLibraryCalls) {
    rt::Library::instance().clear();
    rt::Library::instance().loadFolder(std::string(PIPORAKKA_APP_DIR) + "/assets/library");
    // The game's own master tables: stages look their items up as they are built.
    main->pro = std::make_shared<Pro>(main.get());
    main->pro->parseTables(Pro::readTables(rt::File(std::string(PIPORAKKA_APP_DIR))));
    int stages = 0;
    for (const std::string& name : rt::ClassRegistry::instance().names()) {
        // rfind with position 0 matches only at the start, so this passes over names without the
        // stage prefix.
        if (name.rfind(IFPomlaStage::CLASS_PREFIX, 0) != 0) continue;
        std::shared_ptr<rt::DisplayObject> built;
        // Building a stage holds its library's scripts against its table.
        ASSERT_NO_THROW(built = rt::ClassRegistry::instance().construct(name, {main.get(), static_cast<GameScene*>(nullptr)})) << name;
        auto* stage = dynamic_cast<PomlaStageBase*>(built.get());
        if (!stage) continue;  // the bench's own test stages
        EXPECT_NO_THROW(stage->checkHostedScripts()) << name;
        ++stages;
    }
    // Keeps the test from passing when the loop found no stages to check.
    EXPECT_GE(stages, 8) << "stages 1 to 8 are in the build";
}
