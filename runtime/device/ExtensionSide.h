#pragma once
// The native half of an extension, as the platform provides it (an ad network, analytics,
// sharing): stand-ins written against this interface and registered by id with
// ExtensionRegistry. A side answers calls, takes settings that steer it (the runner's
// `native EXT KEY VALUE`), and reports back through status events, which reach the game's
// context between frames. postStatus may be called from any thread, and even from the side's
// constructor: what comes before the side is attached to its context waits for it.
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/Value.h"

namespace rt {

class ExtensionContext;

class ExtensionSide {
public:
    virtual ~ExtensionSide() = default;

    // The result of a call the game makes; undefined when the side has nothing to say.
    virtual Value call(const std::string& fn, const std::vector<Value>& args) = 0;
    virtual void setSetting(const std::string& key, const std::string& value);

protected:
    void postStatus(const std::string& code, const std::string& level);

private:
    friend class ExtensionContext;
    void attach(const std::weak_ptr<ExtensionContext>& context);

    std::mutex mutex_;
    bool attached_ = false;
    std::weak_ptr<ExtensionContext> context_;
    std::vector<std::pair<std::string, std::string>> early_;
};

}  // namespace rt
