#pragma once
// The game's handle on a native extension: calls go to the side registered for the id and
// are traced ("native": ext, fn, args — byte arrays written as their length); the side's
// status events are dispatched here between frames, in the order they were posted.
#include <memory>
#include <string>
#include <vector>

#include "core/Value.h"
#include "events/EventDispatcher.h"

namespace rt {

class ExtensionSide;

class ExtensionContext : public EventDispatcher {
public:
    // Null when no side is registered for `id` (the platform has no such extension).
    static std::shared_ptr<ExtensionContext> createExtensionContext(const std::string& id,
                                                                    const std::string& contextType = "");

    ExtensionContext(std::string id, std::string contextType, std::unique_ptr<ExtensionSide> side);
    ~ExtensionContext() override;

    // Throws std::logic_error after dispose(); what the side throws passes through.
    Value call(const std::string& fn, const std::vector<Value>& args = {});
    // Calls whose arguments are keys or secrets: the trace shows them masked.
    static void setSecretFunctions(std::vector<std::string> names);
    // Releases the side; status events still waiting are dropped.
    void dispose();

    const std::string& extensionId() const { return id_; }
    const std::string& contextType() const { return type_; }
    std::string traceClassName() const override { return "ExtensionContext"; }

    // Queues a status event for the context, if it is still alive then (any thread).
    static void postStatus(const std::weak_ptr<ExtensionContext>& context, std::string code, std::string level);

private:
    void deliverStatus(const std::string& code, const std::string& level);

    std::string id_, type_;
    std::unique_ptr<ExtensionSide> side_;
};

}  // namespace rt
