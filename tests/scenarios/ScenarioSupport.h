#pragma once
// The whole game on the virtual clock, in-process: a fresh save in a temporary folder, the
// shipped assets, the real start-up up to the title, and the runner's commands to play it.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppHost.h"
#include "core/Json.h"
#include "ScriptRunner.h"
#include "ServiceTestSupport.h"

class DataScene;
class GameScene;
class IFPomlaStage;
class TitleScene;
namespace rt {
class DisplayObject;
}

namespace scenario {

// Closes the item popup a pick-up opens.
inline constexpr const char* CLOSE_ITEM_POPUP =
    "until @popup:ItemGetPop..close_btn max 100\nwait 20\ntap @popup:ItemGetPop..close_btn\nwait 20";

// The application folder's data (the assets and the master database) copied into a folder
// of the test's own, with the symbols of one library file edited. A run on it builds every
// clip of that file as edited, after a restart too; the next run on the shipped folder loads
// the shipped library again.
class EditedApp {
public:
    using Edit = std::function<void(rt::Json& symbols)>;
    EditedApp(const std::string& libraryFile, const Edit& edit);
    EditedApp(const EditedApp&) = delete;
    EditedApp& operator=(const EditedApp&) = delete;
    const std::filesystem::path& dir() const { return folder_.path(); }

private:
    testsupport::TempFolder folder_;
};

class GameRun {
public:
    GameRun();
    // On a device profile of the runner ("windows", "ios", "android").
    explicit GameRun(std::string profile);
    // On an edited copy of the application folder.
    explicit GameRun(const EditedApp& app);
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

    // Ends the application as its process ends (the exiting event, then nothing of it left in
    // memory) and starts it again on the same save folder, up to the title.
    void restart();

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
    void start();
    void stop();
    void resetGlobals();
    void untilTitle();

    testsupport::TempFolder data_;
    std::string profile_ = "windows";
    std::filesystem::path appDir_ = PIPORAKKA_APP_DIR;
    std::unique_ptr<app::AppHost> host_;
    std::unique_ptr<app::ScriptRunner> runner_;
    std::vector<std::string> ends_;
    int observer_ = 0;
};

// Steps of the whole game's flows as a player takes them from the title: choosing a stage on
// the select page, playing stages to their endings, and the way back to the title and into
// the records screen.
namespace flow {

TitleScene* title(GameRun& run);
DataScene* records(GameRun& run);

// Runs frames until the title's select display has ended (stamps and the opening check
// done) and newly opened buttons have stopped spinning.
TitleScene& untilSelectTakesTaps(GameRun& run);
// From the title mode: the start button, then the select page ready for taps.
TitleScene& toSelectPage(GameRun& run);

// Two taps on the stage's button (the first selects; one when it is the selection), then
// the intro and, on a fresh save, the how-to-play page closed.
void playFromSelectPage(GameRun& run, int selectNo);

// Endings of the stages these flows play, by taps and drops.
void clearStage0(GameRun& run);
void clearStage2(GameRun& run);
void clearStage6(GameRun& run);
void gameOverStage2(GameRun& run);

// The result popup's way back, up to the select page ready for taps.
TitleScene& backToTitle(GameRun& run, const std::string& popupClass = "ClearPop");

// The records button, up to the records screen with its first page in place.
DataScene& openRecords(GameRun& run);

// True once the scene switcher has started the scene and its curtain has left the stage.
bool sceneUncovered();

// A tap at the centre of the object's bounds on the stage, as the pointer gives it.
void tapOn(GameRun& run, const rt::DisplayObject& obj);

// Runs frames until `done` holds, at most `max`; false when it never did.
template <class F>
bool until(GameRun& run, F done, int max) {
    for (int i = 0; i < max; ++i) {
        if (done()) return true;
        run.ticks(1);
    }
    return done();
}

}  // namespace flow

}  // namespace scenario
