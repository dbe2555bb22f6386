#pragma once
// The server settings of the own ad layer, the share sender, the install report and the push
// registrar, read through GameSettings. Hosts come from the application object (`domain`,
// `push_domain`); the schemes and the partner fragment are these keys:
//
//   "serviceScheme"        scheme of the ad and service server      ("http")
//   "pushScheme"           scheme of the push server                ("http")
//   "partnerHostFragment"  host fragment whose pages may load inside
//                          the full-screen ad and the app wall      ("", none)
//
// A scheme other than "http" or "https" counts as "http".
#include <string>

class AdServerSettings {
public:
    static std::string serviceScheme();
    static std::string pushScheme();
    static std::string partnerHostFragment();

    // scheme://host of the ad and service server, and of the push server.
    static std::string serviceAddress(const std::string& host);
    static std::string pushAddress(const std::string& host);
};
