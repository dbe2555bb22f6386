#pragma once
// Where the `sound` and `stopSound` ops of a frame script go: one hook that the application
// installs (its sound player knows the ids). With no hook installed they do nothing.
#include <functional>
#include <string>

namespace rt {

class ScriptSound {
public:
    // play: true to play the effect `id`, false to stop it.
    using Hook = std::function<void(const std::string& id, bool play)>;

    // `owner` identifies the installer: a later install replaces the hook, and uninstall
    // clears it only while it is still that owner's.
    static void install(const void* owner, Hook hook);
    static void uninstall(const void* owner);

    static void play(const std::string& id);
    static void stop(const std::string& id);
};

}  // namespace rt
