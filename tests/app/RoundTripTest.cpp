// Stage after stage and back to the title, many times over, in one process: whatever a play
// scene and its popups built is released once the title is back, so the number of live
// display objects stays where the first round left it.
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "GameGlobals.h"
#include "ServiceTestSupport.h"
#include "app/common/AppHost.h"
#include "app/common/ScriptRunner.h"
#include "app/runner/RunnerCommands.h"
#include "common/GameSettings.h"
#include "display/ClassRegistry.h"
#include "display/DisplayObjectContainer.h"
#include "display/Stage.h"
#include "lib/Pro.h"
#include "pomlastage/IFPomlaStage.h"
#include "title/TitleScene.h"
#include "trace/Trace.h"

namespace {

// Every display object ever seen on the tree, held weakly: the live ones are those somebody
// still owns.
class Census {
public:
    void take(const rt::DisplayObjectContainer& from) {
        for (const auto& child : from.children()) {
            seen_.insert(child);
            if (auto* c = child->asContainer()) take(*c);
        }
    }
    std::size_t alive() const {
        std::size_t n = 0;
        for (const auto& w : seen_) n += !w.expired();
        return n;
    }
    std::size_t seen() const { return seen_.size(); }

private:
    std::set<std::weak_ptr<rt::DisplayObject>, std::owner_less<std::weak_ptr<rt::DisplayObject>>> seen_;
};

void resetGlobals() {
    testbench::resetGameGlobals();
    GameSettings::reset();
    TitleScene::autoIn = false;
}

}  // namespace

TEST(RoundTrips, WhatAStageLeavesBehindIsReleased) {
    resetGlobals();
    testsupport::TempFolder data;
    app::AppOptions options;
    options.dataDir = data.path();
    auto host = std::make_unique<app::AppHost>(options);
    host->start();
    auto runner = std::make_unique<app::ScriptRunner>(host->player(), app::ScriptRunner::Options{});
    app::addRunnerCommands(*runner, *host);
    runner->runText("until @scene.logo_mc max 400\nwait 30\n");

    std::vector<int> stages;
    for (int custom = 0; custom <= 7; ++custom)
        if (rt::ClassRegistry::instance().has(IFPomlaStage::stageClassName(custom)))
            stages.push_back(Main::getInstance()->pro->transrateCustomToStageNo(custom));
    ASSERT_FALSE(stages.empty());

    Census census;
    std::size_t afterFirstRound = 0;
    const int rounds = 3 * int(stages.size());
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        runner->runText("play-stage " + std::to_string(stages[round % stages.size()]) +
                        "\nuntil @stage max 1200\nmonkey 150 " + std::to_string(round + 1) + "\n");
        census.take(host->player().stage());
        runner->runText("to-scene TitleScene\nuntil-trace class name=TitleScene max 400\nwait 150\nmark\n");
        ASSERT_EQ(runner->resolve("@scene")->className(), "TitleScene");
        census.take(host->player().stage());
        if (round == int(stages.size()) - 1) afterFirstRound = census.alive();
    }
    EXPECT_GT(census.seen(), 2 * afterFirstRound) << "the census saw too little to tell";
    EXPECT_EQ(census.alive(), afterFirstRound);

    runner.reset();
    host.reset();
    resetGlobals();
}
