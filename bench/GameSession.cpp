#include "GameSession.h"

#include <cstdlib>

#include "GameGlobals.h"
#include "pomlastage/IFPomlaStage.h"
#include "app/Main.h"
#include "app/StatusManager.h"
#include "app/runner/RunnerCommands.h"
#include "common/GameSettings.h"
#include "display/ClassRegistry.h"
#include "lib/Pro.h"
#include "trace/Trace.h"

// The title once its start button shows and the countdown has begun.
const char* const GameSession::TITLE_SCRIPT = "until @scene.start_btn max 200\nwait 30\n";
const char* const GameSession::SELECT_SCRIPT = "until @scene.start_btn max 200\nwait 30\ntap @scene.start_btn\nwait 60\n";
const char* const GameSession::RECORDS_SCRIPT = "until @scene.start_btn max 200\nwait 30\nopen-records\nwait 90\n";

namespace {

// A fresh save shows how to play over the first stage; the stage steps only once it closes.
const char* const HOW_TO_PLAY_CLOSED =
    "until @popup:HowToPlayPop..close_btn\nwait 10\ntap @popup:HowToPlayPop..close_btn\nwait 48\n";

}  // namespace

GameSession::GameSession() {
    resetServices();
    std::string pattern = (std::filesystem::temp_directory_path() / "piporakka-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dataDir_ = pattern;
    app::AppOptions options;
    options.dataDir = dataDir_;
    host_ = std::make_unique<app::AppHost>(options);
    host_->start();
    runner_ = std::make_unique<app::ScriptRunner>(host_->player(), app::ScriptRunner::Options{});
    app::addRunnerCommands(*runner_, *host_);
}

GameSession::~GameSession() {
    runner_.reset();
    // The document first: the game's objects let go of the services before they are reset.
    host_->player().setDocument(nullptr);
    host_.reset();
    resetServices();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

void GameSession::resetServices() {
    testbench::resetGameGlobals();
    rt::Trace::instance().reset();
    GameSettings::reset();
}

void GameSession::run(const std::string& script) { runner_->runText(script, "bench"); }

bool GameSession::has(const std::string& className) { return rt::ClassRegistry::instance().has(className); }

std::string GameSession::playStageScript(int customNo) {
    Pro pro(nullptr);
    pro.parseTables(Pro::readTables(rt::File(app::AppHost::defaultAppDir())));
    return std::string(TITLE_SCRIPT) + "play-stage " + std::to_string(pro.transrateCustomToStageNo(customNo)) +
           "\nwait 100\nuntil @stage max 1200\n" + HOW_TO_PLAY_CLOSED;
}
