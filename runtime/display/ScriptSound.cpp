/*
 * Passes play and stop requests for sounds to one hook shared by the whole program, and drops them
 * while none is installed.
 */
#include "display/ScriptSound.h"

#include <utility>

namespace rt {

namespace {
struct Installed {
    const void* owner = nullptr;
    ScriptSound::Hook hook;
};

Installed& installed() {
    // Built on first use, so install also works during static initialisation.
    static Installed i;
    return i;
}

void send(const std::string& id, bool play) {
    auto hook = installed().hook;  // the hook may replace itself
    if (hook) hook(id, play);
}
}  // namespace

void ScriptSound::install(const void* owner, Hook hook) { installed() = {owner, std::move(hook)}; }

void ScriptSound::uninstall(const void* owner) {
    if (installed().owner == owner) installed() = {};
}

void ScriptSound::play(const std::string& id) { send(id, true); }
void ScriptSound::stop(const std::string& id) { send(id, false); }

}  // namespace rt
