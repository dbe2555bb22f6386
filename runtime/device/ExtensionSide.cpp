/*
 * Holds back the statuses a side posts before it has a context and passes them on once attach
 * supplies one. Both methods use the same mutex-guarded state but post only after releasing the
 * lock.
 */
#include "device/ExtensionSide.h"

#include "device/ExtensionContext.h"

namespace rt {

void ExtensionSide::setSetting(const std::string&, const std::string&) {}

void ExtensionSide::postStatus(const std::string& code, const std::string& level) {
    std::weak_ptr<ExtensionContext> context;
    {
        std::lock_guard lock(mutex_);
        if (!attached_) {
            early_.emplace_back(code, level);
            return;
        }
        context = context_;
    }
    ExtensionContext::postStatus(context, code, level);
}

void ExtensionSide::attach(const std::weak_ptr<ExtensionContext>& context) {
    std::vector<std::pair<std::string, std::string>> early;
    {
        std::lock_guard lock(mutex_);
        context_ = context;
        attached_ = true;
        // Flag and queue change under one lock, so a status is either held in early_ and taken
        // here or posted directly, never stranded.
        early.swap(early_);
    }
    for (auto& [code, level] : early) ExtensionContext::postStatus(context, code, level);
}

}  // namespace rt
