/*
 * Maps class names to factories and type tests. construct() looks up the factory, builds the
 * object and names it; create() goes through construct(), then traces the name and runs the frame
 * scripts that are due. An unknown name throws before anything is traced.
 */
#include "display/ClassRegistry.h"

#include "display/MovieClip.h"
#include "trace/Trace.h"

namespace rt {

ClassRegistry& ClassRegistry::instance() {
    // A local static is built on first use, so RegisterClass objects in other source files can
    // register during static initialisation in any order.
    static ClassRegistry r;
    return r;
}

void ClassRegistry::add(const std::string& name, Factory factory, TypeTest isInstance) {
    // Registering a name again replaces the earlier entry.
    factories_[name] = Entry{std::move(factory), std::move(isInstance)};
}

bool ClassRegistry::isInstance(const DisplayObject& obj, const std::string& name) const {
    auto it = factories_.find(name);
    // A class with no code of its own (a symbol whose behaviour is its scripts) is its name.
    if (it == factories_.end()) return !name.empty() && obj.className() == name;
    if (it->second.isInstance) return it->second.isInstance(obj);
    return obj.className() == name;
}

bool ClassRegistry::has(const std::string& name) const { return factories_.count(name) > 0; }

std::shared_ptr<DisplayObject> ClassRegistry::construct(const std::string& name, const Args& args) const {
    auto it = factories_.find(name);
    if (it == factories_.end()) throw ClassError("class \"" + name + "\" is not registered");
    auto obj = it->second.factory(args);
    // A name the factory has set itself is kept.
    if (obj && obj->className().empty()) obj->setClassName(name);
    return obj;
}

std::shared_ptr<DisplayObject> ClassRegistry::create(const std::string& name, const Args& args) const {
    auto obj = construct(name, args);
    trace("class", {{"name", name}});
    if (obj) runPendingFrameScripts(*obj);
    return obj;
}

std::vector<std::string> ClassRegistry::names() const {
    std::vector<std::string> out;
    for (auto& [n, f] : factories_) out.push_back(n);
    return out;
}

}  // namespace rt
