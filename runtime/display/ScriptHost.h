#pragma once
// What the `call` and `check` ops of a frame script reach: a display object that hosts named
// operations (a game's stage does, through its own table). The runtime knows only this
// interface; a call goes to the nearest object, from the clip itself up through its parents,
// that hosts the name, and with none it does nothing.
#include <string>
#include <vector>

#include "core/Value.h"

namespace rt {

class DisplayObject;

class ScriptHost {
public:
    using Args = std::vector<Value>;

    virtual ~ScriptHost() = default;
    virtual bool hostsScript(const std::string& name) const = 0;
    virtual void callScript(const std::string& name, const Args& args) = 0;
    virtual bool checkScript(const std::string& name, const Args& args) = 0;

    // The nearest of `from` and its ancestors that hosts `name`; null when none does.
    static ScriptHost* hostOf(DisplayObject& from, const std::string& name);
    // The nearest of `from` and its ancestors that is a host at all (where a host path
    // starts); null when none is.
    static DisplayObject* nearestHost(DisplayObject& from);
};

}  // namespace rt
