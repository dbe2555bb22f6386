#pragma once
// Which native sides exist, by extension id, and the settings that steer them. Settings are
// kept, so a side made later starts with every setting given so far, in order; a side
// already alive gets a new setting at once.
#include <functional>
#include <memory>
#include <string>

namespace rt {

class ExtensionSide;

class ExtensionRegistry {
public:
    using Factory = std::function<std::unique_ptr<ExtensionSide>(const std::string& contextType)>;

    static void registerSide(const std::string& id, Factory factory);
    static bool isRegistered(const std::string& id);
    static void setting(const std::string& ext, const std::string& key, const std::string& value);

    // A new side with the stored settings applied, or null for an unknown id.
    static std::unique_ptr<ExtensionSide> create(const std::string& id, const std::string& contextType);
    // A side that is going away stops getting settings.
    static void forget(const ExtensionSide* side);

    // No sides, no settings (tests).
    static void reset();
};

}  // namespace rt
