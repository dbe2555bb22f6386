// piporakka-run: the whole application headless, on the virtual clock, driven by a script.
#include <cstdint>
#include <iostream>
#include <string>

#include "app/common/AppHost.h"
#include "app/common/CommandLine.h"
#include "app/common/ScriptRunner.h"
#include "app/runner/RunnerCommands.h"
#include "device/NativeApplication.h"

namespace {

// Kept by hand: an option added to main or a command added to the runner appears in the help only
// once it is written here too.
const char* kUsage = R"(usage: piporakka-run [options] SCRIPT

Runs the application with no window on the virtual clock (1000/fps ms a tick),
reading commands from SCRIPT, one a line ('#' starts a comment).

options:
  --data DIR        the app-storage folder (save files)
  --profile NAME    device profile: windows (default), ios, android
  --seed N          seed of the random source (default 1)
  --trace FILE      write the trace (JSON Lines) to FILE
  --shots DIR       folder for the PNG files of 'shot'
  --max-frames N    fail when the run would pass N ticks
  --help            this text

commands:
  wait N                         run N ticks
  tap PATH                       press and release at the centre of PATH, one tick apart
  press PATH | release | move PATH
  tap-at X Y | press-at X Y | move-to X Y | release-at X Y
  drop ITEM PATH                 drag the item-panel slot of ITEM so that the drop point
                                 (the pointer raised by 75 px) lands on the centre of PATH
  until PATH [max N]             run until PATH exists and is shown (default max 2400)
  until-trace TYPE [k=v ...] [max N]
  expect TYPE [k=v ...]          fail unless such a trace line came since the last mark
  expect-not TYPE [k=v ...]
  mark                           start a new window for expect
  shot NAME                      write the current frame as NAME.png into --shots
  dump PATH                      write the subtree of PATH to the trace
  suspend | resume | exit        the application's deactivate, activate and exiting
  native EXT KEY VALUE           steer a stand-in native side
  monkey N [SEED]                N ticks of random presses, moves, releases and drags at
                                 random points and on random objects that listen for the
                                 pointer, with random suspends and resumes (seed default 1)
  play-stage SELECTNO            play the stage of that select-order number, as the select
                                 screen starts it (fails when its class is not in the build)
  to-scene CLASS                 switch to a new scene of that class behind the curtain
  open-records                   from the title, open the records scene as its button does
  echo TEXT ...                  print TEXT on the standard output at once

PATH: @main, @scene, @stage, @popup:Class, then .name (a named child) or ..name (the
first descendant of that name, depth first, topmost first) steps.

exit status: 0 when the script ran to its end, 1 when a command failed, 2 on bad usage.
)";

int usageError(const std::string& msg) {
    std::cerr << "piporakka-run: " << msg << "\n(see piporakka-run --help)\n";
    // Status 2 is kept for bad usage; a script that fails gives 1.
    return 2;
}

}  // namespace

// Works in two stages with separate error handling: the command line is checked in full first,
// giving status 2 on a mistake, and only then is the application built and the script run, where
// an exception gives 1.
int main(int argc, char** argv) {
    // The clock choice is left at its default here, while the desktop program switches the virtual
    // clock off.
    app::AppOptions options;
    app::ScriptRunner::Options runOptions;
    std::string script;
    try {
        app::CommandLine args(argc, argv);
        while (!args.done()) {
            // Options and the script may come in any order. An argument that starts with '-' and
            // matches no option is refused, and the first other one is taken as the script; a
            // second is an error.
            std::string a = args.next();
            if (a == "--help" || a == "-h") {
                std::cout << kUsage;
                return 0;
            } else if (a == "--data") options.dataDir = app::CommandLine::folder(a, args.value(a));
            else if (a == "--profile") options.profile = app::CommandLine::profile(a, args.value(a));
            else if (a == "--seed") options.seed = std::uint64_t(app::CommandLine::wholeNumber(a, args.value(a), INT64_MAX));
            else if (a == "--trace") options.tracePath = app::CommandLine::outputFile(a, args.value(a)).string();
            else if (a == "--shots") runOptions.shotsDir = app::CommandLine::folder(a, args.value(a));
            else if (a == "--max-frames") runOptions.maxFrames = app::CommandLine::wholeNumber(a, args.value(a), INT64_MAX);
            else if (!a.empty() && a[0] == '-') return usageError("unknown option " + a);
            else if (script.empty()) script = a;
            else return usageError("only one script can be run");
        }
        // Also reached when the script argument is an empty string, since that leaves script
        // empty.
        if (script.empty()) return usageError("no script given");
        // Checked within this block so that a usage error about the script ends with 2, before any
        // application exists.
        app::CommandLine::readableFile("the script", script);
    } catch (const app::UsageError& e) {
        return usageError(e.what());
    }

    try {
        // Declared before the runner, which works on the host's player, so the host is destroyed
        // after it.
        app::AppHost host(options);
        host.start();
        app::ScriptRunner runner(host.player(), runOptions);
        // The extra commands, such as shot and monkey, must be known before the script is read.
        app::addRunnerCommands(runner, host);
        // A failing command ends the run by an exception, so the lines below are reached only when
        // the script finished or the application exited.
        runner.runFile(script);
        // An application that exits is no failure in itself; its own exit code decides.
        if (runner.exited()) {
            std::cout << "piporakka-run: the application exited after " << runner.framesRun() << " ticks\n";
            // Any code other than 0 becomes 1: an application exit code of 2 or 5 both give 1, so
            // 2 still means bad usage to the caller.
            return rt::NativeApplication::instance().exitCode() == 0 ? 0 : 1;
        }
        std::cout << "piporakka-run: " << script << " ran to its end in " << runner.framesRun() << " ticks\n";
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "piporakka-run: " << e.what() << "\n";
        // Covers failures in building and starting the host as well as those of script commands.
        return 1;
    }
}
