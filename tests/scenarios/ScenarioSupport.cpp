#include "ScenarioSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "GameGlobals.h"
#include "GameScene.h"
#include "IFPomlaStage.h"
#include "Main.h"
#include "StatusManager.h"
#include "RunnerCommands.h"
#include "common/GameSettings.h"
#include "display/DisplayObjectContainer.h"
#include "lib/Pro.h"
#include "system/SceneController.h"
#include "trace/Trace.h"

namespace scenario {

namespace {
constexpr int kTitleMaxTicks = 2400;
constexpr int kStartMaxTicks = 1200;
constexpr int kResultMaxTicks = 240;
}  // namespace

GameRun::GameRun() {
    resetGlobals();
    app::AppOptions options;
    options.appDir = PIPORAKKA_APP_DIR;
    options.dataDir = data_.path();
    host_ = std::make_unique<app::AppHost>(options);
    host_->start();
    rt::Trace::instance().setKeepWindow(true);
    observer_ = rt::Trace::instance().addObserver([this](const rt::Json& line) {
        if (line.value("ev", "") != "event") return;
        std::string type = line.value("type", "");
        if (type == GameScene::EVENT_CLEAR || type == GameScene::EVENT_GAMEOVER) ends_.push_back(type);
    });
    app::ScriptRunner::Options runOptions;
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string testName = info ? std::string(info->test_suite_name()) + "." + info->name() : "scenario";
    runOptions.shotsDir = std::filesystem::path(PIPORAKKA_SHOTS_DIR) / testName;
    runner_ = std::make_unique<app::ScriptRunner>(host_->player(), runOptions);
    app::addRunnerCommands(*runner_, *host_);
    untilTitle();
}

GameRun::~GameRun() {
    rt::Trace::instance().removeObserver(observer_);
    runner_.reset();
    host_.reset();
    resetGlobals();
    rt::Trace::instance().setKeepWindow(false);
}

void GameRun::resetGlobals() {
    testbench::resetGameGlobals();
    GameSettings::reset();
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

GameScene* GameRun::gameScene() { return dynamic_cast<GameScene*>(runner_->resolve("@scene")); }

IFPomlaStage* GameRun::currentStage() {
    GameScene* scene = gameScene();
    return scene ? scene->pomlaStage.get() : nullptr;
}

IFPomlaStage& GameRun::startStage(int selectNo) {
    Main* main = Main::getInstance();
    StatusManager* stm = StatusManager::getInstance();
    if (!main || !stm) throw std::runtime_error("the game has not started");
    stm->howToPlayFlg(true);
    stm->selectStageNo(std::uint32_t(selectNo));
    main->lastPlayStageNo = selectNo;
    main->retryFlg = false;
    main->sceneController->toScene("GameScene");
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

}  // namespace scenario
