#pragma once
#include <string>

#include "events/Event.h"

namespace rt {

// A status report from a native side or the notification service: a code and a level, both
// free text (a native side may put JSON in the level).
class StatusEvent : public Event {
public:
    static constexpr const char* STATUS = "status";

    StatusEvent(std::string code, std::string level)
        : Event(STATUS), code_(std::move(code)), level_(std::move(level)) {}
    const std::string& code() const { return code_; }
    const std::string& level() const { return level_; }

private:
    std::string code_, level_;
};

}  // namespace rt
