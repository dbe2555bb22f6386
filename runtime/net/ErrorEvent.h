#pragma once
#include <string>

#include "events/Event.h"

namespace rt {

// A failure reported as an event: a stream failure (ioError), a refused address
// (securityError) or a web view's load error (error). `text` is for diagnostics only.
class ErrorEvent : public Event {
public:
    static constexpr const char* IO_ERROR = "ioError";
    static constexpr const char* SECURITY_ERROR = "securityError";
    static constexpr const char* ERROR = "error";

    ErrorEvent(std::string type, std::string text) : Event(std::move(type)), text_(std::move(text)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace rt
