#pragma once
// The build's settings as the game reads them: assets/settings.json in the app folder, read
// once on first use. A key names a member of the top object, or with dots a member of nested
// objects ("admob.bannerUnitId" is settings["admob"]["bannerUnitId"]); every read gives its
// default when the key is missing or of the wrong kind, so a missing or broken file leaves
// the game on its defaults.
//
// Also the game's diagnostic log: lines that tell a developer what the ad side did. Nothing
// reads them in the game; they go to standard error only while the setting "debugLog" is on
// (or to a sink a test sets). Secrets never go into them.
#include <functional>
#include <string>

#include "core/Json.h"

class GameSettings {
public:
    static std::string text(const std::string& key, const std::string& fallback = "");
    static int integer(const std::string& key, int fallback);
    static double number(const std::string& key, double fallback);
    static bool flag(const std::string& key, bool fallback);

    // Replaces what was read (tests; a front end with settings of its own).
    static void use(const rt::Json& settings);
    // Forget what was read: the next read loads the file again.
    static void reset();

    static void debug(const std::string& line);
    using Sink = std::function<void(const std::string&)>;
    // An empty sink goes back to standard error under "debugLog".
    static void setDebugSink(Sink sink);

private:
    static const rt::Json* find(const std::string& key);
    static const rt::Json& settings();
};
