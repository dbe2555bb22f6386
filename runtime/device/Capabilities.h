#pragma once
// What the device says about itself, from a device profile: "windows" (the desktop default),
// "ios" or "android". The game tells platforms apart by looking for "Windows", "iOS" or
// "Android" in these texts, so each profile's texts carry that word.
#include <string>
#include <vector>

namespace rt {

class Capabilities {
public:
    struct Profile {
        std::string name;
        std::string os;
        std::string manufacturer;
        int screenResolutionX = 0;
        int screenResolutionY = 0;
        std::string language;
        std::vector<std::string> notificationStyles;  // what the push service supports
    };

    // Throws std::invalid_argument naming an unknown profile.
    static void setProfile(const std::string& name);
    static const Profile& profile();
    static std::vector<std::string> profileNames();
    // Back to "windows".
    static void reset();

    static const std::string& os() { return profile().os; }
    static const std::string& manufacturer() { return profile().manufacturer; }
    static int screenResolutionX() { return profile().screenResolutionX; }
    static int screenResolutionY() { return profile().screenResolutionY; }
    static const std::string& language() { return profile().language; }
};

}  // namespace rt
