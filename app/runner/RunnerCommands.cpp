#include "app/runner/RunnerCommands.h"

namespace app {

void addRunnerCommands(ScriptRunner& runner, AppHost& host) {
    (void)runner;
    (void)host;
}

}  // namespace app
