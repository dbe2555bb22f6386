#pragma once
// What both front ends do to start the application: load the library and the settings,
// make the player on the wanted clock, and create the document clip by the class (or
// symbol) that the settings name.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/common/AppSettings.h"
#include "player/Player.h"

namespace app {

struct AppOptions {
    std::filesystem::path appDir;   // holds assets/; empty: the built-in default
    std::filesystem::path dataDir;  // the app-storage folder; empty: the user's data folder
    std::string profile = "windows";
    std::uint64_t seed = 1;
    std::string tracePath;
    std::string document;  // the document class or symbol; empty: the one settings.json names
    bool virtualClock = true;
};

class AppHost {
public:
    explicit AppHost(AppOptions options);
    ~AppHost();

    // Loads assets and settings and creates the document; throws with a clear message.
    void start();

    rt::Player& player() { return *player_; }
    const AppSettings& settings() const { return settings_; }
    const AppOptions& options() const { return options_; }
    std::filesystem::path assetsDir() const { return options_.appDir / "assets"; }

    static std::filesystem::path defaultAppDir();

private:
    void loadSettings();
    void createDocument();

    AppOptions options_;
    AppSettings settings_;
    std::unique_ptr<rt::Player> player_;
};

}  // namespace app
