/*
 * Climbs from an object through its parents to find the script host that an op should reach.
 */
#include "display/ScriptHost.h"

#include "display/DisplayObject.h"
#include "display/DisplayObjectContainer.h"

namespace rt {

ScriptHost* ScriptHost::hostOf(DisplayObject& from, const std::string& name) {
    // A host that does not know the name is passed over, so one further up can answer.
    for (DisplayObject* o = &from; o; o = o->parent())
        if (auto* host = dynamic_cast<ScriptHost*>(o); host && host->hostsScript(name)) return host;
    return nullptr;
}

DisplayObject* ScriptHost::nearestHost(DisplayObject& from) {
    for (DisplayObject* o = &from; o; o = o->parent())
        if (dynamic_cast<ScriptHost*>(o)) return o;
    return nullptr;
}

}  // namespace rt
