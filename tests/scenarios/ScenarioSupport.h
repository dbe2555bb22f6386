#pragma once
// The whole game on the virtual clock, in-process: a fresh save in a temporary folder, the
// shipped assets, the real start-up up to the title, and the runner's commands to play it.
#include <memory>
#include <string>
#include <vector>

#include "AppHost.h"
#include "ScriptRunner.h"
#include "ServiceTestSupport.h"

class GameScene;
class IFPomlaStage;

namespace scenario {

class GameRun {
public:
    GameRun();
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    // From the title straight into the play scene for a select-order number, as the title's
    // second tap starts it; the intro popup closed (the how-to-play page is marked as seen)
    // and the stage's first frames given.
    IFPomlaStage& startStage(int selectNo);

    template <class T>
    T& stage() {
        T* s = dynamic_cast<T*>(currentStage());
        if (!s) throw std::runtime_error("the stage in play is not of the expected class");
        return *s;
    }
    GameScene* gameScene();

    // Runner commands, one a line; a failing command throws with its message.
    void run(const std::string& scriptLines);
    void ticks(int n);

    // The first end event the stage dispatched ("EVENT_CLEAR", "EVENT_GAMEOVER"), or "".
    std::string endEvent() const { return ends_.empty() ? "" : ends_.front(); }
    int endEvents() const { return int(ends_.size()); }
    // Runs until the result popup is open, up to ten seconds of frames: its class or "".
    std::string resultPopup();
    // The card indexes of a stage (custom number) that the save state holds as found.
    std::vector<int> ownedCardsOfStage(int customStageNo);
    // Writes build/scenario-shots/<test name>/<name>.png.
    void shot(const std::string& name);

    app::ScriptRunner& runner() { return *runner_; }
    testsupport::TempFolder& dataFolder() { return data_; }

private:
    IFPomlaStage* currentStage();
    void resetGlobals();
    void untilTitle();

    testsupport::TempFolder data_;
    std::unique_ptr<app::AppHost> host_;
    std::unique_ptr<app::ScriptRunner> runner_;
    std::vector<std::string> ends_;
    int observer_ = 0;
};

}  // namespace scenario
