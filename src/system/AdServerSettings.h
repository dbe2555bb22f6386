#pragma once
// The server settings of the ad layer, read once from assets/settings.json. Hosts come from
// the application object (`domain`, `push_domain`); the schemes and the partner fragment are
// read here. Everything defaults to plain loopback use.
//
//   "serviceScheme"        scheme of the ad and service server      ("http")
//   "pushScheme"           scheme of the push server                ("http")
//   "partnerHostFragment"  host fragment whose pages may load inside
//                          the full-screen ad and the app wall      ("", none)
#include <string>

class AdServerSettings {
public:
    static std::string serviceScheme();
    static std::string pushScheme();
    static std::string partnerHostFragment();

    // scheme://host of the ad and service server, and of the push server.
    static std::string serviceAddress(const std::string& host);
    static std::string pushAddress(const std::string& host);

    // Replaces a value for the rest of the run (tests, the runner).
    static void set(const std::string& key, const std::string& value);
    // Back to the file's values.
    static void reset();
};
