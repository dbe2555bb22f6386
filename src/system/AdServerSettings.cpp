/*
 * Reads its settings through GameSettings on each call and joins a scheme to the host the caller
 * passes. The scheme check is exact, so "HTTPS" in capitals also falls back to "http".
 */
#include "system/AdServerSettings.h"

#include "common/GameSettings.h"

namespace {

std::string webScheme(const std::string& key) {
    std::string s = GameSettings::text(key, "http");
    return s == "https" ? s : "http";
}

}  // namespace

std::string AdServerSettings::serviceScheme() { return webScheme("serviceScheme"); }
std::string AdServerSettings::pushScheme() { return webScheme("pushScheme"); }
std::string AdServerSettings::partnerHostFragment() { return GameSettings::text("partnerHostFragment", ""); }

std::string AdServerSettings::serviceAddress(const std::string& host) { return serviceScheme() + "://" + host; }
std::string AdServerSettings::pushAddress(const std::string& host) { return pushScheme() + "://" + host; }
