/*
 * Keeps a fixed table of device profiles and a process-wide pointer to the selected one, which the
 * static getters read.
 */
#include "device/Capabilities.h"

#include <stdexcept>

namespace rt {

namespace {

const std::vector<Capabilities::Profile>& profiles() {
    // The first entry is both the starting profile and the one reset() restores, so its position
    // matters.
    static const std::vector<Capabilities::Profile> list = {
        {"windows", "Windows 10", "Piporakka Windows", 640, 1120, "ja", {}},
        {"ios", "iPhone OS 16.1 iPhone14,2", "Piporakka iOS", 1170, 2532, "ja", {"alert", "badge", "sound"}},
        {"android", "Linux 5.10.157 Android 13", "Piporakka Android Linux", 1080, 2400, "ja", {}},
    };
    return list;
}

const Capabilities::Profile*& current() {
    static const Capabilities::Profile* p = &profiles().front();
    return p;
}

}  // namespace

void Capabilities::setProfile(const std::string& name) {
    for (const auto& p : profiles()) {
        if (p.name == name) {
            // Pointing into the table is sound because the list is static and const, so its
            // elements never move.
            current() = &p;
            return;
        }
    }
    // An unknown name leaves the current selection unchanged.
    throw std::invalid_argument("unknown device profile \"" + name + "\" (windows, ios or android)");
}

const Capabilities::Profile& Capabilities::profile() { return *current(); }

std::vector<std::string> Capabilities::profileNames() {
    std::vector<std::string> names;
    for (const auto& p : profiles()) names.push_back(p.name);
    return names;
}

void Capabilities::reset() { current() = &profiles().front(); }

}  // namespace rt
