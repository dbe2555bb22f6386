#include "app/runner/RunnerCommands.h"

#include <filesystem>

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
}

}  // namespace app
