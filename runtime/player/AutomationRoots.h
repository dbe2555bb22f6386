#pragma once
// Named entry points into the running application for scripted input and inspection
// ("@scene", "@stage", "@popup:Class", "@item:Name"): the application registers how each
// name is found; the runner only resolves them.
#include <functional>
#include <map>
#include <string>

namespace rt {

class DisplayObject;

class AutomationRoots {
public:
    // `arg` is the text after a colon ("@popup:MenuPop" gives "MenuPop"), else "".
    using Resolver = std::function<DisplayObject*(const std::string& arg)>;

    static AutomationRoots& instance();
    void add(const std::string& name, Resolver r) { roots_[name] = std::move(r); }
    void remove(const std::string& name) { roots_.erase(name); }
    bool has(const std::string& name) const { return roots_.count(name) > 0; }
    // Null when the name is not registered or finds nothing.
    DisplayObject* resolve(const std::string& name, const std::string& arg) const;
    void clear() { roots_.clear(); }

private:
    std::map<std::string, Resolver> roots_;
};

}  // namespace rt
