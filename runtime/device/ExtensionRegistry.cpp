/*
 * Builds native sides through factories registered by extension id and steers them with settings.
 * Settings are stored per id, so create replays them into a new side before listing it as live,
 * while setting also forwards a new value to the sides already alive. All calls share one
 * process-wide state. The live list holds plain pointers: the side belongs to whoever called
 * create, and forget takes it off the list.
 */
#include "device/ExtensionRegistry.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "device/ExtensionSide.h"

namespace rt {

namespace {

struct Registry {
    std::map<std::string, ExtensionRegistry::Factory> factories;
    std::map<std::string, std::vector<std::pair<std::string, std::string>>> settings;
    std::vector<std::pair<std::string, ExtensionSide*>> live;
};

Registry& registry() {
    // Never destroyed: contexts held in statics may close after static destruction began.
    static auto* r = new Registry();
    return *r;
}

}  // namespace

void ExtensionRegistry::registerSide(const std::string& id, Factory factory) {
    registry().factories[id] = std::move(factory);
}

bool ExtensionRegistry::isRegistered(const std::string& id) { return registry().factories.count(id) != 0; }

void ExtensionRegistry::setting(const std::string& ext, const std::string& key, const std::string& value) {
    auto& list = registry().settings[ext];
    // With a=1, b=2 stored, giving a=3 leaves b=2, a=3, which is the order create replays.
    auto it = std::find_if(list.begin(), list.end(), [&](auto& kv) { return kv.first == key; });
    if (it != list.end()) list.erase(it);
    list.emplace_back(key, value);  // a repeated key moves to the end: its latest place in the order
    auto live = registry().live;  // a side may make or drop contexts while it reacts
    for (auto& entry : live) {
        auto& now = registry().live;
        // A side dropped by an earlier setSetting in this loop is skipped, as its pointer in the
        // copy would dangle. A side made during the loop is not in the copy, but create has
        // already given it the value stored above.
        bool stillAlive = std::find(now.begin(), now.end(), entry) != now.end();
        if (stillAlive && entry.first == ext) entry.second->setSetting(key, value);
    }
}

std::unique_ptr<ExtensionSide> ExtensionRegistry::create(const std::string& id, const std::string& contextType) {
    auto& r = registry();
    auto f = r.factories.find(id);
    if (f == r.factories.end()) return nullptr;
    std::unique_ptr<ExtensionSide> side = f->second(contextType);
    // A factory may return null too; nothing is listed as live then.
    if (!side) return nullptr;
    for (auto& [key, value] : r.settings[id]) side->setSetting(key, value);
    r.live.emplace_back(id, side.get());
    return side;
}

void ExtensionRegistry::forget(const ExtensionSide* side) {
    // Only the address is compared, and the side itself is not touched.
    std::erase_if(registry().live, [side](auto& entry) { return entry.second == side; });
}

void ExtensionRegistry::reset() { registry() = Registry{}; }

}  // namespace rt
