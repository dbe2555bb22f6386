#pragma once
// The runner's commands that reach platform services: shots, the application's lifecycle
// events and the stand-in native sides.
#include "app/common/AppHost.h"
#include "app/common/ScriptRunner.h"

namespace app {

void addRunnerCommands(ScriptRunner& runner, AppHost& host);

}  // namespace app
