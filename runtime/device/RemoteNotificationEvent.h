#pragma once
#include <string>

#include "core/Value.h"
#include "events/Event.h"

namespace rt {

// From the push service: the device token after a subscription, or an incoming notification
// with its data.
class RemoteNotificationEvent : public Event {
public:
    static constexpr const char* TOKEN = "token";
    static constexpr const char* NOTIFICATION = "notification";

    RemoteNotificationEvent(std::string type, std::string tokenId, Value data = Value())
        : Event(std::move(type)), tokenId_(std::move(tokenId)), data_(std::move(data)) {}
    const std::string& tokenId() const { return tokenId_; }
    const Value& data() const { return data_; }

private:
    std::string tokenId_;
    Value data_;
};

}  // namespace rt
