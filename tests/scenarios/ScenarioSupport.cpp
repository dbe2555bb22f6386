/*
 * Runs the whole game inside the test process and plays it through script commands. A run resets
 * the game's globals, starts a host on its own save folder, attaches a trace observer and a script
 * runner, and ticks until the title is the current scene. The waits look up the live scene, test a
 * condition and tick once more until a limit, then throw; the wait for a result popup returns an
 * empty string instead. The flow functions send taps and drops and wait for what these lead to, so
 * each needs the screen that the step before it leaves.
 */
#include "ScenarioSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "records/DataScene.h"
#include "GameGlobals.h"
#include "play/GameScene.h"
#include "pomlastage/IFPomlaStage.h"
#include "app/Main.h"
#include "RunnerCommands.h"
#include "app/StatusManager.h"
#include "title/TitleScene.h"
#include "clips/scene/Loading.h"
#include "common/GameSettings.h"
#include "display/DisplayObjectContainer.h"
#include "display/Stage.h"
#include "lib/Pro.h"
#include "system/SceneController.h"
#include "trace/Trace.h"

namespace scenario {

namespace {
// Limits count ticks, not wall time. The header calls the 240 of the result popup ten seconds, so
// 24 ticks make a second: 2400 is 100 seconds, 900 is 37.5.
constexpr int kTitleMaxTicks = 2400;
constexpr int kStartMaxTicks = 1200;
constexpr int kResultMaxTicks = 240;
constexpr int kSelectMaxTicks = 600;
// Not a limit like its neighbours: untilSelectTakesTaps() spends all 30 ticks every time, because
// its condition does not cover the spinning of newly opened buttons.
constexpr int kSpinTicks = 30;
constexpr int kEndMaxTicks = 900;
}  // namespace

EditedApp::EditedApp(const std::string& libraryFile, const Edit& edit) {
    namespace fs = std::filesystem;
    testsupport::copyAppData(PIPORAKKA_APP_DIR, dir());
    const fs::path file = dir() / "assets" / "library" / libraryFile;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error(file.string() + ": no such library file");
    std::stringstream text;
    text << in.rdbuf();
    // Closed here because the same path is opened again below and truncated.
    in.close();
    rt::Json doc = rt::Json::parse(text.str());
    // The callback gets a reference into doc, so its changes are part of what is written back.
    edit(doc["symbols"]);
    // The stream is a temporary: it is flushed and closed at the end of this statement, before any
    // run can load the file.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << doc.dump(1);
}

GameRun::GameRun() { start(); }

GameRun::GameRun(std::string profile) : profile_(std::move(profile)) { start(); }

// Only the path is copied. The folder still belongs to the EditedApp, which must outlive this run
// because restart() starts from that path again.
GameRun::GameRun(const EditedApp& app) : appDir_(app.dir()) { start(); }

GameRun::~GameRun() { stop(); }

void GameRun::start() {
    resetGlobals();
    app::AppOptions options;
    options.appDir = appDir_;
    options.dataDir = data_.path();
    options.profile = profile_;
    host_ = std::make_unique<app::AppHost>(options);
    host_->start();
    rt::Trace::instance().setKeepWindow(true);
    // Attached before untilTitle(), so it sees whatever the stages dispatch. Repeated end events
    // are kept in order, which lets endEvents() show a second one while endEvent() still gives the
    // first.
    observer_ = rt::Trace::instance().addObserver([this](const rt::Json& line) {
        if (line.value("ev", "") != "event") return;
        std::string type = line.value("type", "");
        if (type == GameScene::EVENT_CLEAR || type == GameScene::EVENT_GAMEOVER) ends_.push_back(type);
    });
    app::ScriptRunner::Options runOptions;
    // Null when no test is running; the shots then go to a folder named "scenario". Otherwise
    // suite and test name make the folder, as in "Stage0.FourWigTapsAndTheGlareClear".
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string testName = info ? std::string(info->test_suite_name()) + "." + info->name() : "scenario";
    runOptions.shotsDir = std::filesystem::path(PIPORAKKA_SHOTS_DIR) / testName;
    runner_ = std::make_unique<app::ScriptRunner>(host_->player(), runOptions);
    app::addRunnerCommands(*runner_, *host_);
    untilTitle();
}

// Undoes start() in reverse: the observer goes first because it holds this object's address, and
// the runner goes before the host whose player it was built on. The globals are reset last, when
// no game is left to use them.
void GameRun::stop() {
    rt::Trace::instance().removeObserver(observer_);
    runner_.reset();
    host_.reset();
    resetGlobals();
    rt::Trace::instance().setKeepWindow(false);
}

void GameRun::restart() {
    // The exiting event lets the game write what it still holds; the runner then stops.
    run("exit\nwait 2");
    stop();
    // Cleared after stop(), so the end events counted from here on are those of the new start. The
    // save folder, profile and application path stay as they were.
    ends_.clear();
    start();
}

// Runs both before a start and after a stop, so a run neither inherits nor leaves state. It also
// means one GameRun at a time: starting a second would reset the globals under the first.
void GameRun::resetGlobals() {
    testbench::resetGameGlobals();
    GameSettings::reset();
    // A class value of the title that only a new process sets back.
    TitleScene::autoIn = false;
}

void GameRun::untilTitle() {
    for (int i = 0; i < kTitleMaxTicks; ++i) {
        rt::DisplayObject* scene = runner_->resolve("@scene");
        if (scene && scene->className() == "TitleScene") return;
        ticks(1);
    }
    throw std::runtime_error("the title did not come within " + std::to_string(kTitleMaxTicks) + " ticks");
}

void GameRun::ticks(int n) { runner_->ticks(n); }

void GameRun::run(const std::string& scriptLines) { runner_->runText(scriptLines, "scenario"); }

// Null while another scene, or none, is current. Callers ask again after ticks instead of keeping
// the pointer, since a retry builds a new scene.
GameScene* GameRun::gameScene() { return dynamic_cast<GameScene*>(runner_->resolve("@scene")); }

IFPomlaStage* GameRun::currentStage() {
    GameScene* scene = gameScene();
    return scene ? scene->pomlaStage.get() : nullptr;
}

// The returned stage belongs to the current play scene, so the reference must not be used after a
// retry, a return to the title or restart().
IFPomlaStage& GameRun::startStage(int selectNo) {
    StatusManager* stm = StatusManager::getInstance();
    if (!stm) throw std::runtime_error("the game has not started");
    stm->howToPlayFlg(true);
    run("play-stage " + std::to_string(selectNo));
    for (int i = 0; i < kStartMaxTicks; ++i) {
        GameScene* scene = gameScene();
        if (scene && scene->pomlaStage && scene->stageStartFlg()) {
            ticks(2);
            return *scene->pomlaStage;
        }
        ticks(1);
    }
    throw std::runtime_error("stage " + std::to_string(selectNo) + " did not start within " +
                             std::to_string(kStartMaxTicks) + " ticks");
}

// Looks before it ticks, so a popup that is already open costs no frames. A timeout gives "" and
// not an exception, leaving the test's own comparison to fail.
std::string GameRun::resultPopup() {
    for (int i = 0; i < kResultMaxTicks; ++i) {
        if (GameScene* scene = gameScene()) {
            for (int slot : {int(GameScene::POP_CLEAR), int(GameScene::POP_GAMEOVER)}) {
                PopUp* p = scene->popup(slot);
                if (p && p->_isActive()) return p->className();
            }
        }
        ticks(1);
    }
    return "";
}

// Indexes start at 0 and come out ascending, so tests can compare the whole vector: cards 1 and 2
// found give {1, 2}. Before the game has started the result is empty.
std::vector<int> GameRun::ownedCardsOfStage(int customStageNo) {
    std::vector<int> owned;
    Main* main = Main::getInstance();
    StatusManager* stm = StatusManager::getInstance();
    if (!main || !stm) return owned;
    int count = main->pro->getStageCollectionNum(customStageNo);
    for (int k = 0; k < count; ++k)
        if (stm->isStageCollectionRelesed(customStageNo, k)) owned.push_back(k);
    return owned;
}

void GameRun::shot(const std::string& name) { run("shot " + name); }

namespace flow {

namespace {

void closeItemPopup(GameRun& run) {
    run.run(CLOSE_ITEM_POPUP);
}

void pickUp(GameRun& run, const std::string& prop) {
    run.run("tap @stage." + prop);
    closeItemPopup(run);
}

void closeHowToPlay(GameRun& run) {
    GameScene* scene = run.gameScene();
    PopUp* how = scene ? scene->popup(GameScene::POP_HOWTOPLAY) : nullptr;
    if (!how) throw std::runtime_error("the play scene has no how-to-play page");
    // Its close button shows once the page has played through.
    run.run("until @popup:HowToPlayPop..close_btn max " + std::to_string(kStartMaxTicks) +
            "\nwait 24\ntap @popup:HowToPlayPop..close_btn");
    // Until it has faded out its art lies over the stage and takes the taps.
    if (!until(run, [how] { return how->stat == PopUp::STAT_CLOSED; }, kStartMaxTicks))
        throw std::runtime_error("the how-to-play page did not close");
}

// Returns at the stage's end event, which comes before the result popup is open; follow it with
// resultPopup() or a wait for one of the popup's buttons.
void untilEnd(GameRun& run, const char* event) {
    run.run(std::string("until-trace event type=") + event + " max " + std::to_string(kEndMaxTicks));
}

}  // namespace

TitleScene* title(GameRun& run) { return dynamic_cast<TitleScene*>(run.runner().resolve("@scene")); }

DataScene* records(GameRun& run) { return dynamic_cast<DataScene*>(run.runner().resolve("@scene")); }

TitleScene& untilSelectTakesTaps(GameRun& run) {
    auto ready = [&run] {
        TitleScene* t = title(run);
        return t && t->selectStat == TitleScene::SELECT_STAT_SELECT && !t->clearDispFlg && !t->releaseDispFlg;
    };
    if (!until(run, ready, kSelectMaxTicks)) throw std::runtime_error("the select page did not come to take taps");
    run.ticks(kSpinTicks);
    // Looked up afresh after the extra ticks, not kept from the condition.
    return *title(run);
}

TitleScene& toSelectPage(GameRun& run) {
    run.run("until @scene.start_btn max 80\n"
            "wait 30\n"
            "tap @scene.start_btn");
    return untilSelectTakesTaps(run);
}

void playFromSelectPage(GameRun& run, int selectNo) {
    StatusManager* stm = StatusManager::getInstance();
    if (!stm) throw std::runtime_error("the game has not started");
    // Read before the taps, so it tells how the save stood before this play and not what the play
    // may have made of it.
    const bool firstPlay = !stm->howToPlayFlg();
    const std::string button = "@scene..stage" + std::to_string(selectNo);
    if (int(stm->selectStageNo()) != selectNo) run.run("tap " + button + "\nwait 2");
    run.run("tap " + button);
    auto started = [&run] {
        GameScene* scene = run.gameScene();
        return scene && scene->pomlaStage && scene->stageStartFlg();
    };
    if (!until(run, started, kStartMaxTicks))
        throw std::runtime_error("stage " + std::to_string(selectNo) + " did not start from the select page");
    // Has to follow the wait above, because closeHowToPlay() takes the page from the play scene
    // and throws without one.
    if (firstPlay) closeHowToPlay(run);
    run.ticks(2);
}

// Each tap moves the principal on by one state and the fourth decides the clear; further taps
// change nothing.
void clearStage0(GameRun& run) {
    for (int i = 0; i < 4; ++i) run.run("tap @stage.zura_mc");
    untilEnd(run, "EVENT_CLEAR");
}

// Order matters: otouto_taiki_mc, the target of the second drop, is waited for only after the
// first drop. POI dropped on sh_mc instead is the game over that gameOverStage2() plays.
void clearStage2(GameRun& run) {
    pickUp(run, "wataame_mc");
    run.run("drop WATAAME @stage.sh_mc\n"
            "until @stage.otouto_taiki_mc max 40");
    pickUp(run, "poi_mc");
    run.run("drop POI @stage.otouto_taiki_mc");
    untilEnd(run, "EVENT_CLEAR");
}

void clearStage6(GameRun& run) {
    run.run("until @stage.susumu_btn max 60");
    pickUp(run, "banana_mc");
    for (int i = 0; i < 3; ++i) run.run("tap @stage.ana_mc");
    run.run("press @stage.susumu_btn\nrelease");
    untilEnd(run, "EVENT_CLEAR");
}

void gameOverStage2(GameRun& run) {
    pickUp(run, "poi_mc");
    run.run("drop POI @stage.sh_mc");
    untilEnd(run, "EVENT_GAMEOVER");
}

// popupClass must name the popup that is really open. After a game over pass "GameoverPop", as the
// default would wait for a button of the clear popup.
TitleScene& backToTitle(GameRun& run, const std::string& popupClass) {
    const std::string button = "@popup:" + popupClass + "..select_btn";
    run.run("until " + button + " max 400\nwait 2\ntap " + button);
    if (!until(run, [&run] { return title(run) != nullptr; }, kStartMaxTicks))
        throw std::runtime_error("the way back did not lead to the title");
    return untilSelectTakesTaps(run);
}

DataScene& openRecords(GameRun& run) {
    run.run("tap @scene.header_mc.data_btn");
    auto arrived = [&run] {
        DataScene* d = records(run);
        return d && d->panelOpenedFlg;
    };
    if (!until(run, arrived, kStartMaxTicks)) throw std::runtime_error("the records screen did not come");
    return *records(run);
}

// A missing curtain counts as uncovered, as does one that is off the stage or invisible. Before
// the game or its scene has started the answer is false.
bool sceneUncovered() {
    Main* main = Main::getInstance();
    SceneController* controller = main ? main->sceneController.get() : nullptr;
    if (!controller || !controller->isStart()) return false;
    const rt::DisplayObject* curtain = controller->curtain();
    return !curtain || !curtain->stage() || !curtain->visible();
}

// Bounds are measured in stage coordinates, or the root's when the object is on no stage. Bounds
// at 100, 200 sized 40 by 30 give a tap at 120, 215. Empty bounds throw, since they have no centre
// to hit.
void tapOn(GameRun& run, const rt::DisplayObject& obj) {
    const rt::DisplayObject* space = obj.stage() ? static_cast<const rt::DisplayObject*>(obj.stage()) : obj.root();
    rt::Rectangle b = obj.getBounds(space);
    if (b.isEmpty()) throw std::runtime_error("\"" + obj.name() + "\" has no size to tap");
    run.run("tap-at " + std::to_string(b.x + b.width / 2) + " " + std::to_string(b.y + b.height / 2));
}

}  // namespace flow

}  // namespace scenario
