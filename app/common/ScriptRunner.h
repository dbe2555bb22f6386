#pragma once
// Plays a runner script against a running application, one command a line ("#" starts a
// comment). A command that cannot do what it says fails the run with a message naming the
// line and, where one is involved, the path.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/Json.h"

namespace rt {
class DisplayObject;
class Player;
}

namespace app {

class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown by ticks() once the application has asked to exit.
struct ApplicationExited {};

class ScriptRunner {
public:
    struct Options {
        std::filesystem::path shotsDir;
        std::int64_t maxFrames = -1;  // -1: no limit
    };

    ScriptRunner(rt::Player& player, Options options);
    ~ScriptRunner();

    // Runs a whole script; throws ScriptError ("line N: ...") on the first failure.
    void runFile(const std::filesystem::path& path);
    void runText(const std::string& text, const std::string& sourceName = "script");
    // One command line (without line-number decoration of errors).
    void runLine(const std::string& line);

    // Resolves @main, @scene, @stage, @popup:Class and the like, then .name and ..name steps.
    rt::DisplayObject* resolve(const std::string& path) const;

    // Commands the front end adds (shot, native, suspend, ...): arguments after the name.
    using Command = std::function<void(ScriptRunner&, const std::vector<std::string>& args)>;
    void addCommand(const std::string& name, Command c) { commands_[name] = std::move(c); }

    // Runs ticks, counting them against --max-frames.
    void ticks(std::int64_t n);
    rt::Player& player() { return player_; }
    const Options& options() const { return options_; }
    std::int64_t framesRun() const { return frames_; }
    // Whether the script stopped early because the application exited.
    bool exited() const { return exited_; }

    // Whether a trace line matches an event kind and key=value conditions.
    static bool matches(const rt::Json& line, const std::string& ev, const std::vector<std::string>& conditions);
    static std::vector<std::string> tokenize(const std::string& line);
    static rt::Json describe(const rt::DisplayObject& obj);

private:
    void addBuiltinCommands();
    rt::DisplayObject& require(const std::string& path) const;
    void pointerAtCentre(const std::string& path, const char* what);
    // Splits "... max N" off a command's arguments.
    static std::int64_t takeMax(std::vector<std::string>& args, std::int64_t def);

    rt::Player& player_;
    Options options_;
    std::int64_t frames_ = 0;
    bool exited_ = false;
    std::map<std::string, Command> commands_;
};

// Visible, on the stage, and every ancestor visible.
bool isShown(const rt::DisplayObject& obj);

}  // namespace app
