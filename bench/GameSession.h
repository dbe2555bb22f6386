#pragma once
// The whole game started as the runner starts it (virtual clock, a fresh data folder) for
// benchmarks, with the runner's script commands to reach a screen. Ending it puts every
// process-wide service back, so the next session starts as a new process would.
#include <filesystem>
#include <memory>
#include <string>

#include "app/common/AppHost.h"
#include "app/common/ScriptRunner.h"

class GameSession {
public:
    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Runs script lines; throws app::ScriptError.
    void run(const std::string& script);
    rt::Player& player() { return host_->player(); }
    const std::filesystem::path& dataDir() const { return dataDir_; }

    // Whether the build has a class (a stage, a scene).
    static bool has(const std::string& className);
    // The play scene with custom stage `customNo` in play: a script that gets there.
    static std::string playStageScript(int customNo);
    static const char* const TITLE_SCRIPT;
    static const char* const SELECT_SCRIPT;
    static const char* const RECORDS_SCRIPT;

private:
    static void resetServices();

    std::filesystem::path dataDir_;
    std::unique_ptr<app::AppHost> host_;
    std::unique_ptr<app::ScriptRunner> runner_;
};
