/*
 * Ties each side's ID to a factory that builds a fresh object, and forwards settings to the
 * registry by extension id and key.
 */
#include "device/sides/StandInSides.h"

#include "device/ExtensionRegistry.h"
#include "device/sides/AdNetworkSide.h"
#include "device/sides/AnalyticsSide.h"
#include "device/sides/ShareSide.h"

namespace rt {

void registerStandInSides() {
    ExtensionRegistry::registerSide(AdNetworkSide::ID, [](const std::string&) { return std::make_unique<AdNetworkSide>(); });
    ExtensionRegistry::registerSide(AnalyticsSide::ID, [](const std::string&) { return std::make_unique<AnalyticsSide>(); });
    ExtensionRegistry::registerSide(ShareSide::ID, [](const std::string&) { return std::make_unique<ShareSide>(); });
}

void applyStandInSettings(const Json& settings) {
    if (!settings.is_object()) return;
    for (const auto& [ext, keys] : settings.items()) {
        // An entry that is no object is skipped alone; the entries after it still apply.
        if (!keys.is_object()) continue;
        // A JSON false arrives as the text "false" and a 1 as "1", forms that ShareSide's truth()
        // reads.
        for (const auto& [key, value] : keys.items())
            ExtensionRegistry::setting(ext, key, value.is_string() ? value.get<std::string>() : value.dump());
    }
}

}  // namespace rt
