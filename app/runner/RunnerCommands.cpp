#include "app/runner/RunnerCommands.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "pomlastage/IFPomlaStage.h"
#include "app/Main.h"
#include "app/StatusManager.h"
#include "title/TitleScene.h"
#include "app/runner/Monkey.h"
#include "display/ClassRegistry.h"
#include "lib/Pro.h"
#include "player/AutomationRoots.h"
#include "system/SceneController.h"

#include "device/ExtensionRegistry.h"
#include "device/NativeApplication.h"
#include "display/BitmapData.h"
#include "player/Player.h"
#include "render/Png.h"
#include "render/Renderer.h"

namespace app {

namespace {

void needArgs(const std::vector<std::string>& args, std::size_t n, const char* usage) {
    if (args.size() != n) throw ScriptError(std::string("usage: ") + usage);
}

// Shot names become file names: keep them to plain names inside the shots folder.
bool plainName(const std::string& name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.')) return false;
    return true;
}

void lifecycle(ScriptRunner& runner, const char* name, void (rt::NativeApplication::*post)()) {
    runner.addCommand(name, [post, name](ScriptRunner&, const std::vector<std::string>& a) {
        needArgs(a, 0, name);
        (rt::NativeApplication::instance().*post)();
    });
}

std::uint64_t parseWhole(const std::string& s, const std::string& what) {
    try {
        std::size_t used = 0;
        unsigned long long v = std::stoull(s, &used);
        if (used != s.size() || s[0] == '-') throw std::invalid_argument(s);
        return v;
    } catch (const std::exception&) {
        throw ScriptError(what + ": \"" + s + "\" is not a whole number");
    }
}

// The game once its data is loaded, which happens just before the first scene is built.
Main& startedGame(const char* command) {
    Main* main = Main::getInstance();
    if (!main || !main->pro || !main->stm || !main->sceneController || main->pro->STAGE_NUM() == 0)
        throw ScriptError(std::string(command) + ": the game has not loaded its data yet (wait for the title)");
    return *main;
}

bool hasScene(const Main& main, const std::string& className) {
    const auto& classes = main.sceneClasses();
    return std::find(classes.begin(), classes.end(), className) != classes.end();
}

// As the select screen does when a chosen stage is tapped again, minus the tap: the
// selection is saved and the play scene replaces the current one behind the curtain.
void playStage(const std::vector<std::string>& a) {
    needArgs(a, 1, "play-stage SELECTNO");
    Main& main = startedGame("play-stage");
    std::uint64_t n = parseWhole(a[0], "play-stage");
    if (n >= std::uint64_t(main.pro->STAGE_NUM()))
        throw ScriptError("play-stage: no stage " + a[0] + " (0.." + std::to_string(main.pro->STAGE_NUM() - 1) + ")");
    int stageNo = int(n);
    std::string cls = IFPomlaStage::stageClassName(main.pro->transrateStageCustomNo(stageNo));
    if (!rt::ClassRegistry::instance().has(cls))
        throw ScriptError("play-stage: the stage class \"" + cls + "\" is not in this build");
    if (!hasScene(main, "GameScene"))
        throw ScriptError("play-stage: the play scene is not in this build");
    main.stm->selectStageNo(std::uint32_t(stageNo));
    main.lastPlayStageNo = stageNo;
    main.retryFlg = false;
    main.sceneController->toScene("GameScene");
}

// The title header's records button does this; the button shows only once enough stages
// are cleared, so runs that have not cleared them get there through this command.
void openRecords(const ScriptRunner& r) {
    Main& main = startedGame("open-records");
    auto* title = dynamic_cast<TitleScene*>(r.resolve("@scene"));
    if (!title) throw ScriptError("open-records: the title is not the current scene");
    if (!hasScene(main, "DataScene"))
        throw ScriptError("open-records: the records scene is not in this build");
    title->toDataScene();
}

}  // namespace

void addRunnerCommands(ScriptRunner& runner, AppHost& host) {
    (void)host;
    runner.addCommand("shot", [](ScriptRunner& r, const std::vector<std::string>& a) {
        needArgs(a, 1, "shot NAME");
        if (!plainName(a[0])) throw ScriptError("shot: \"" + a[0] + "\" is no plain file name (letters, digits, - _ .)");
        if (r.options().shotsDir.empty()) return;  // no --shots: nothing to write
        std::filesystem::create_directories(r.options().shotsDir);
        rt::Stage& stage = r.player().stage();
        rt::BitmapData frame(stage.stageWidth(), stage.stageHeight(), false);
        rt::Renderer().renderStage(stage, frame, rt::Matrix{});
        auto path = r.options().shotsDir / (a[0] + ".png");
        if (!rt::writePng(frame, path.string())) throw ScriptError("shot: " + path.string() + " cannot be written");
    });
    lifecycle(runner, "suspend", &rt::NativeApplication::postDeactivate);
    lifecycle(runner, "resume", &rt::NativeApplication::postActivate);
    lifecycle(runner, "exit", &rt::NativeApplication::postExiting);
    runner.addCommand("native", [](ScriptRunner&, const std::vector<std::string>& a) {
        needArgs(a, 3, "native EXT KEY VALUE");
        rt::ExtensionRegistry::setting(a[0], a[1], a[2]);
    });
    runner.addCommand("monkey", [](ScriptRunner& r, const std::vector<std::string>& a) {
        if (a.empty() || a.size() > 2) throw ScriptError("usage: monkey N [SEED]");
        std::int64_t n = std::int64_t(parseWhole(a[0], "monkey"));
        Monkey(r, a.size() == 2 ? parseWhole(a[1], "monkey seed") : 1).run(n);
    });
    runner.addCommand("play-stage", [](ScriptRunner&, const std::vector<std::string>& a) { playStage(a); });
    runner.addCommand("to-scene", [](ScriptRunner&, const std::vector<std::string>& a) {
        needArgs(a, 1, "to-scene CLASS");
        Main& main = startedGame("to-scene");
        if (!hasScene(main, a[0])) throw ScriptError("to-scene: no scene class \"" + a[0] + "\" in this build");
        main.sceneController->toScene(a[0]);
    });
    runner.addCommand("open-records", [](ScriptRunner& r, const std::vector<std::string>& a) {
        needArgs(a, 0, "open-records");
        openRecords(r);
    });
    // Written at once, so that a watcher of the output knows the run got this far even
    // when the process is killed right after.
    runner.addCommand("echo", [](ScriptRunner&, const std::vector<std::string>& a) {
        std::string line;
        for (const auto& word : a) line += (line.empty() ? "" : " ") + word;
        std::cout << line << std::endl;
    });
}

}  // namespace app
