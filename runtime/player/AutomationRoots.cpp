/*
 * Holds one process-wide table of resolvers; a lookup runs the resolver afresh, so nothing found
 * is cached.
 */
#include "player/AutomationRoots.h"

namespace rt {

AutomationRoots& AutomationRoots::instance() {
    static AutomationRoots r;
    return r;
}

DisplayObject* AutomationRoots::resolve(const std::string& name, const std::string& arg) const {
    auto it = roots_.find(name);
    return it == roots_.end() ? nullptr : it->second(arg);
}

}  // namespace rt
